/*
 * Instantiates a stage's scenery and zombie layout and applies its sky. The public build calls
 * differ only in which stage and layout path they pass to Build, which keeps the two new roots in
 * handles; FinishLine later searches below the scenery root.
 */
#include "race/StageBuilder.h"

#include "engine/scene/World.h"
#include "core/CO.h"
#include "presentation/world/WorldSky.h"
#include "progression/StageInfo.h"
#include "progression/StageInfoListManager.h"

std::string StageBuilder::SceneryPath(const StageInfo& stage) {
    return std::string(CO::DIR_PATH_STAGE_TEMPLATE) + stage.FieldID;
}

std::string StageBuilder::ZombieLayoutPath(const StageInfo& stage, Difficulty difficulty) {
    return std::string(CO::DIR_PATH_STAGE_TEMPLATE) + stage.ID + "_" + std::string(DifficultyName(difficulty));
}

void StageBuilder::BuildSelectedStage(StageInfoListManager& stages, bool isTutorialMode) {
    if (isTutorialMode) {
        // at() throws std::out_of_range when the catalogue has no entry at the tutorial's index.
        BuildTutorialStage(stages.StageInfoList.at(CO::TUTORIAL_STAGE_INDEX));
        return;
    }
    const StageInfo& stage = stages.GetLastSelectStageInfo();
    BuildStage(stage, stage.LastSelectDifficulty);
}

void StageBuilder::BuildStage(const StageInfo& stage, Difficulty difficulty) {
    Build(stage, ZombieLayoutPath(stage, difficulty));
}

void StageBuilder::BuildTutorialStage(const StageInfo& tutorialStage) {
    Build(tutorialStage, std::string(CO::TUTORIAL_ZOMBIE_TEMPLATE_PATH));
}

void StageBuilder::Build(const StageInfo& stage, const std::string& layoutPath) {
    // The sky is read first: a stage naming no sky is broken content and builds nothing.
    const SkyBoxType stageSky = stage.GetSkyBoxType();
    engine::World& world = GetWorld();
    scenery = world.Instantiate(SceneryPath(stage));
    zombieLayout = world.Instantiate(layoutPath);
    ChangeSkyBox(stageSky);
}

void StageBuilder::ChangeSkyBox(SkyBoxType type) { Sky().SetSky(type); }

engine::GameObject* StageBuilder::FinishLine() const {
    const engine::GameObject* root = scenery.Get();
    if (!root) return nullptr;
    // The tag search covers the whole world, so a finish line that does not belong to this scenery
    // is filtered out by its parent chain.
    for (engine::GameObject* line : GetWorld().FindGameObjectsWithTag(CO::TAG_FINISH_LINE))
        if (line->GetTransform().IsChildOf(root->GetTransform())) return line;
    return nullptr;
}

// Looks again when the handle is empty, so a sky created after Awake, or one replacing a destroyed
// sky, is still found before a new one is added.
WorldSky& StageBuilder::Sky() {
    if (WorldSky* found = sky.Get()) return *found;
    WorldSky* found = GetWorld().FindObjectOfType<WorldSky>();
    if (!found) found = &GetGameObject().AddComponent<WorldSky>();
    sky = found;
    return *found;
}

void StageBuilder::Awake() { sky = GetWorld().FindObjectOfType<WorldSky>(); }
