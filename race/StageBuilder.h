#pragma once
// StageBuilder: puts the stage to be raced into the race scene: the scenery its field shares
// with other stages ("Prefabs/Stages/" + field ID, with the road, the roadside and the finish
// line tagged "FinishLine"), the zombie layout of the stage at the chosen difficulty
// ("Prefabs/Stages/" + stage ID + "_" + difficulty name, or the tutorial's "Prefabs/Stages/S_000")
// and its sky with the sky's ambient light, rain and rain sound (through the scene's
// WorldSky, added to this object when the scene has none).
//
// A scene object of the race scene. The race builds the stage first thing when the scene
// starts, before it creates the vehicles, so every vehicle's target list sees the whole
// layout. A template that is missing leaves that part of the stage empty.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "progression/SkyBoxType.h"
#include "vehicles/Difficulty.h"

#include <string>

class StageInfo;
class StageInfoListManager;
class WorldSky;

class StageBuilder : public engine::Component {
public:
    static std::string SceneryPath(const StageInfo& stage);
    static std::string ZombieLayoutPath(const StageInfo& stage, Difficulty difficulty);

    // The race's stage: in tutorial mode the stage at the tutorial's catalogue index with the
    // tutorial layout, otherwise the selected stage at its selected difficulty.
    void BuildSelectedStage(StageInfoListManager& stages, bool isTutorialMode);
    void BuildStage(const StageInfo& stage, Difficulty difficulty);
    void BuildTutorialStage(const StageInfo& tutorialStage);

    // Sky picture, ambient light and, for RAIN, rain and its sound. Throws
    // std::invalid_argument("Invalid SkyboxType") for a value outside the enumeration.
    void ChangeSkyBox(SkyBoxType sky);

    engine::GameObject* Scenery() const { return scenery.Get(); }
    engine::GameObject* ZombieLayout() const { return zombieLayout.Get(); }
    // The scenery's object tagged "FinishLine", or nullptr.
    engine::GameObject* FinishLine() const;
    WorldSky& Sky();

    void Awake() override;

private:
    void Build(const StageInfo& stage, const std::string& layoutPath);

    engine::Handle<engine::GameObject> scenery;
    engine::Handle<engine::GameObject> zombieLayout;
    engine::Handle<WorldSky> sky;
};
