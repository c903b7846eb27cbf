#pragma once
// The quest list: every goal of every stage and difficulty as a row with its gold, and the
// one place where a goal's gold is collected once the goal is done. There is no quest data
// of its own: a row's text is the goal text and its state the goal's done and received
// flags in the stage progress. The controller sits on the dialog's canvas
// ("CanvasQuestDialog"); the rows are built from the row template when the dialog first
// wakes in a scene, and rows already collected drop out each time the dialog opens. The
// menu sets closeDialogAction to refresh its quest badge.
#include "core/LanguageChange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "vehicles/Difficulty.h"
#include "screens/Quest/QuestItemInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace engine
class PlayerInfoHeader;

class QuestDialogManager : public engine::Component, public LanguageListener {
public:
    // The captions again in the new language (the options changed it).
    void OnLanguageChanged() override;

public:
    void ShowDialog();
    // false: hidden at once; true: sound, bounce and close effect. closeDialogAction runs
    // afterwards either way.
    void CloseDialog(bool isCallFromButton);
    void OnClickButtonGetReward(engine::Button& button, int stageInfoListIndex, Difficulty difficulty,
                                StageProgressType stageProgressType);
    void BuildQuestItemOnScrollView();
    void RemoveReceivedQuestItem();
    void RefreshQuestItem();

    const std::vector<QuestItemInfo>& QuestItems() const { return questItemInfoList; }

    void Awake() override;
    void Start() override;
    // questItemTemplate: the resource path of one row.
    void ReadFields(engine::FieldReader& fields) override;

    engine::Handle<engine::GameObject> canvasQuestDialog, imageBG, imageDialog;
    engine::Handle<PlayerInfoHeader> playerInfo;
    std::string questItemTemplate;
    engine::Handle<engine::GameObject> scrollViewContent;
    engine::Handle<engine::Button> buttonCloseDialog;
    std::function<void()> closeDialogAction;

private:
    std::vector<QuestItemInfo> questItemInfoList;
    bool started = false;
};
