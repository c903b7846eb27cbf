#pragma once
// Which picture story a story dialog plays. The numbers are fixed.

enum class StoryType {
    OPENING = 0,  // the first start: how the player came to race the dead
    ENDING = 1,   // kept for a story after the last stage; it has no page texts yet
};
