// Templates and scenes as drawn: the input (a template, or the nodes of a scene file) built
// under a full-screen canvas with every component type of the game registered, every object
// in it switched on (dialogs are shipped hidden), and three frames laid out and painted by
// the headless display at 1280 x 720. Promises: a template that builds draws without a
// crash, a hang or undefined arithmetic (the sanitizers watch the renderer's pixel maths),
// and the frame is the canvas's size.

#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchSaveStore.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AllComponents.h"
#include "engine/frontend/Frontend.h"
#include "engine/platform/Display.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"
#include "engine/scene/World.h"
#include "engine/text/FontLibrary.h"
#include "engine/time/ManualClock.h"

namespace {

constexpr const char* SCENE = "Fuzz.Drawn";
constexpr const char* EMPTY = "Fuzz.Empty";
constexpr int FRAMES = 3;

struct DrawnWorld {
    DrawnWorld() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::DisplaySettings settings;
        settings.headless = true;
        display = engine::Display::Open(settings);
        if (!display) fuzz::Broken("the headless display opens");
        frontend = std::make_unique<engine::Frontend>(display.get());
        frontend->SetDrawEveryFrame(true);
        world = std::make_unique<engine::World>(clock);
        world->SetFramePhases(frontend.get());
        RegisterAllComponents();
        world->MakeCurrent();
        world->Scenes().Register(EMPTY, [](engine::World&) {});
    }
    engine::ManualClock clock;
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::Frontend> frontend;
    std::unique_ptr<engine::World> world;
};

void ShowAll(engine::Transform& t) {
    t.GetGameObject().SetActive(true);
    for (engine::Transform* child : t.Children()) ShowAll(*child);
}

// The node as a child of a canvas that fills the screen, so a lone widget is drawn too.
std::shared_ptr<const engine::Template> OnCanvas(const nlohmann::json& node, const char* file) {
    const nlohmann::json wrapped = {
        {"name", "FuzzCanvas"},
        {"components", {{{"type", "RectTransform"}, {"stretch", {0, 0, 0, 0}}}, {{"type", "Canvas"}}}},
        {"children", {node}}};
    return engine::Template::FromText(wrapped.dump(), file);
}

// Made once and kept to the end of the process on purpose, as the other world-building target
// does; made before the first input, with the fonts (fontconfig keeps its configuration for
// the whole process).
DrawnWorld& Drawn() {
    static DrawnWorld& drawn = *new DrawnWorld;
    return drawn;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)fuzz::ScratchSaveStore::Get();
    fuzz::KeptByTheLibrary([] { (void)engine::FontLibrary::Shared(); });
    (void)Drawn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DrawnWorld& drawn = Drawn();
    engine::World& world = *drawn.world;

    std::vector<std::shared_ptr<const engine::Template>> nodes;
    try {
        const nlohmann::json parsed = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) return 0;
        if (parsed.contains("objects") && parsed["objects"].is_array()) {
            for (const auto& node : parsed["objects"])
                if (node.is_object()) nodes.push_back(OnCanvas(node, "Scenes/Fuzz"));
        } else {
            nodes.push_back(OnCanvas(parsed, "Prefabs/Fuzz"));
        }
    } catch (const engine::TemplateError&) {
        return 0;
    }
    world.Scenes().Register(SCENE, [nodes](engine::World& w) {
        for (const auto& node : nodes) ShowAll(w.Instantiate(*node).GetTransform());
    });
    try {
        world.LoadSceneNow(SCENE);
        for (int frame = 0; frame < FRAMES; ++frame) {
            drawn.clock.Advance(1.0 / 60.0);
            world.RunFrame();
        }
        const engine::PixelBuffer frame = drawn.display->GetRenderer().ReadPixels();
        fuzz::Expect(frame.Width() == 1280 && frame.Height() == 720, "the frame is the canvas's size");
    } catch (const engine::TemplateError&) {
    } catch (const std::exception&) {
        // A component refusing its values at run time is an error of the content, not of the drawing.
    }
    world.LoadSceneNow(EMPTY);
    fuzz::Expect(world.ObjectCount() <= 10000, "what a scene keeps stays bounded");
    return 0;
}
