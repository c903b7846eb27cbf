#pragma once
// The menu between races ("TopScene"): the controller on the scene's "TopSceneManager"
// object. It shows the selected stage in the carousel (title, the opponent's picture and
// weight class, the stamina a race costs, the best record, a medal per difficulty and the
// four goals of the selected difficulty), lets the player pick stage and difficulty, starts
// a race through the garage, opens the garage, quest, leaderboard and option dialogs, keeps the quest
// badge up to date, and runs the scene's start-up: on the very first start the opening
// story and then the tutorial race, on every later start the version check followed by at
// most one of the unlock notice, an interstitial advert, or the presents with a review
// request. Lives and dies with the scene; the game data it shows belongs to GameManager.
#include "core/LanguageChange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "screens/Common/MoveDirection.h"
#include "vehicles/Difficulty.h"
#include "progression/StageProgressType.h"

#include <array>
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class GarageDialogManager;
class PlayerInfoHeader;
class QuestDialogManager;
class StageInfo;

class TopSceneManager : public engine::Component, public LanguageListener {
public:
    static constexpr const char* SCENE_FILE = "Scenes/TopScene";
    // The strip behind the banner advertisement, shown with the banner.
    static constexpr const char* PATH_CANVAS_BANNER_BG = "CanvasBannerBG";

    // Redraws the stage area (also after a cloud restore replaced the save).
    void StageInfoToScreen();
    // The badge shows the number of goal rewards waiting in the quest list; hidden at 0.
    void RefreshQuestBadge();
    // After a failed boot: every button that needs the game's data is disabled.
    void DisableButtonsThatNeedTheGame();
    // Masks every difficulty button but the selected one; locks the ones not yet open.
    void UpdateDifficultyButtonState(Difficulty difficulty);
    StageInfo& GetSelectStageInfo();
    bool CanPlaySelectStage();
    // Starts the tutorial race: no fade, no stamina.
    void ShowTutorial();
    // The version check's answer; a failed check answers with minVersion 0.
    void GetAppVersionInfoResult(int currentVersion, int minVersion, const std::string& errorMessage);

    void OnClickButtonChangeStage(engine::Button& button, MoveDirection direction);
    void OnClickButtonDifficulty(engine::Button& button, Difficulty difficulty);
    void OnClickButtonStartRace();
    void OnClickButtonGarage();
    void OnClickButtonQuest();
    void OnClickButtonConfig();
    void OnClickButtonLeaderboard();

    // The start-up sequence, run when the scene starts.
    void Start() override;
    void Awake() override;
    // Every caption and the shown stage's texts again, in the new language.
    void OnLanguageChanged() override;

    // The scene's widgets, found by name when the scene wakes.
    engine::Handle<engine::RectTransform> rectTransformCanvasTop, rectTransformCanvasPlayerInfo,
        rectTransformCanvasOpening, rectTransformCanvasBannerBG;
    engine::Handle<PlayerInfoHeader> playerInfo;
    engine::Handle<engine::Image> imageInitScreen;
    engine::Handle<GarageDialogManager> garageDialogManager;
    engine::Handle<QuestDialogManager> questDialogManager;
    engine::Handle<engine::Text> textStageTitle, textWeightClass, textBestGoalTime;
    engine::Handle<engine::Image> imageEnemy;
    std::array<engine::Handle<engine::Image>, 4> imageMedal;     // index = Difficulty
    std::array<engine::Handle<engine::Image>, 4> imageStar;      // index = StageProgressType
    std::array<engine::Handle<engine::Text>, 4> textCondition;   // index = StageProgressType
    engine::Handle<engine::Button> buttonPrevStage, buttonNextStage, buttonStartRace;
    engine::Handle<engine::Button> buttonEasy, buttonNormal, buttonHard, buttonExpert;
    engine::Handle<engine::Button> buttonGarage, buttonQuest, buttonConfig, buttonLeaderboard;

private:
    void WireButtons();
    // The garage in race mode (or the message that the tank is short), with whatever ghost is set.
    void StartRaceInTheGarage();
    void SetCaptions();
    void CloseAllDialogs();
    // The banner's height is told in screen pixels (the notch's covers: SafeAreaFitter).
    float BannerHeightInCanvasUnits() const;
    void ShowBannerBackground();
    void AdjustNotch();
    void FitMenuAboveBanner();
    engine::Button* DifficultyButton(Difficulty difficulty) const;
    engine::Canvas* MainCanvas() const;
};
