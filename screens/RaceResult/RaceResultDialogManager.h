#pragma once
// The race result dialog: at the end of every race but the tutorial the race opens it over the
// race scene with the result just merged into the stage progress. It shows the win area or the
// lose area — stage title, the race time and the best record (a bouncing "new record" when this
// race set it), after a win the four goal stars — the gold the race pays, and a button that
// offers a rewarded video which triples that gold. Closing it pays the gold into the wallet and
// fades back to the top scene.
//
// Lives on the race scene's "RaceResultDialog" object (template "Prefabs/UI/RaceResultDialog"),
// whose canvas "CanvasRaceResultDialog" starts hidden. The race reaches it through
// RaceResultDialogManager::Open. The rewarded video goes through GameManager's advertising
// client; its notifications only set flags, and the tripled reward is applied on the next frame.
//
// Beside the areas, the race's time slip (TimeSlipRows) scrolls in a column of its own: the
// rival's time and the margin, the splits and speeds, each up-shift and the zombies, one row
// each ("Prefabs/UI/TimeSlipRow") under "ImageTimeSlip/ScrollTimeSlip/Viewport/Content".
//
// Paid once: the close buttons stay pressable during the 0.2 s before the scene change, but only
// the first press pays; leaving the race any other way pays nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "progression/RaceReward.h"
#include "vehicles/Difficulty.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
class World;
}  // namespace engine
class PlayerInfo;
class RaceResult;
class StageInfo;
class StageProgress;

class RaceResultDialogManager : public engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/RaceResultDialog";
    static constexpr const char* OBJECT_NAME = "RaceResultDialog";
    static constexpr int GOLD_INC_RATIO_WITH_AD = RaceReward::GOLD_INC_RATIO_WITH_AD;

    // The race's way in: opens the scene's result dialog (made from its template when the scene
    // carries none) for the selected difficulty's progress of `stageInfo`.
    static RaceResultDialogManager& Open(engine::World& world, const RaceResult& raceResult, StageInfo& stageInfo);

    engine::Handle<engine::GameObject> canvasRaceResultDialog;  // "ImageBG" dims, "ImageBG/ImageDialog" the panel
    // Win area.
    engine::Handle<engine::GameObject> imageRaceResultWinArea;
    engine::Handle<engine::Text> textStageTitleWin, textTimeTitleWin, textTimeWin, textBestTimeTitleWin, textBestTimeWin,
        textTotalRewardWin, textAddRewardWin;
    engine::Handle<engine::Image> imageNewRecordWinArea;
    engine::Handle<engine::Button> buttonRewardAdWin, buttonCloseDialogWinArea, buttonRetryWinArea;
    engine::Handle<engine::Image> imageStarStageClear, imageStarGoalTime, imageStarPerfectShift, imageStarDefeatZombie;
    engine::Handle<engine::Text> textStarStageClear, textStarGoalTime, textStarPerfectShift, textStarDefeatZombie;
    // Lose area.
    engine::Handle<engine::GameObject> imageRaceResultLoseArea;
    engine::Handle<engine::Text> textStageTitleLose, textTimeTitleLose, textTimeLose, textBestTimeTitleLose,
        textBestTimeLose, textTotalRewardLose, textAddRewardLose;
    engine::Handle<engine::Image> imageNewRecordLoseArea;
    engine::Handle<engine::Button> buttonRewardAdLose, buttonCloseDialogLoseArea, buttonRetryLoseArea;
    // The time slip.
    static constexpr const char* TIME_SLIP_ROW_TEMPLATE_PATH = "Prefabs/UI/TimeSlipRow";
    engine::Handle<engine::Text> textTimeSlipTitle;
    engine::Handle<engine::GameObject> timeSlipPanel, timeSlipContent;
    engine::Handle<engine::ScrollRect> scrollTimeSlip;
    // Beneath the list, shown while it is longer than its view: a few rows up or down, for keys
    // and controllers (a finger drags the list).
    engine::Handle<engine::Button> buttonTimeSlipUp, buttonTimeSlipDown;
    static constexpr float TIME_SLIP_SCROLL_STEP = 96.0f;  // canvas units, three rows

    int totalRewardGold = 0;          // the gold this race pays
    bool isRewardAdRewarded = false;  // the video reported the reward as earned
    bool isGiveReward = false;        // the tripled reward is applied on the next frame

    // Fills the dialog for `raceResult`, already merged into `stageProgress`, and opens it.
    void ShowDialog(const RaceResult& raceResult, const StageInfo& stageInfo, const StageProgress& stageProgress);
    // Hides the canvas at once.
    void CloseDialog();

    // The race's gold (RaceReward): lost, half the stage's NORMAL clear reward, rounded down;
    // won, the difficulty's clear reward times the stars.
    static int GetTotalRewardGold(const RaceResult& raceResult, const StageInfo& stageInfo, Difficulty difficulty) {
        return RaceReward::TotalGold(raceResult, stageInfo, difficulty);
    }
    static int GetAddRewardGold(int totalReward) { return RaceReward::AddGold(totalReward); }
    // "Images/UI/Char/" + the language's prefix + "new_record".
    static std::string GetNewRecordSprite();

    void OnClickButtonRewardAd(engine::Button& button);
    void OnRewardAdRewarded();
    void OnRewardAdClose();
    void OnRewardAdLoadFailed();
    void GiveReward();
    void OnClickButtonCloseDialog(engine::Button& button);
    // Beside Back: pays the race's gold as Back does, takes a new race's gasoline (the cost
    // is on the button) and starts the same race again; a short tank is refused with the usual
    // message, and nothing is paid or spent.
    void OnClickButtonRetry(engine::Button& button);

    // The gold has been paid (the first close press).
    bool IsRewardPaid() const { return isRewardPaid; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindWidgets();
    void WireButtons();
    void InitDialog(const RaceResult& raceResult, const StageInfo& stageInfo, const StageProgress& stageProgress);
    void LocalizeUI(const StageInfo& stageInfo, const StageProgress& stageProgress);
    void SetRewardAdButtonsShown(bool shown);
    // One row a figure of the race's time slip, made anew for each result.
    void ShowTimeSlip(const RaceResult& raceResult);
    // Moves the slip's list by `by` canvas units (> 0 further down).
    void ScrollTimeSlip(float by);
    void ShowTotalReward();
    // The scene's wallet; without one, the wallet in the save store.
    PlayerInfo& Wallet();

    bool isRewardPaid = false;
    int retryGasoline = 0;  // a new race of the stage
    std::unique_ptr<PlayerInfo> storedWallet;
};
