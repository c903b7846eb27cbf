// What a race makes the player feel and hear beyond its own sounds, from the built game: with
// the shift cue on, the debug log names its tick once each time the needle enters the PERFECT
// zone of the next up-shift (the built-in driver shifts in the middle of it, so once a gear),
// and the script's controller rumbles for perfect shifts and the finish; with both settings off
// there is no tick and no rumble.
#include "GameOnOneSave.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class RaceFeel : public GameOnOneSave {
protected:
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(RaceFeel, TheShiftCueTicksOnEnteringTheZoneAndTheControllerRumblesOnlyWithTheirSettingsOn) {
    setenv("DEADSHIFT_LOG", "debug", 1);
    std::string err;
    std::ofstream(dir / "story.play") << "wait-scene TopScene\nwait 1\nquit\n";  // the first start's story
    ASSERT_EQ(Play("story.play", err), 0) << err;
    SaveTool("set IS_USE_SHIFT_CUE True");

    ASSERT_EQ(Play("race_feel.play", err, "--race S_001:EASY --driver perfect --ads fill=0"), 0) << err;
    const int ticks = Count(err, "sound Sounds/SE/ShiftCue");
    const int perfect = Count(err, "sound Sounds/SE/ShiftPerfect");
    EXPECT_GE(ticks, 2) << err;
    // Each tick comes before the perfect shift it announces; the top gear has no zone to tick for.
    EXPECT_GE(ticks, perfect) << err;
    EXPECT_LE(ticks, perfect + 1) << err;
    EXPECT_GE(Count(err, "[vibration] debug: rumble"), 2) << err;

    SaveTool("set IS_USE_SHIFT_CUE False");
    SaveTool("set IS_USE_VIBRATION False");
    ASSERT_EQ(Play("race_feel_off.play", err, "--race S_001:EASY --driver perfect --ads fill=0"), 0) << err;
    EXPECT_EQ(Count(err, "sound Sounds/SE/ShiftCue"), 0) << err;
    EXPECT_GT(Count(err, "sound Sounds/SE/ShiftPerfect"), 0) << err;
    EXPECT_EQ(Count(err, "[vibration] debug: rumble"), 0) << err;
    unsetenv("DEADSHIFT_LOG");
}

}  // namespace
