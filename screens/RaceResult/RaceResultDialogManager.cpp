/*
 * Shows the outcome of a race and pays its gold. Open finds or creates the dialog, and ShowDialog
 * fills the win or the lose area from the result, with totalRewardGold holding the sum to pay. A
 * rewarded video raises that sum through two flags, set by the advert callbacks and acted on in
 * Update. Nothing reaches the wallet until the player presses close or retry; both check and set
 * isRewardPaid, so the gold is credited by one of them, and both then ask for the scene change.
 */
#include "screens/RaceResult/RaceResultDialogManager.h"

#include "game/GameContext.h"
#include "core/CO.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/AdvertisingClient.h"
#include "game/GameManager.h"
#include "presentation/AudioManager.h"
#include "presentation/LaunchLook.h"
#include "presentation/MarroEffect.h"
#include "progression/PlayerInfo.h"
#include "progression/RaceResult.h"
#include "progression/StageInfo.h"
#include "progression/StageProgress.h"
#include "screens/Common/DialogEffects.h"
#include "screens/RaceResult/TimeSlipRows.h"
#include "engine/scene/Template.h"
#include "core/DialogParts.h"

#include <stdexcept>

using engine::Button;
using engine::GameObject;
using engine::Handle;
using engine::Image;
using engine::Text;

namespace {

// Paths from the component's own object, used by FindWidgets; they must match the object names in
// the dialog's template.
constexpr const char* PATH_CANVAS = "CanvasRaceResultDialog";
constexpr const char* PATH_WIN_AREA = "CanvasRaceResultDialog/ImageBG/ImageDialog/ImageRaceResultWinArea";
constexpr const char* PATH_LOSE_AREA = "CanvasRaceResultDialog/ImageBG/ImageDialog/ImageRaceResultLoseArea";
constexpr const char* PATH_TIME_SLIP = "CanvasRaceResultDialog/ImageBG/ImageDialog/ImageTimeSlip";

// The colour a time slip's note is written in.
engine::Color NoteColor(TimeSlipRow::Tone tone) {
    switch (tone) {
    case TimeSlipRow::Tone::Ahead: return engine::Color::Hex(0x5FD35F);
    case TimeSlipRow::Tone::Behind: return engine::Color::Hex(0xFF6B5E);
    case TimeSlipRow::Tone::Perfect: return engine::Color::Hex(0xF2C230);
    case TimeSlipRow::Tone::Good: return engine::Color::Hex(0x6EC6FF);
    case TimeSlipRow::Tone::Off: return engine::Color::Hex(0xFFA040);
    case TimeSlipRow::Tone::Bad: return engine::Color::Hex(0xFF6B5E);
    // The start in the colours the race shows it in under GO!.
    case TimeSlipRow::Tone::LaunchPerfect: return launch_look::Color(LaunchTiming::PERFECT);
    case TimeSlipRow::Tone::LaunchGood: return launch_look::Color(LaunchTiming::GOOD);
    case TimeSlipRow::Tone::LaunchBog: return launch_look::Color(LaunchTiming::BOG);
    case TimeSlipRow::Tone::LaunchWheelspin: return launch_look::Color(LaunchTiming::WHEELSPIN);
    // Plain leaves the switch and takes the neutral colour below, as would a value with no case.
    case TimeSlipRow::Tone::Plain: break;
    }
    return engine::Color::Hex(0xC9D1DB);
}

// The last local moment at which the rewarded video is not offered.
engine::DateTime DisableRewardAdDate() {
    // Built on the first call and kept, since a static local is initialised once.
    static const engine::DateTime date =
        *engine::DateTime::FromCalendar(2022, 1, 23, 23, 59, 59, 0, engine::DateTimeKind::Local);
    return date;
}

void PlaySound(engine::World& world, SoundType type) {
    if (AudioManager* audio = GameContext::Of(world).Audio()) audio->PlaySound(type);
}

}  // namespace

// Reuses a dialog already in the world, otherwise instantiates the template. A template that
// cannot be made, or whose root lacks this component, throws, so the caller never gets a null
// dialog. The progress shown is the one stageInfo has selected at this moment.
RaceResultDialogManager& RaceResultDialogManager::Open(engine::World& world, const RaceResult& raceResult,
                                                      StageInfo& stageInfo) {
    RaceResultDialogManager* dialog = world.FindObjectOfType<RaceResultDialogManager>();
    if (!dialog) {
        GameObject* made = world.Instantiate(TEMPLATE_PATH);
        dialog = made ? made->GetComponent<RaceResultDialogManager>() : nullptr;
        if (!dialog) throw std::runtime_error(std::string("the race result dialog \"") + TEMPLATE_PATH + "\" is missing");
    }
    dialog->ShowDialog(raceResult, stageInfo, stageInfo.GetSelectStageProgress());
    return *dialog;
}

// FindWidgets comes first because WireButtons dereferences the button handles it fills.
void RaceResultDialogManager::Awake() {
    FindWidgets();
    WireButtons();
}

void RaceResultDialogManager::FindWidgets() {
    GameObject& root = GetGameObject();
    using dialog_parts::Require;
    using dialog_parts::RequireObject;
    canvasRaceResultDialog = &RequireObject(root, PATH_CANVAS);
    // Both areas use the same child names, so one lambda fills either set of handles. The
    // arguments must keep the order of the parameters, since many share a type and a swap would
    // still compile.
    auto area = [&](const char* areaPath, Handle<GameObject>& areaObject, Handle<Text>& title, Handle<Text>& timeTitle,
                    Handle<Text>& time, Handle<Text>& bestTitle, Handle<Text>& best, Handle<Text>& total,
                    Handle<Text>& add, Handle<Image>& newRecord, Handle<Button>& rewardAd, Handle<Button>& close) {
        GameObject& a = RequireObject(root, areaPath);
        areaObject = &a;
        title = &Require<Text>(a, "TextStageTitle", "Text");
        timeTitle = &Require<Text>(a, "TextTimeTitle", "Text");
        time = &Require<Text>(a, "TextTime", "Text");
        bestTitle = &Require<Text>(a, "TextBestTimeTitle", "Text");
        best = &Require<Text>(a, "TextBestTime", "Text");
        total = &Require<Text>(a, "TextTotalReward", "Text");
        add = &Require<Text>(a, "TextAddReward", "Text");
        newRecord = &Require<Image>(a, "ImageNewRecord", "Image");
        rewardAd = &Require<Button>(a, "ButtonRewardAd", "Button");
        close = &Require<Button>(a, "ButtonClose", "Button");
    };
    buttonRetryWinArea = &Require<Button>(RequireObject(root, PATH_WIN_AREA), "ButtonRetry", "Button");
    buttonRetryLoseArea = &Require<Button>(RequireObject(root, PATH_LOSE_AREA), "ButtonRetry", "Button");
    area(PATH_WIN_AREA, imageRaceResultWinArea, textStageTitleWin, textTimeTitleWin, textTimeWin, textBestTimeTitleWin,
         textBestTimeWin, textTotalRewardWin, textAddRewardWin, imageNewRecordWinArea, buttonRewardAdWin,
         buttonCloseDialogWinArea);
    area(PATH_LOSE_AREA, imageRaceResultLoseArea, textStageTitleLose, textTimeTitleLose, textTimeLose,
         textBestTimeTitleLose, textBestTimeLose, textTotalRewardLose, textAddRewardLose, imageNewRecordLoseArea,
         buttonRewardAdLose, buttonCloseDialogLoseArea);
    GameObject& slip = RequireObject(root, PATH_TIME_SLIP);
    timeSlipPanel = &slip;
    textTimeSlipTitle = &Require<Text>(slip, "TextTimeSlipTitle", "Text");
    timeSlipContent = &RequireObject(slip, "ScrollTimeSlip/Viewport/Content");
    scrollTimeSlip = &Require<engine::ScrollRect>(slip, "ScrollTimeSlip", "ScrollRect");
    buttonTimeSlipUp = &Require<Button>(slip, "ButtonTimeSlipUp", "Button");
    buttonTimeSlipDown = &Require<Button>(slip, "ButtonTimeSlipDown", "Button");
    // The stars are looked up in the win area alone; its handle was set by the first area call
    // above, so this has to follow it.
    GameObject& win = *imageRaceResultWinArea;
    imageStarStageClear = &Require<Image>(win, "ImageStarStageClear", "Image");
    imageStarGoalTime = &Require<Image>(win, "ImageStarGoalTime", "Image");
    imageStarPerfectShift = &Require<Image>(win, "ImageStarPerfectShift", "Image");
    imageStarDefeatZombie = &Require<Image>(win, "ImageStarDefeatZombie", "Image");
    textStarStageClear = &Require<Text>(win, "TextStarStageClear", "Text");
    textStarGoalTime = &Require<Text>(win, "TextStarGoalTime", "Text");
    textStarPerfectShift = &Require<Text>(win, "TextStarPerfectShift", "Text");
    textStarDefeatZombie = &Require<Text>(win, "TextStarDefeatZombie", "Text");
}

// Listeners hold handles by value and test them before use, so a press or an advert callback that
// comes after the dialog is gone does nothing. Call it once: a second call would add each button
// listener again.
void RaceResultDialogManager::WireButtons() {
    Handle<RaceResultDialogManager> self(this);
    for (const Handle<Button>& button : {buttonRewardAdWin, buttonRewardAdLose}) {
        Handle<Button> pressed = button;
        button->onClick.AddListener([self, pressed] {
            if (self && pressed) self->OnClickButtonRewardAd(*pressed);
        });
    }
    for (const Handle<Button>& button : {buttonCloseDialogWinArea, buttonCloseDialogLoseArea}) {
        Handle<Button> pressed = button;
        button->onClick.AddListener([self, pressed] {
            if (self && pressed) self->OnClickButtonCloseDialog(*pressed);
        });
    }
    for (const Handle<Button>& button : {buttonRetryWinArea, buttonRetryLoseArea}) {
        Handle<Button> pressed = button;
        button->onClick.AddListener([self, pressed] {
            if (self && pressed) self->OnClickButtonRetry(*pressed);
        });
    }
    for (auto [button, step] :
         {std::pair{buttonTimeSlipUp, -TIME_SLIP_SCROLL_STEP}, std::pair{buttonTimeSlipDown, TIME_SLIP_SCROLL_STEP}}) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const float by = step;
        button->onClick.AddListener([self, by] {
            if (self) self->ScrollTimeSlip(by);
        });
    }
    AdvertisingClient& ads = GameContext::Of(GetWorld()).Advertising();
    ads.SetDelegateRewardAdRewarded([self] {
        if (self) self->OnRewardAdRewarded();
    });
    ads.SetDelegateRewardAdClose([self] {
        if (self) self->OnRewardAdClose();
    });
    ads.SetDelegateRewardAdLoadFailed([self] {
        if (self) self->OnRewardAdLoadFailed();
    });
}

void RaceResultDialogManager::Start() {
    isRewardAdRewarded = false;
    isGiveReward = false;
}

void RaceResultDialogManager::Update() {
    // The slip's scroll buttons while its list is longer than its view (known once laid out).
    const bool scrolls = scrollTimeSlip->ScrollRange() > 0.0f;
    for (Button* button : {buttonTimeSlipUp.Get(), buttonTimeSlipDown.Get()})
        if (button->GetGameObject().ActiveSelf() != scrolls) button->GetGameObject().SetActive(scrolls);
    // The tripled reward is applied here, on the game's frame, never inside an advert's call.
    if (!isGiveReward) return;
    // Cleared before the call, so one closed video raises the total once.
    isGiveReward = false;
    GiveReward();
}

// The empty functions replace the callbacks set in WireButtons, so the advert client keeps no call
// into a destroyed dialog.
void RaceResultDialogManager::OnDestroy() {
    AdvertisingClient& ads = GameContext::Of(GetWorld()).Advertising();
    ads.SetDelegateRewardAdRewarded({});
    ads.SetDelegateRewardAdClose({});
    ads.SetDelegateRewardAdLoadFailed({});
}

// The game manager first learns whether the race was won, then InitDialog fills the widgets before
// the pop-up starts. The new-record check below depends on that order, as InitDialog sets whether
// the picture is active.
void RaceResultDialogManager::ShowDialog(const RaceResult& raceResult, const StageInfo& stageInfo,
                                         const StageProgress& stageProgress) {
    if (GameManager* game = GameContext::Of(GetWorld()).Game()) game->IsComeBackFromWinRace = raceResult.IsDoneStageClear;
    InitDialog(raceResult, stageInfo, stageProgress);
    dialog_effects::PopUp(*canvasRaceResultDialog);
    // The bounce starts once its picture is on screen; it runs on real time, paused game or not.
    Image& newRecord = raceResult.IsDoneStageClear ? *imageNewRecordWinArea : *imageNewRecordLoseArea;
    if (newRecord.GetGameObject().ActiveSelf())
        MarroEffect::BoundLoop(newRecord.GetGameObject(), MarroEffect::OBJECT_BOUND_HEIGHT, MarroEffect::OBJECT_BOUND_SEC);
}

// Only hides the canvas. It neither pays nor changes the scene; the button handlers do that.
void RaceResultDialogManager::CloseDialog() { canvasRaceResultDialog->SetActive(false); }

// Joins the image folder, the language's file prefix and the base name, so each display language
// can have its own picture.
std::string RaceResultDialogManager::GetNewRecordSprite() {
    std::string path(CO::DIR_PATH_UI_CHAR_IMAGE);
    path += TextManager::GetFileNamePrifix();
    path += CO::BASE_FILE_NAME_NEW_RECORD;
    return path;
}

// Fills most widgets of both areas, though one area is shown. totalRewardGold must be set before
// ShowTotalReward and before the extra amount is worked out, because both read it.
void RaceResultDialogManager::InitDialog(const RaceResult& raceResult, const StageInfo& stageInfo,
                                         const StageProgress& stageProgress) {
    // Strictly later than the limit: at exactly that moment the buttons are still hidden.
    SetRewardAdButtonsShown(engine::WallClock::Now() > DisableRewardAdDate());
    LocalizeUI(stageInfo, stageProgress);
    const std::string title = stageInfo.GetStageTitle();
    textStageTitleWin->text = title;
    textStageTitleLose->text = title;

    const bool won = raceResult.IsDoneStageClear;
    imageRaceResultWinArea->SetActive(won);
    imageRaceResultLoseArea->SetActive(!won);
    // The headline word of each area, in the player's language.
    for (auto [area, word] : {std::pair{imageRaceResultWinArea, CO::BASE_FILE_NAME_YOU_WIN},
                              std::pair{imageRaceResultLoseArea, CO::BASE_FILE_NAME_YOU_LOSE}}) {
        // The headline is optional here: an area without that child, or without an Image on it, is
        // skipped rather than refused.
        if (engine::Transform* headline = area->GetTransform().Find("ImageResultWord"))
            if (auto* image = headline->GetGameObject().GetComponent<Image>())
                image->SetSprite(std::string(CO::DIR_PATH_UI_CHAR_IMAGE) + std::string(TextManager::GetFileNamePrifix()) +
                                 std::string(word));
    }
    imageNewRecordWinArea->SetSprite(GetNewRecordSprite());
    imageNewRecordLoseArea->SetSprite(GetNewRecordSprite());

    totalRewardGold = GetTotalRewardGold(raceResult, stageInfo, stageProgress.Difficulty);

    if (won) {
        imageStarStageClear->SetSprite(raceResult.GetPathStarImage(StageProgressType::STAGE_CLEAR));
        imageStarGoalTime->SetSprite(raceResult.GetPathStarImage(StageProgressType::GOAL_TIME));
        imageStarPerfectShift->SetSprite(raceResult.GetPathStarImage(StageProgressType::PERFECT_SHIFT));
        imageStarDefeatZombie->SetSprite(raceResult.GetPathStarImage(StageProgressType::DEFEAT_ZOMBIE));
    }

    Text& time = won ? *textTimeWin : *textTimeLose;
    Text& best = won ? *textBestTimeWin : *textBestTimeLose;
    Image& newRecord = won ? *imageNewRecordWinArea : *imageNewRecordLoseArea;
    time.text = MarroUtil::ConvertSecToRaceTimeFormat(raceResult.GoalTime);
    best.text = MarroUtil::ConvertSecToRaceTimeFormat(stageProgress.BestGoalTime);
    newRecord.GetGameObject().SetActive(raceResult.IsGoalTimeNewRecord);
    ShowTotalReward();
    ShowTimeSlip(raceResult);
    // Computed with the same function GiveReward uses, from the same total, so the amount promised
    // here is the amount a video adds.
    const std::string add = MarroUtil::AddMarkWithCommma(GetAddRewardGold(totalRewardGold));
    textAddRewardWin->text = add;
    textAddRewardLose->text = add;
}

// Besides the captions it stores retryGasoline, so it has to run before the retry button can be
// pressed.
void RaceResultDialogManager::LocalizeUI(const StageInfo& stageInfo, const StageProgress& stageProgress) {
    using KEY = TextManager::KEY;
    textStarStageClear->text = TextManager::Get(KEY::MSG_TEMPLATE_STAGE_PROGRESS_STAGE_CLEAR);
    // The caption is a template: its number placeholder is replaced by the target time in race
    // time format.
    textStarGoalTime->text = ReplaceAll(TextManager::Get(KEY::MSG_TEMPLATE_STAGE_PROGRESS_BREAKING_GOAL_TIME),
                                        CO::MSG_REPLACE_KEY_NUMBER,
                                        MarroUtil::ConvertSecToRaceTimeFormat(stageProgress.TargetGoalTime));
    textStarPerfectShift->text = TextManager::Get(KEY::MSG_TEMPLATE_STAGE_PROGRESS_PERFECT_SHIFT);
    textStarDefeatZombie->text = TextManager::Get(KEY::MSG_TEMPLATE_STAGE_PROGRESS_DEFEAT_ZOMBIE);
    for (Text* title : {textTimeTitleWin.Get(), textTimeTitleLose.Get()}) title->text = TextManager::Get(KEY::CAPTION_RECORD);
    for (Text* title : {textBestTimeTitleWin.Get(), textBestTimeTitleLose.Get()})
        title->text = TextManager::Get(KEY::CAPTION_BEST_RECORD);
    for (Button* close : {buttonCloseDialogWinArea.Get(), buttonCloseDialogLoseArea.Get()})
        dialog_parts::Require<Text>(close->GetGameObject(), "Text", "Text").text = TextManager::Get(KEY::CAPTION_BACK);
    textTimeSlipTitle->text = TextManager::Get(KEY::CAPTION_TIME_SLIP);
    // One value is kept for the label, the check and the charge, so the player pays the price
    // shown.
    retryGasoline = stageInfo.NeedStaminaCount;
    for (Button* retry : {buttonRetryWinArea.Get(), buttonRetryLoseArea.Get()}) {
        dialog_parts::Require<Text>(retry->GetGameObject(), "TextTitle", "Text").text = TextManager::Get(KEY::CAPTION_RETRY);
        dialog_parts::Require<Text>(retry->GetGameObject(), "ImageRaceCostArea/TextCost", "Text").text =
            MarroUtil::MultiplyMarkWithCommma(retryGasoline);
    }
}

// Rebuilds the whole list at each showing. The row template is loaded first, so a missing one
// throws before any old row is removed, even when the panel would end up hidden.
void RaceResultDialogManager::ShowTimeSlip(const RaceResult& raceResult) {
    const auto rowTemplate = engine::Template::Load(TIME_SLIP_ROW_TEMPLATE_PATH);
    if (!rowTemplate)
        throw std::runtime_error(std::string("time slip: no row template \"") + TIME_SLIP_ROW_TEMPLATE_PATH + "\"");
    // A result without a measured race (none in play) has no slip to print.
    timeSlipPanel->SetActive(raceResult.Slip.Finished);
    engine::Transform& content = timeSlipContent->GetTransform();
    // Counts down from the child count taken at the start, so it stays right whether or not a
    // destroyed row leaves its parent at once.
    for (int i = content.ChildCount(); i-- > 0;) {
        GameObject& old = content.GetChild(i)->GetGameObject();
        old.SetActive(false);  // gone from the layout at once, destroyed at the frame's end
        GetWorld().Destroy(old);
    }
    for (const TimeSlipRow& figure : TimeSlipRows(raceResult.Slip, raceResult.IsDoneStageClear)) {
        GameObject& row = GetWorld().Instantiate(*rowTemplate, {}, {}, &content);
        row.SetName("TimeSlipRow_" + figure.Name);
        dialog_parts::Require<Text>(row, "TextLabel", "Text").text = figure.Label;
        dialog_parts::Require<Text>(row, "TextValue", "Text").text = figure.Value;
        Text& note = dialog_parts::Require<Text>(row, "TextNote", "Text");
        note.text = figure.Note;
        note.color = NoteColor(figure.NoteTone);
    }
}

// Turns a distance into the fraction of the list that SetVerticalNormalizedPosition takes, where 1
// is the top. With a range of 200, a step of 50 moves 0.25, from 1.0 down to 0.75; a negative step
// goes back up.
void RaceResultDialogManager::ScrollTimeSlip(float by) {
    engine::ScrollRect& view = *scrollTimeSlip;
    const float range = view.ScrollRange();
    // A list that fits its view has nothing to scroll, and a zero range would divide by zero
    // below.
    if (range <= 0.0f) return;
    view.SetVerticalNormalizedPosition(view.VerticalNormalizedPosition() - by / range);
}

void RaceResultDialogManager::SetRewardAdButtonsShown(bool shown) {
    buttonRewardAdWin->GetGameObject().SetActive(shown);
    buttonRewardAdLose->GetGameObject().SetActive(shown);
}

void RaceResultDialogManager::ShowTotalReward() {
    const std::string total = MarroUtil::WithCommma(totalRewardGold);
    textTotalRewardWin->text = total;
    textTotalRewardLose->text = total;
}

// Only asks for the video. Any gold comes later, through OnRewardAdRewarded, OnRewardAdClose and
// then Update, and a failed load ends in OnRewardAdLoadFailed.
void RaceResultDialogManager::OnClickButtonRewardAd(Button& button) {
    PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(button.GetGameObject(), {}, MarroEffect::BUTTON_CLICK_SCALE_UP_SEC);
    GameContext::Of(GetWorld()).Advertising().RewardVideoAdShow();
}

void RaceResultDialogManager::OnRewardAdRewarded() { isRewardAdRewarded = true; }

// Needs OnRewardAdRewarded to have come first. It then raises a flag that the next Update turns
// into a higher total.
void RaceResultDialogManager::OnRewardAdClose() {
    // A video closed before its reward gives nothing.
    if (isRewardAdRewarded) isGiveReward = true;
}

void RaceResultDialogManager::OnRewardAdLoadFailed() {
    // The button stays: the player may try again.
    if (GameManager* game = GameContext::Of(GetWorld()).Game())
        game->ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_FAILED_LOAD_REWARD_VIDEO), {});
}

// Raises the dialog's total, not the wallet. If the total is 500 and GetAddRewardGold gives 1000,
// totalRewardGold becomes 1500 at once while the text counts up from 500. A close or retry pressed
// during the count therefore pays the full 1500.
void RaceResultDialogManager::GiveReward() {
    const int old = totalRewardGold;
    totalRewardGold = old + GetAddRewardGold(old);
    // With the buttons hidden, the raised total cannot become the base for another video.
    SetRewardAdButtonsShown(false);
    AudioManager* audio = GameContext::Of(GetWorld()).Audio();
    // PlaySound's return value sets how many seconds the count runs; a missing audio manager
    // counts as 0 and takes the branch without animation.
    const float countSec = audio ? audio->PlaySound(SoundType::GetReward) : 0.0f;
    if (countSec <= 0.0f) {
        ShowTotalReward();  // sound off: the new total at once
        return;
    }
    MarroEffect::CoutUpDownAnimationText(*textTotalRewardWin, old, totalRewardGold, countSec);
    MarroEffect::CoutUpDownAnimationText(*textTotalRewardLose, old, totalRewardGold, countSec);
}

void RaceResultDialogManager::OnClickButtonCloseDialog(Button& button) {
    // The first press pays; a second one in the 0.2 s before the scene change does nothing.
    if (isRewardPaid) return;
    // Set before the payment, and also read by the retry button, so pressing both pays once.
    isRewardPaid = true;
    Wallet().AddGold(totalRewardGold);
    // The callback captures the world and not the dialog, so it needs no live dialog when it runs;
    // the world must still exist.
    dialog_effects::SelectAndClick(button.GetGameObject(), [&world = GetWorld()] {
        if (GameManager* game = GameContext::Of(world).Game()) game->ChangeSceneToTop(true);
    });
}

// Pays like the close button, then charges the retry cost and asks for the race scene again. The
// cost check comes first, so a refusal changes neither the wallet nor isRewardPaid, and the player
// can still close for the gold.
void RaceResultDialogManager::OnClickButtonRetry(Button& button) {
    if (isRewardPaid) return;
    PlayerInfo& wallet = Wallet();
    // Having exactly the cost is enough: with a cost of 3, a Stamina of 3 passes and 2 is refused.
    if (wallet.Stamina < retryGasoline) {
        if (GameManager* game = GameContext::Of(GetWorld()).Game())
            game->ShowMessageBox(TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GASOLINE), {});
        return;
    }
    isRewardPaid = true;
    wallet.AddGold(totalRewardGold);
    wallet.UseStamina(retryGasoline);
    dialog_effects::SelectAndClick(button.GetGameObject(), [&world = GetWorld()] {
        if (GameManager* game = GameContext::Of(world).Game()) game->ChangeSceneToRace(true);
    });
}

// Prefers the game manager's wallet. If there is no game manager, or it has no wallet, the saved
// one is loaded once and kept in storedWallet, so later calls return the same object. The dialog
// owns that fallback, so the reference must not be kept beyond the dialog's life.
PlayerInfo& RaceResultDialogManager::Wallet() {
    if (GameManager* game = GameContext::Of(GetWorld()).Game())
        if (PlayerInfo* wallet = game->GetPlayerInfo()) return *wallet;
    if (!storedWallet) {
        storedWallet = std::make_unique<PlayerInfo>(&engine::WallClock::Now);
        storedWallet->LoadPlayerInfo();
        engine::Log::Info("result", "no wallet in the race scene; paying into the saved wallet");
    }
    return *storedWallet;
}
