#pragma once
// Performs a play script on the running game, the way a player would: pointer presses and
// keys are handed to the frontend as input events, so they reach the widgets through the
// same event system as a finger or the mouse (a dimmer, a covering dialog or a disabled
// button stops them as it stops a player). The game binary owns one for a --play-script
// run and calls AfterFrame once after every frame; the runner never runs frames itself.
//
// Waits count seconds on the game's clock without its time scale, so a paused game (time
// scale 0) cannot hold a script forever; in a headless run that clock advances exactly one
// frame (1/60 s) a frame, so a script does the same thing at any speed.

#include "engine/playscript/PlayScript.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Display;
class Frontend;
class GameObject;
class VirtualPad;
class World;

class PlayScriptRunner {
public:
    enum class State {
        Running,   // steps left; run another frame
        Finished,  // the last step is done (no quit)
        Quit,      // the script said quit
        Failed,    // a step failed; Failure() says how
    };

    // display may be null (no frames are drawn then, and screenshots fail).
    PlayScriptRunner(PlayScript script, World& world, Frontend& frontend, Display* display);
    ~PlayScriptRunner();

    // True while a scene change is under way (the scene fader's fade-out, load and fade-in);
    // wait-scene waits for it to end. Unset: no scene change ever counts as running.
    std::function<bool()> sceneChangeRunning;
    // Where print-text writes (standard output unless told otherwise).
    std::FILE* output = stdout;

    // Performs every step that needs no frame, and starts or checks the one that does.
    State AfterFrame();
    State GetState() const { return state; }
    // "FILE:LINE: what failed", once Failed.
    const std::string& Failure() const { return failure; }

private:
    enum class Progress { Done, Pending };
    std::map<std::string, std::string> printedTexts;  // by path, for expect-same-text

    Progress Perform(const PlayStep& step);
    Progress WaitFor(const PlayStep& step, bool condition, const std::string& whatIsLeft);
    Progress Press(const PlayStep& step);
    Progress Hold(const PlayStep& step);
    Progress Drag(const PlayStep& step);
    Progress Type(const PlayStep& step);
    Progress PressKey(const PlayStep& step);
    Progress Screenshot(const PlayStep& step);
    Progress Pad(const PlayStep& step);
    // The script's virtual controller, plugged in at the first pad step; Pending until the
    // game has found it.
    Progress PlugInPad();
    void ExpectText(const PlayStep& step);
    void PrintText(const PlayStep& step);

    GameObject& Require(const PlayStep& step);
    // The canvas point the pointer goes to for this widget; fails the step with the reason
    // the player could not touch it.
    struct Touch;
    Touch Reach(const PlayStep& step, GameObject& target);
    void PressDown(const Touch& touch);  // pointer down there in the next frame
    std::string ShownText(const PlayStep& step, GameObject& target);
    double Now() const;  // s, unscaled game clock

    PlayScript script;
    World& world;
    Frontend& frontend;
    Display* display;
    State state = State::Running;
    std::string failure;

    std::size_t current = 0;  // index of the step being performed
    int phase = 0;            // how far the current step has got (0: not started)
    double startedAt = 0.0;   // s, when the current step started
    float touchX = 0.0f, touchY = 0.0f;  // canvas units, where the current press went down
    std::string pictureFile;             // the screenshot being taken
    std::unique_ptr<VirtualPad> pad;     // the script's controller, once a step used it
    double padPluggedAt = 0.0;           // s, when it was plugged in
};

}  // namespace engine
