// What a stage row means to the race: the input is read as the stage catalogue (editor notes
// blanked as the build blanks them), checked as the build checks it against the shipped
// resources, and every stage it gives is built into a race scene at each difficulty.
// Promises: a catalogue the checks pass gives races that build without an error: the
// field's scenery with its finish line, the sky, an opponent of the opponent catalogue.

#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchSaveStore.h"

#include <exception>
#include <string>

#include "app/AllComponents.h"
#include "progression/CatalogueCheck.h"
#include "core/CO.h"
#include "core/CatalogueTable.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "progression/StageInfoListManager.h"
#include "race/StageBuilder.h"
#include "tools/common/CatalogueSource.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

constexpr const char* SCENE = "Fuzz.Race";
constexpr const char* EMPTY = "Fuzz.Empty";

struct RaceWorld {
    RaceWorld() : world(clock), opponents(std::string(CO::FILE_PATH_ENEMY_VEHICLE_LIST)) {
        RegisterAllComponents();
        world.MakeCurrent();
        world.Scenes().Register(EMPTY, [](engine::World&) {});
    }
    engine::ManualClock clock;
    engine::World world;
    VehicleInfoListManager opponents;  // the shipped ones
};

const CatalogueReferences& Shipped() {
    static const CatalogueReferences REFERENCES{
        [](const std::string& resource) -> std::optional<std::string> { return CatalogueTable::LoadDecoded(resource); },
        [](const std::string& path) {
            const auto file = engine::Resources::Find(path);
            return file && file->extension() == ".json";
        },
    };
    return REFERENCES;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::ScratchSaveStore::Get();
    static RaceWorld& race = *new RaceWorld;  // kept to the process's end, as the other world targets do
    const std::string resource(CO::FILE_PATH_STAGE_LIST);
    const std::string text = content_tools::WithoutEditorNotes(fuzz::AsText(data, size));
    if (!CatalogueCheck::Problems(resource, text).empty()) return 0;
    if (!CatalogueCheck::ReferenceProblems(resource, text, Shipped()).empty()) return 0;

    StageInfoListManager stages(resource, text);
    std::size_t built = 0;
    for (const StageInfo& stage : stages.StageInfoList) {
        if (++built > 20) break;
        fuzz::Expect(race.opponents.GetVehicleInfo(stage.VehicleID) != nullptr, "the opponent is one the race can field");
        for (Difficulty difficulty : ALL_DIFFICULTIES) {
            StageBuilder* builder = nullptr;
            race.world.Scenes().Register(SCENE, [&](engine::World& w) {
                builder = &w.CreateGameObject("StageBuilder").AddComponent<StageBuilder>();
            });
            race.world.LoadSceneNow(SCENE);
            try {
                builder->BuildStage(stage, difficulty);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "fuzz: %s\n", e.what());
                fuzz::Broken("a stage the checks pass builds without an error");
            }
            fuzz::Expect(builder->Scenery() != nullptr && builder->FinishLine() != nullptr, "the race has a road and a finish");
            (void)builder->Sky();
        }
    }
    race.world.LoadSceneNow(EMPTY);
    return 0;
}
