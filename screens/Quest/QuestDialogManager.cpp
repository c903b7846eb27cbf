/*
 * Builds one row per uncollected goal, keeps the rows in step with the stage records, and pays a
 * goal's gold when its button is pressed. Start fills questItemInfoList once; after that each
 * opening first drops the collected rows and then refreshes the rest. A press goes through the
 * row's listener to OnClickButtonGetReward, which changes the shared stage record, and the refresh
 * reads that record back into the row. Awake has to run first, since the other steps use the
 * handles it fills.
 */
#include "screens/Quest/QuestDialogManager.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/MarroEffect.h"
#include "core/MarroUtil.h"
#include "presentation/PlayerInfoHeader.h"
#include "core/TextManager.h"
#include "progression/QuestReward.h"
#include "progression/StageInfoListManager.h"
#include "screens/Common/MenuServices.h"
#include "core/DialogParts.h"

#include <stdexcept>

using namespace engine;

namespace {

void SetActive(GameObject& object, bool active) {
    if (object.ActiveSelf() != active) object.SetActive(active);
}

}  // namespace

void QuestDialogManager::ReadFields(FieldReader& fields) { fields.Require("questItemTemplate", questItemTemplate); }

void QuestDialogManager::Awake() {
    GameObject& canvas = GetGameObject();
    canvasQuestDialog = Handle<GameObject>(&canvas);
    imageBG = Handle<GameObject>(&dialog_parts::RequireObject(canvas, "ImageBG"));
    imageDialog = Handle<GameObject>(&dialog_parts::RequireObject(canvas, "ImageBG/ImageDialog"));
    // A header set beforehand is kept; the search of the world is only the fallback.
    // OnClickButtonGetReward pays into this header's wallet.
    if (!playerInfo) playerInfo = Handle<PlayerInfoHeader>(PlayerInfoHeader::Find(GetWorld()));
    scrollViewContent = Handle<GameObject>(&dialog_parts::RequireObject(*imageDialog, "Scroll View/Viewport/Content"));
    buttonCloseDialog = Handle<Button>(&dialog_parts::Require<Button>(*imageDialog, "ButtonClose", "Button"));
}

// Can run twice, from ShowDialog and as the component's own start, so the flag makes the second
// run do nothing. Without it the rows and the close listener would be added again.
void QuestDialogManager::Start() {
    if (started) return;
    started = true;
    questItemInfoList.clear();
    if (menu::HasGame(GetWorld())) BuildQuestItemOnScrollView();
    // The listener holds a handle instead of this, so a press after the dialog is gone does
    // nothing.
    Handle<QuestDialogManager> self(this);
    buttonCloseDialog->onClick.AddListener([self] {
        if (self) self->CloseDialog(true);
    });
    dialog_parts::Require<Text>(buttonCloseDialog->GetGameObject(), "Text", "Text").text = TextManager::Get(TextManager::KEY::CAPTION_CLOSE);
    dialog_parts::Require<Text>(*imageDialog, "TextTitle", "Text").text = TextManager::Get(TextManager::KEY::CAPTION_QUEST);
}

void QuestDialogManager::OnLanguageChanged() {
    if (!started) return;  // Start sets them
    dialog_parts::Require<Text>(buttonCloseDialog->GetGameObject(), "Text", "Text").text = TextManager::Get(TextManager::KEY::CAPTION_CLOSE);
    dialog_parts::Require<Text>(*imageDialog, "TextTitle", "Text").text = TextManager::Get(TextManager::KEY::CAPTION_QUEST);
}

// The order matters: the canvas is switched on, Start makes sure the rows and captions exist,
// collected rows go, and the refresh then touches just the rows that stay.
void QuestDialogManager::ShowDialog() {
    SetActive(GetGameObject(), true);
    Start();
    RemoveReceivedQuestItem();
    RefreshQuestItem();
    Handle<ScrollRect> scroll(&dialog_parts::Require<ScrollRect>(*imageDialog, "Scroll View", "ScrollRect"));
    MarroEffect::ShowDialog(*canvasQuestDialog, *imageDialog, imageBG.Get(), 1.0f, true, [scroll] {
        // Once the panel has grown, the list shows its top.
        if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
    }, MarroEffect::WINDOW_POPUP_SEC);
}

void QuestDialogManager::CloseDialog(bool isCallFromButton) {
    // A copy, so the action to run is fixed at this point even if closeDialogAction is replaced
    // while the close effect plays.
    std::function<void()> after = closeDialogAction;
    if (!isCallFromButton) {
        SetActive(GetGameObject(), false);
        if (after) after();
        return;
    }
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(buttonCloseDialog->GetGameObject(), {}, 0.0f);
    MarroEffect::CloseDialog(*canvasQuestDialog, *imageDialog, imageBG.Get(), after, MarroEffect::WINDOW_POPUP_SEC);
}

void QuestDialogManager::OnClickButtonGetReward(Button& button, int stageInfoListIndex, Difficulty difficulty,
                                                StageProgressType stageProgressType) {
    StageInfoListManager& stages = menu::Stages(GetWorld());
    // at() throws std::out_of_range for an index outside the catalogue instead of reading past its
    // end.
    StageProgress& record = stages.StageInfoList.at(static_cast<std::size_t>(stageInfoListIndex)).GetStageProgress(difficulty);
    // A goal pays once, and only once it is done: a second press (or a press that slipped
    // through before the row refreshed) changes nothing.
    if (!QuestReward::Collect(record, stageProgressType, playerInfo->Wallet())) return;
    menu::PlaySound(GetWorld(), SoundType::Register);
    MarroEffect::ClickButton(button.GetGameObject(), {}, 0.0f);
    // The paid row stays in the list and now shows its received side; it is removed at the next
    // ShowDialog.
    RefreshQuestItem();
}

// Only adds: it neither clears questItemInfoList nor destroys earlier rows, so a second call would
// double the rows of goals still uncollected.
void QuestDialogManager::BuildQuestItemOnScrollView() {
    const auto rowTemplate = Template::Load(questItemTemplate);
    if (!rowTemplate) throw std::runtime_error("quest list: no row template \"" + questItemTemplate + "\"");
    StageInfoListManager& stages = menu::Stages(GetWorld());
    Handle<QuestDialogManager> self(this);
    for (std::size_t s = 0; s < stages.StageInfoList.size(); ++s) {
        StageInfo& stage = stages.StageInfoList[s];
        for (Difficulty difficulty : ALL_DIFFICULTIES) {
            StageProgress& record = stage.GetStageProgress(difficulty);
            for (StageProgressType goal : ALL_STAGE_PROGRESS_TYPES) {
                if (record.GetIsGetRewardGold(goal)) continue;
                GameObject& row = GetWorld().Instantiate(*rowTemplate, {}, {}, &scrollViewContent->GetTransform());
                row.SetName("QuestItem_" + stage.ID + "_" + std::string(DifficultyName(difficulty)) + "_" +
                            std::to_string(static_cast<int>(goal)));
                dialog_parts::Require<Text>(row, "TextQuestTitle", "Text").text = stage.GetStageTitle() + " " + record.GetDifficultyTitle();
                dialog_parts::Require<Text>(row, "TextQuestContent", "Text").text = record.GetProgressTitle(goal);
                dialog_parts::Require<Text>(row, "ButtonGetQuestReward/ImageRewardUnreceivedArea/TextRewardContent", "Text").text =
                    MarroUtil::MultiplyMarkWithCommma(record.GetRewardGold(goal));
                Handle<Button> button(&dialog_parts::Require<Button>(row, "ButtonGetQuestReward", "Button"));
                const int stageIndex = static_cast<int>(s);
                button->onClick.AddListener([self, button, stageIndex, difficulty, goal] {
                    if (self && button) self->OnClickButtonGetReward(*button, stageIndex, difficulty, goal);
                });
                // The entry points straight at the catalogue's record, so the records must not
                // move in memory, nor the stages change order, while the rows exist.
                questItemInfoList.push_back({stageIndex, goal, &record, Handle<GameObject>(&row)});
            }
        }
    }
}

void QuestDialogManager::RemoveReceivedQuestItem() {
    // Runs from the back so that erasing does not shift entries still to be checked: with five
    // entries, erasing index 2 moves 3 and 4 down, and both were already seen.
    for (std::size_t i = questItemInfoList.size(); i-- > 0;) {
        const QuestItemInfo& item = questItemInfoList[i];
        if (!item.StageProgress->GetIsGetRewardGold(item.StageProgressType)) continue;
        if (GameObject* row = item.QuestItem.Get()) {
            row->SetActive(false);  // out of the layout at once; gone at the frame's end
            GetWorld().Destroy(*row);
        }
        // Erased even when the row object is already gone. The reference item is not valid past
        // this line.
        questItemInfoList.erase(questItemInfoList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void QuestDialogManager::RefreshQuestItem() {
    const StageInfoListManager& stages = menu::Stages(GetWorld());
    const std::string get = TextManager::Get(TextManager::KEY::CAPTION_GET);
    const std::string done = TextManager::Get(TextManager::KEY::CAPTION_DONE);
    for (const QuestItemInfo& item : questItemInfoList) {
        GameObject* row = item.QuestItem.Get();
        if (!row) continue;
        // Rows of stages not yet playable stay in the list but hidden, and appear at a later
        // refresh once CanPlayStage allows them.
        const bool playable = stages.CanPlayStage(item.StageListIndex);
        SetActive(*row, playable);
        if (!playable) continue;
        const bool received = item.StageProgress->GetIsGetRewardGold(item.StageProgressType);
        // Done but not received: button on, unreceived area shown. Done and received: button off,
        // received area shown. Neither: button off with the reward still shown.
        const bool collectable = item.StageProgress->GetIsDoneProgress(item.StageProgressType) && !received;
        dialog_parts::Require<Button>(*row, "ButtonGetQuestReward", "Button").interactable = collectable;
        GameObject& unreceived = dialog_parts::RequireObject(*row, "ButtonGetQuestReward/ImageRewardUnreceivedArea");
        GameObject& receivedArea = dialog_parts::RequireObject(*row, "ButtonGetQuestReward/ImageRewardReceivedArea");
        SetActive(unreceived, !received);
        SetActive(receivedArea, received);
        dialog_parts::Require<Text>(unreceived, "TextRewardTitle", "Text").text = get;
        dialog_parts::Require<Text>(receivedArea, "TextReceivedTitle", "Text").text = done;
    }
}
