#pragma once
// The scene fader: darkens the whole screen, loads the next scene and brightens it again.
// A singleton like every manager (SingletonComponent): the first one keeps itself across
// scene loads, so its task and rectangle carry on over the change, and later copies destroy
// themselves when they wake. The presentation layer
// draws the rectangle: while isFading, fadeColor with its alpha replaced by fadeAlpha, over
// the whole screen on top of all UI. The fade runs on game frame time, so time scale 0
// holds it. While DebugMode is on the fader keeps its development overlay (FadeDebugOverlay)
// under its own object; with it off the overlay does not exist.

#include "core/SingletonComponent.h"
#include "engine/math/Color.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"

#include <optional>
#include <string>

class FadeDebugOverlay;

class FadeManager : public SingletonComponent<FadeManager> {
public:
    float fadeAlpha = 0.0f;                           // [0, 1], opacity of the rectangle
    bool isFading = false;                            // a transition runs; the rectangle is drawn
    engine::Color fadeColor = engine::Color::Black(); // its alpha is replaced by fadeAlpha
    bool DebugMode = true;                            // development overlay, set in the scene

    // Starts TransScene(scene, interval) as a waiting task on the fader. Asked while a
    // transition runs, the change waits for it to fade back in and then runs (a later request
    // replaces a waiting one: the latest wins); asking again for the scene the running
    // transition is about to load is the same change and adds nothing. A waiting change with
    // interval 0 loads without a fade.
    void LoadScene(std::string scene, float interval);
    // Fade out over interval seconds, load the scene, fade in over interval seconds; then the
    // change that waited meanwhile, if any.
    engine::Task TransScene(std::string scene, float interval);

    // Creates or removes the development overlay to follow DebugMode.
    void Update() override;
    void ReadFields(engine::FieldReader& fields) override;

private:
    // Loads the scene now; a name no scene has is logged and the current scene stays.
    void LoadOrStay(const std::string& scene);
    struct Request {
        std::string scene;
        float interval = 0.0f;  // s
    };
    engine::Handle<FadeDebugOverlay> debugOverlay;
    std::string leavingFor;          // the scene the running transition loads, until it has
    std::optional<Request> waiting;  // the change asked for during the running transition
};
