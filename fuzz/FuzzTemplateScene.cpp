// Templates and scenes: the input as a template (or, when it is {"objects": [...]}, as the
// nodes of a scene file) built in a world with every component type of the game registered,
// then three frames run and the scene cleared. Promises: a broken file is a TemplateError,
// never a crash, a hang or a runaway build.

#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchSaveStore.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/AllComponents.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

constexpr const char* SCENE = "Fuzz.Scene";
constexpr const char* EMPTY = "Fuzz.Empty";
constexpr int FRAMES = 3;

struct FuzzWorld {
    FuzzWorld() : world(clock) {
        RegisterAllComponents();
        world.MakeCurrent();
        world.Scenes().Register(EMPTY, [](engine::World&) {});
    }
    engine::ManualClock clock;
    engine::World world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::ScratchSaveStore::Get();  // the wallet and other savers write here
    // Made once and kept to the end of the process on purpose: destroyed among the exit-time
    // statics, its objects would reach the engine's own statics after those are gone.
    static FuzzWorld& fuzzWorld = *new FuzzWorld;
    engine::World& world = fuzzWorld.world;
    const std::string_view text = fuzz::AsText(data, size);

    // The nodes to build: the whole text as one template, or each node of a scene file.
    std::vector<std::shared_ptr<const engine::Template>> nodes;
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) return 0;
        if (parsed.is_object() && parsed.contains("objects") && parsed["objects"].is_array()) {
            for (const auto& node : parsed["objects"]) {
                if (node.is_object()) nodes.push_back(engine::Template::FromText(node.dump(), "Scenes/Fuzz"));
            }
        } else {
            nodes.push_back(engine::Template::FromText(text, "Prefabs/Fuzz"));
        }
    } catch (const engine::TemplateError&) {
        return 0;
    }
    world.Scenes().Register(SCENE, [nodes](engine::World& w) {
        for (const auto& node : nodes) w.Instantiate(*node);
    });
    try {
        world.LoadSceneNow(SCENE);
        for (int frame = 0; frame < FRAMES; ++frame) {
            fuzzWorld.clock.Advance(1.0 / 60.0);
            world.RunFrame();
        }
    } catch (const engine::TemplateError&) {
    } catch (const std::exception&) {
        // A component refusing its values at run time is an error of the content, not of the reader.
    }
    world.LoadSceneNow(EMPTY);
    // Objects kept across scenes (the fader, the audio manager) are bounded by what one
    // instantiation may make.
    fuzz::Expect(world.ObjectCount() <= 10000, "what a scene keeps stays bounded");
    return 0;
}
