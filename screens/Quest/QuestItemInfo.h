#pragma once
// One row of the quest list: which stage, difficulty and goal it stands for, the progress
// record of that stage and difficulty (shared with the stage catalogue, never copied) and
// the row's scene object. Plain data owned by the quest dialog.
#include "engine/scene/Handle.h"
#include "progression/StageProgressType.h"

namespace engine {
class GameObject;
}
class StageProgress;

struct QuestItemInfo {
    int StageListIndex = 0;
    ::StageProgressType StageProgressType = ::StageProgressType::STAGE_CLEAR;
    ::StageProgress* StageProgress = nullptr;
    engine::Handle<engine::GameObject> QuestItem;
};
