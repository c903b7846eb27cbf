#pragma once
// The one focus of a world's menus and dialogs, moved by the keyboard (Tab and the arrow
// keys) and by a game controller (D-pad and left stick), pressed by Return or the
// controller's A, backed out of by Escape or B (the topmost dialog's close, cancel or no
// button, as DialogKeys finds it).
//
// What can take the focus: the controls (buttons, toggles, sliders, input fields) of the
// dialog on top, the same ones a pointer could press there: active, interactable, drawn
// (alpha above 0), not under a canvas group that lets the pointer through, and inside the
// masks above them unless a scroll view can bring them into view (the focus scrolls it). A
// control with a key shortcut of its own (the race's shift, fire, throttle and pause) is
// pressed by its keys and never takes the focus.
// "On top" is found as DialogKeys finds it: down the drawing order to the first full-screen
// dimmer. With no dialog open, every control on screen.
//
// The order Tab walks is the reading order: rows from top to bottom (controls whose centres
// lie within half the smaller one's height are one row), left to right within a row; the
// arrows go to the nearest control in their direction. The first command after the focus was
// lost (or never set) puts it on the first control. The focus is shown only once a key or a
// controller moved it, and a pointer press hides it again: a mouse or finger player never
// sees it. When the focused control goes (its dialog closed, it was disabled or hidden) and
// the focus is shown, it goes back to the control focused before that dialog opened, or else
// to the first control on top, at the end of the same frame, so it never rests on a control
// that cannot be pressed.
//
// State lives in the world (World::Local); the world's FocusNavigator system keeps it valid
// after every frame's update, and the UI pass draws it (DrawFocus) over the canvases.

#include "engine/render/Renderer.h"
#include "engine/scene/WorldSystem.h"

#include <vector>

namespace engine {

class Selectable;
class World;

enum class FocusCommand { Next, Previous, Left, Right, Up, Down, Press, Back };

class FocusNavigator : public WorldSystem {
public:
    static constexpr float RING_WIDTH = 4.0f;   // canvas units, the bright inner line
    static constexpr float RING_MARGIN = 5.0f;  // canvas units outside the control

    // The controls that can take the focus now, in Tab order.
    static std::vector<Selectable*> Candidates(World& world);
    // The focused control, or null when none is focused or it can no longer take the focus.
    static Selectable* Focused(World& world);
    static bool IsShown(World& world);
    // Performs a command; true when it did something (a press or a back-out found its button,
    // a move had somewhere to go or showed the focus).
    static bool Perform(World& world, FocusCommand command);
    // Puts the focus on this control (shown); it must be a candidate.
    static void Focus(World& world, Selectable& control);
    // A pointer press: the focus is hidden until the next key or controller command.
    static void Hide(World& world);
    // Draws the ring around the focused control when shown (the UI pass calls it last).
    static void DrawFocus(World& world, Renderer& renderer);

    void AfterUpdate(World& world) override;
};

}  // namespace engine
