/*
 * Performs a parsed play script on the running game, a little after every frame. AfterFrame works
 * through the steps until one has to wait; that step answers Pending and is resumed on the next
 * call. Longer steps are small state machines that keep their place in phase and measure time from
 * startedAt, both shared by all steps and begun afresh for each one. Pointer, key and text input
 * is injected through the Frontend, and controller input goes through a VirtualPad that is
 * attached when first needed. A step that cannot go on throws StepFailure, which AfterFrame turns
 * into the failure line and the Failed state.
 */
#include "engine/playscript/PlayScriptRunner.h"

#include "engine/platform/Display.h"
#include "engine/frontend/Frontend.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/VirtualPad.h"
#include "engine/playscript/ObjectFinder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {

constexpr double TIME_EPSILON = 1e-6;  // s; frame sums that land a hair short of a wait still end it

// A step that cannot go on; its message is the part after "FILE:LINE: ".
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// These spellings repeat the names in the parser's table, so that a failure line shows the step as
// the script wrote it.
const char* StepName(PlayStep::Kind kind) {
    using Kind = PlayStep::Kind;
    switch (kind) {
    case Kind::Wait: return "wait";
    case Kind::WaitScene: return "wait-scene";
    case Kind::WaitObject: return "wait-object";
    case Kind::WaitGone: return "wait-gone";
    case Kind::Click: return "click";
    case Kind::Hold: return "hold";
    case Kind::Drag: return "drag";
    case Kind::Key: return "key";
    case Kind::Type: return "type";
    case Kind::ExpectText: return "expect-text";
    case Kind::PrintText: return "print-text";
    case Kind::ExpectSameText: return "expect-same-text";
    case Kind::Screenshot: return "screenshot";
    case Kind::Pad: return "pad";
    case Kind::PadAxis: return "pad-axis";
    case Kind::ExpectRumble: return "expect-rumble";
    case Kind::LoseFocus: return "lose-focus";
    case Kind::Quit: return "quit";
    }
    return "?";
}

// What the step was, for its failure line (never the typed text: it may be a password).
std::string Describe(const PlayStep& step) {
    std::string out = StepName(step.kind);
    if (!step.path.empty()) out += " " + step.path;
    if (step.kind == PlayStep::Kind::Key || step.kind == PlayStep::Kind::Pad || step.kind == PlayStep::Kind::PadAxis)
        out += " " + step.text;
    return out;
}

// Uses the same four escapes the script reader understands, so a text copied from a failure line
// can be pasted into a script as an argument.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '"' || c == '\\') (out += '\\') += c;
        else out += c;
    }
    return out + "\"";
}

// %g drops needless zeros: 10.0 becomes "10 s" and 0.25 becomes "0.25 s".
std::string Seconds(double s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g s", s);
    return buffer;
}

InputEvent KeyEvent(InputEvent::Type type, Key key) {
    InputEvent e = InputEvent::Of(type);
    e.key = key;
    return e;
}

// The first active text at or below the object, in drawing (child) order.
Text* FirstActiveText(GameObject& object) {
    // A hidden object ends the search for its whole branch. One that is active but has its own
    // text disabled does not: its children are still looked at.
    if (!object.ActiveInHierarchy()) return nullptr;
    if (Text* t = object.GetComponent<Text>(); t && t->IsActiveAndEnabled()) return t;
    for (Transform* child : object.GetTransform().Children())
        if (Text* t = FirstActiveText(child->GetGameObject())) return t;
    return nullptr;
}

}  // namespace

// What Reach found, for use in the same frame. Later frames keep just the point, in touchX and
// touchY, because the control may be gone by then.
struct PlayScriptRunner::Touch {
    Vector2 at;  // canvas units
    Component* control = nullptr;  // what a press there goes to, if anything
};

// The world and the frontend are held by reference and must outlive the runner. The display may be
// null; screenshot and controller steps then fail, and the others do without it.
PlayScriptRunner::PlayScriptRunner(PlayScript script_, World& world_, Frontend& frontend_, Display* display_)
    : script(std::move(script_)), world(world_), frontend(frontend_), display(display_) {}

PlayScriptRunner::~PlayScriptRunner() = default;

// The one clock for waits, holds and timeouts, so startedAt and padPluggedAt can be compared with
// it directly.
double PlayScriptRunner::Now() const { return world.GetClock().RealTime(); }

// Steps that finish at once follow each other within one call, so a run of expect-text lines all
// looks at the same frame. Once the state is no longer Running, further calls just return it.
PlayScriptRunner::State PlayScriptRunner::AfterFrame() {
    while (state == State::Running) {
        if (current >= script.steps.size()) {
            state = State::Finished;
            break;
        }
        const PlayStep& step = script.steps[current];
        // Renewed on each call for as long as phase is 0. A step that measures time over several
        // frames must therefore leave phase 0 on its first call, or its time would never pass.
        if (phase == 0) startedAt = Now();
        try {
            if (step.kind == PlayStep::Kind::Quit) {
                state = State::Quit;
                break;
            }
            if (Perform(step) == Progress::Pending) break;
        } catch (const StepFailure& e) {
            // Reads like "FILE:12: click ButtonClose: disabled". current is not advanced, and no
            // later step runs.
            failure = script.fileName + ":" + std::to_string(step.line) + ": " + Describe(step) + ": " + e.what();
            state = State::Failed;
            break;
        }
        ++current;
        // The next step's state machine starts from 0, and that is also what makes it get a new
        // startedAt.
        phase = 0;
    }
    return state;
}

PlayScriptRunner::Progress PlayScriptRunner::Perform(const PlayStep& step) {
    using Kind = PlayStep::Kind;
    switch (step.kind) {
    case Kind::Wait:
        if (phase == 0) phase = 1;
        // If the frames of a 0.5 s wait add up to 0.4999999, the epsilon lifts that to 0.5000009
        // and the wait ends now, not a frame later. A wait of 0 is done in the same call.
        return Now() - startedAt + TIME_EPSILON >= step.seconds ? Progress::Done : Progress::Pending;
    case Kind::WaitScene: {
        // The callback is optional; without one, no change counts as running and the scene's name
        // alone decides.
        const bool changing = sceneChangeRunning && sceneChangeRunning();
        const std::string& scene = world.ActiveSceneName();
        return WaitFor(step, scene == step.path && !changing,
                       scene == step.path ? "the scene change has not ended" : "the scene is " + Quote(scene));
    }
    case Kind::WaitObject: {
        // A failed search does not fail the step: the object may still be created, so the error is
        // kept as the reason shown if time runs out.
        const Result<GameObject*> found = ObjectFinder::Find(world, step.path);
        if (found && found.Value()->ActiveInHierarchy()) return Progress::Done;
        return WaitFor(step, false, found ? "it is inactive" : "it is " + found.Error());
    }
    case Kind::WaitGone:
        return WaitFor(step, !ObjectFinder::AnyActive(world, step.path), "it is still active");
    case Kind::Click: return Press(step);
    case Kind::Hold: return Hold(step);
    case Kind::Drag: return Drag(step);
    case Kind::Key: return PressKey(step);
    case Kind::LoseFocus:
        frontend.Inject(InputEvent::Of(InputEvent::Type::FocusLost));
        return Progress::Done;
    case Kind::Type: return Type(step);
    case Kind::ExpectText: ExpectText(step); return Progress::Done;
    case Kind::PrintText: PrintText(step); return Progress::Done;
    case Kind::ExpectSameText: {
        // Looked up by the path as the script spells it. A shorter path to the same object counts
        // as a different entry and as never printed.
        const auto printed = printedTexts.find(step.path);
        if (printed == printedTexts.end()) throw StepFailure("was never printed (print-text " + step.path + ")");
        const std::string shown = ShownText(step, Require(step));
        if (shown != printed->second)
            throw StepFailure("shows " + Quote(shown) + ", printed before as " + Quote(printed->second));
        return Progress::Done;
    }
    case Kind::Screenshot: return Screenshot(step);
    case Kind::Pad:
    case Kind::PadAxis: return Pad(step);
    case Kind::ExpectRumble: {
        const int expected = static_cast<int>(step.value);
        // Without a controller the count is 0, so expect-rumble 0 passes in a script that has
        // plugged none in.
        const int had = pad ? pad->RumbleCount() : 0;
        const bool atLeast = step.text == "+";
        if (atLeast ? had < expected : had != expected)
            throw StepFailure("the controller rumbled " + std::to_string(had) + " times, not " + (atLeast ? "at least " : "") +
                              std::to_string(expected));
        return Progress::Done;
    }
    case Kind::Quit: return Progress::Done;
    }
    return Progress::Done;
}

// Attaches the controller once and keeps it for later steps, then reports Pending until the game
// counts a controller. The limit runs from padPluggedAt, since startedAt keeps being renewed while
// the calling step is in phase 0.
PlayScriptRunner::Progress PlayScriptRunner::PlugInPad() {
    if (!display) throw StepFailure("no display to plug a controller into");
    if (!pad) {
        std::string error;
        pad = VirtualPad::Attach(&error);
        if (!pad) throw StepFailure(error);
        padPluggedAt = Now();
    }
    if (GameControllers::Count() > 0) return Progress::Done;
    if (Now() - padPluggedAt > PlayStep::DEFAULT_TIMEOUT) throw StepFailure("the game never found the virtual controller");
    return Progress::Pending;
}

PlayScriptRunner::Progress PlayScriptRunner::Pad(const PlayStep& step) {
    const bool axis = step.kind == PlayStep::Kind::PadAxis;
    switch (phase) {
    case 0:
        if (PlugInPad() == Progress::Pending) return Progress::Pending;
        if (axis) pad->SetAxis(PadAxisFromName(step.text), static_cast<float>(step.value));
        else pad->SetButton(PadButtonFromName(step.text), true);
        // Restarts the clock at the press itself, so frames spent waiting for the controller to be
        // found do not shorten the hold.
        startedAt = Now();
        phase = 1;
        return Progress::Pending;
    case 1: {
        if (axis && step.seconds < 0.0) return Progress::Done;  // left where it was put
        // With the default 0.05 s at 60 frames a second, the release comes three frames after the
        // press (3 / 60 = 0.05); the epsilon keeps rounding from making it four.
        if (Now() - startedAt + TIME_EPSILON < step.seconds) return Progress::Pending;
        if (axis) {
            const PadAxis a = PadAxisFromName(step.text);
            // Zero is the rest position for sticks and triggers alike: SetAxis maps a trigger's 0
            // to the bottom of its raw range.
            pad->SetAxis(a, 0.0f);
        } else {
            pad->SetButton(PadButtonFromName(step.text), false);
        }
        // One more frame passes before the step is done, so the game can see the release before
        // the next step begins.
        phase = 2;
        return Progress::Pending;
    }
    default: return Progress::Done;
    }
}

PlayScriptRunner::Progress PlayScriptRunner::WaitFor(const PlayStep& step, bool condition, const std::string& whatIsLeft) {
    // Set before anything else, so that startedAt stays fixed from the first check on and the
    // timeout can run out.
    phase = 1;
    // Tested before the timeout, so a condition that comes true on the very last frame still
    // counts, and a timeout of 0 means one check.
    if (condition) return Progress::Done;
    if (Now() - startedAt + TIME_EPSILON >= step.seconds)
        throw StepFailure("timed out after " + Seconds(step.seconds) + " (" + whatIsLeft + ")");
    return Progress::Pending;
}

// For steps that need the object now: not found, or a name that fits several, fails at once
// instead of waiting. The object may still be inactive; Reach and ShownText check that themselves.
GameObject& PlayScriptRunner::Require(const PlayStep& step) {
    const Result<GameObject*> found = ObjectFinder::Find(world, step.path);
    if (!found) throw StepFailure(found.Error());
    return *found.Value();
}

// Decides whether a player could press the target at its centre now, and gives that point and the
// control that would take the press. The checks run from plain to subtle, so the message names the
// simplest reason: hidden, no place, no size, off screen, clipped, covered, disabled.
PlayScriptRunner::Touch PlayScriptRunner::Reach(const PlayStep&, GameObject& target) {
    if (!target.ActiveInHierarchy()) throw StepFailure("not shown (inactive)");
    RectTransform* rect = target.GetComponent<RectTransform>();
    if (!rect) throw StepFailure("not a widget (it has no place on the screen)");
    const RectF box = rect->CanvasRect();
    const Vector2 centre{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    const Vector2 canvas = RectTransform::CanvasSize(world);
    // A dialog still popping up is scaled to nothing: no finger can land on it yet.
    if (!(box.w > 0.0f && box.h > 0.0f)) {
        char size[96];
        std::snprintf(size, sizeof size, "has no size yet (it is %.0f x %.0f on the screen)", box.w, box.h);
        throw StepFailure(size);
    }
    // Written as a negated "is inside", so a coordinate that is not a number also counts as off
    // screen. The right and bottom edges are outside: on a canvas 800 wide, x = 800 fails.
    if (!(centre.x >= 0.0f && centre.y >= 0.0f && centre.x < canvas.x && centre.y < canvas.y)) {
        char where[96];
        std::snprintf(where, sizeof where, "off screen (its centre is at %.0f, %.0f; the screen is %.0f x %.0f)",
                      centre.x, centre.y, canvas.x, canvas.y);
        throw StepFailure(where);
    }
    // A widget scrolled out of its list is drawn nowhere there; a player would drag it in.
    bool drawnThere = false, clippedThere = false;
    // Goes over what is drawn for the target and its children. It fails if something is clipped
    // away at the centre and nothing else of the target is left there; with nothing drawn at all,
    // the hit test below decides.
    for (const UiDrawItem& item : UiSystem::Collect(world)) {
        if (!item.graphic->GetGameObject().GetTransform().IsChildOf(target.GetTransform())) continue;
        const bool inside = item.clip ? item.clip->Contains(centre) : true;
        (inside ? drawnThere : clippedThere) = true;
    }
    if (clippedThere && !drawnThere) throw StepFailure("outside the visible part of its list (drag the list to show it)");
    Component* control = EventSystem::PressTargetFor(target);
    Graphic* hit = EventSystem::HitTest(world, centre);
    if (!hit) throw StepFailure("nothing there takes the pointer (no graphic that the pointer hits)");
    GameObject& hitObject = hit->GetGameObject();
    const bool insideTarget = hitObject.GetTransform().IsChildOf(target.GetTransform());
    // The graphic hit need not belong to the target if a press on either goes to the same control.
    // A script may thus name a button's label although the button's own image takes the pointer.
    const bool sameControl = control && EventSystem::PressTargetFor(hitObject) == control;
    if (!insideTarget && !sameControl) throw StepFailure("covered by " + Quote(ObjectFinder::PathOf(hitObject)));
    // A null control, or one that is not a Selectable, makes the cast give null, and the check is
    // passed over.
    if (auto* selectable = dynamic_cast<Selectable*>(control); selectable && !selectable->IsInteractable())
        throw StepFailure("disabled");
    return {centre, control};
}

// Remembers the point for the later phases and moves on to phase 1, so the caller has to return
// Pending and do the rest from there.
void PlayScriptRunner::PressDown(const Touch& touch) {
    // A mouse moves there first; a finger just lands. Either way the press is at the centre.
    touchX = touch.at.x;
    touchY = touch.at.y;
    frontend.Inject(InputEvent::Pointer(InputEvent::Type::PointerMove, touch.at));
    frontend.Inject(InputEvent::Pointer(InputEvent::Type::PointerDown, touch.at));
    phase = 1;
}

// Press and release go out in different frames, and a third call ends the step, so the game has
// had a frame for each before the next step looks at the result.
PlayScriptRunner::Progress PlayScriptRunner::Press(const PlayStep& step) {
    switch (phase) {
    case 0:
        PressDown(Reach(step, Require(step)));
        return Progress::Pending;
    case 1:
        frontend.Inject(InputEvent::Pointer(InputEvent::Type::PointerUp, {touchX, touchY}));
        phase = 2;
        return Progress::Pending;
    default: return Progress::Done;
    }
}

PlayScriptRunner::Progress PlayScriptRunner::Hold(const PlayStep& step) {
    switch (phase) {
    case 0:
        PressDown(Reach(step, Require(step)));
        return Progress::Pending;
    case 1:
        // The press went down in the frame after the step started; it is held that long.
        if (Now() - startedAt + TIME_EPSILON < step.seconds) return Progress::Pending;
        // Released at the remembered point without looking for the widget again: it may have moved
        // or closed during the hold, and the pointer has to come up regardless.
        frontend.Inject(InputEvent::Pointer(InputEvent::Type::PointerUp, {touchX, touchY}));
        phase = 2;
        return Progress::Pending;
    default: return Progress::Done;
    }
}

PlayScriptRunner::Progress PlayScriptRunner::Drag(const PlayStep& step) {
    switch (phase) {
    case 0:
        PressDown(Reach(step, Require(step)));
        return Progress::Pending;
    case 1: {
        // The finger moves a little every frame, as a real swipe does, and lifts at the end.
        const double done = step.seconds > 0.0 ? std::min(1.0, (Now() - startedAt) / step.seconds) : 1.0;
        // Worked out from the starting point each time, not added up, so rounding does not build
        // up. For drag PATH 0 -200 0.25, after 0.125 s done is 0.5 and the pointer is 100 units
        // above the start. done is capped at 1, so a slow frame does not overshoot.
        const Vector2 at{touchX + step.dragBy.x * static_cast<float>(done), touchY + step.dragBy.y * static_cast<float>(done)};
        frontend.Inject(InputEvent::Pointer(InputEvent::Type::PointerMove, at));
        // The release follows a move to the same point, so the pointer does not jump as it lifts.
        // With SECONDS 0 the whole distance is covered in this single move.
        if (done + TIME_EPSILON >= 1.0) {
            frontend.Inject(InputEvent::Pointer(InputEvent::Type::PointerUp, at));
            phase = 2;
        }
        return Progress::Pending;
    }
    default: return Progress::Done;
    }
}

PlayScriptRunner::Progress PlayScriptRunner::Type(const PlayStep& step) {
    switch (phase) {
    case 0: {
        GameObject& target = Require(step);
        const Touch touch = Reach(step, target);
        // Checked before the press, so a wrong path fails without clicking some other control.
        if (!dynamic_cast<InputField*>(touch.control)) throw StepFailure("not an input field");
        PressDown(touch);
        frontend.Inject(InputEvent::Pointer(InputEvent::Type::PointerUp, touch.at));
        return Progress::Pending;
    }
    case 1: {
        // The click went out on the previous call. Asking who is selected now, instead of reusing
        // the old pointer, proves that the field really took the focus before any text is sent.
        auto* field = dynamic_cast<InputField*>(frontend.Events().Selected());
        if (!field || !field->IsFocused()) throw StepFailure("the input field did not take the text (it is not selected)");
        frontend.Inject(InputEvent::Text(step.text));
        phase = 2;
        return Progress::Pending;
    }
    default: return Progress::Done;
    }
}

PlayScriptRunner::Progress PlayScriptRunner::PressKey(const PlayStep& step) {
    // Converted anew on each call, as no key is stored between phases; the parser has already
    // refused names that give Unknown.
    const Key key = KeyFromName(step.text);
    switch (phase) {
    case 0:
        frontend.Inject(KeyEvent(InputEvent::Type::KeyDown, key));
        phase = 1;
        return Progress::Pending;
    case 1:
        frontend.Inject(KeyEvent(InputEvent::Type::KeyUp, key));
        phase = 2;
        return Progress::Pending;
    default: return Progress::Done;
    }
}

PlayScriptRunner::Progress PlayScriptRunner::Screenshot(const PlayStep& step) {
    if (!display) throw StepFailure("no display to take a picture of");
    if (phase == 0) {
        // A relative name is beside the script, where its failure picture goes too.
        std::filesystem::path file(step.path);
        // With the script "tests/a.txt" and FILE "shots/x.png" the picture goes to
        // "tests/shots/x.png".
        if (file.is_relative()) file = std::filesystem::path(script.fileName).parent_path() / file;
        if (file.has_parent_path()) {
            std::error_code ec;
            // An error is not reported here; whether the picture was written is checked at the end
            // of the step.
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        // The frames before the picture are painted, as a watched run paints them, so the
        // widgets show the looks a player sees; the picture is taken after them.
        pictureFile = file;
        frontend.DrawNextFrames(Frontend::SETTLE_FRAMES);
        phase = 1;
        return Progress::Pending;
    }
    // Here phase counts frames. If SETTLE_FRAMES were 3, phases 1 and 2 would just pass, phase 3
    // would ask for the picture, and phase 4 would fall through to the check below.
    if (phase <= Frontend::SETTLE_FRAMES) {
        if (phase == Frontend::SETTLE_FRAMES) frontend.RequestScreenshot(pictureFile);
        ++phase;
        return Progress::Pending;
    }
    // Looked at one call after the request, so the frame in between can be drawn and saved.
    if (!frontend.ScreenshotWritten()) {
        const std::string& why = frontend.LastScreenshotError();
        throw StepFailure("not written: " + (why.empty() ? std::string("no frame was drawn") : why));
    }
    return Progress::Done;
}

std::string PlayScriptRunner::ShownText(const PlayStep&, GameObject& target) {
    if (!target.ActiveInHierarchy()) throw StepFailure("not shown (inactive)");
    // Fields are handled before the general search, which would take the first active text below
    // the object, whatever part of the field that is.
    if (auto* field = target.GetComponent<InputField>()) {
        // The field's own text (without the editing caret); an empty field shows its placeholder.
        if (!field->GetText().empty()) return field->GetText();
        if (Graphic* placeholder = field->placeholder.Get(); placeholder && placeholder->IsActiveAndEnabled())
            if (auto* text = dynamic_cast<Text*>(placeholder)) return text->text;
        // An empty field without a visible text placeholder shows an empty string. That is an
        // answer and not a failure, so expect-text with \"\" can match it.
        return {};
    }
    if (Text* text = FirstActiveText(target)) return text->text;
    throw StepFailure("shows no text");
}

// Compares once, exactly and at once. If the text changes a little later, the script needs a wait
// step in front.
void PlayScriptRunner::ExpectText(const PlayStep& step) {
    const std::string shown = ShownText(step, Require(step));
    if (shown != step.text) throw StepFailure("shows " + Quote(shown) + ", expected " + Quote(step.text));
}

void PlayScriptRunner::PrintText(const PlayStep& step) {
    const std::string shown = ShownText(step, Require(step));
    // The text goes out as it is, without the escapes of Quote, so a text with line breaks takes
    // several lines of output.
    std::fprintf(output, "%s\t%s\n", step.path.c_str(), shown.c_str());
    // Flushed right away, so a program reading the output sees the line while the game is still
    // running.
    std::fflush(output);
    // Replaces an earlier entry for the same path, so expect-same-text compares with the latest
    // print.
    printedTexts[step.path] = shown;
}

}  // namespace engine
