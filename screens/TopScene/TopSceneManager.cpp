/*
 * Drives the top menu, from the first frame after loading to the tap that leads to a race. Awake
 * collects handles to the widgets, and Start then fits the layout, wires the buttons and either
 * plays the opening story or runs the version check. The selected stage and difficulty live in the
 * stage list rather than here, so a tap changes that shared record and then has StageInfoToScreen
 * redraw from it. Callbacks that can outlive the scene hold a Handle to the manager and test it
 * before use.
 */
#include "screens/TopScene/TopSceneManager.h"

#include "core/ConfigManager.h"
#include "engine/app/Application.h"
#include "engine/platform/Screen.h"
#include "engine/log/Log.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "core/CO.h"
#include "presentation/MarroEffect.h"
#include "core/MarroUtil.h"
#include "presentation/PlayerInfoHeader.h"
#include "presentation/SafeAreaFitter.h"
#include "core/TextManager.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "vehicles/VehicleInfoListManager.h"
#include "screens/Garage/GarageDialogManager.h"
#include "screens/Common/MenuServices.h"
#include "screens/Leaderboard/LeaderboardDialogManager.h"
#include "screens/Quest/QuestDialogManager.h"
#include "screens/Story/StoryDialogManager.h"
#include "core/DialogParts.h"
#include "game/GameContext.h"

#include <algorithm>

using namespace engine;

namespace {

// High enough to lift the top canvas, and with it ImageInitScreen, above canvases of a lower order
// until the version answer arrives. GetAppVersionInfoResult puts the order back to 0.
constexpr int MAIN_CANVAS_SORTING_ORDER_DURING_VERSION_CHECK = 1000;

const char* const DIFFICULTY_BUTTON_NAMES[] = {"ButtonEasy", "ButtonNormal", "ButtonHard", "ButtonExpert"};
// SetCaptions indexes this table with the numeric value of a Difficulty, so the entries have to
// stay in the order of that enum.
constexpr TextManager::KEY DIFFICULTY_CAPTIONS[] = {
    TextManager::KEY::CAPTION_DIFFICULTY_EASY, TextManager::KEY::CAPTION_DIFFICULTY_NORMAL,
    TextManager::KEY::CAPTION_DIFFICULTY_HARD, TextManager::KEY::CAPTION_DIFFICULTY_EXPERT};

void SetChildText(GameObject& owner, const char* path, const std::string& value) {
    dialog_parts::Require<Text>(owner, path, "Text").text = value;
}

// A missing owner or child gives null instead of an error, which lets the layout methods pass in
// the handles of canvases that a scene may not have.
RectTransform* ChildRect(const RectTransform* owner, const char* path) {
    if (!owner) return nullptr;
    Transform* child = owner->GetTransform().Find(path);
    return child ? child->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

void MoveDown(RectTransform* rect, float dy) { SafeAreaFitter::MoveDown(rect, dy); }

// Calls SetActive only on a real change, so redrawing the same stage does not switch masks and
// locks off and on again.
void SetChildActive(GameObject& owner, const char* path, bool active) {
    GameObject& child = dialog_parts::RequireObject(owner, path);
    if (child.ActiveSelf() != active) child.SetActive(active);
}

}  // namespace

// Resolves every widget once, before Start. The other methods dereference most of these handles
// without a check, so a new widget used there has to be looked up here as well.
void TopSceneManager::Awake() {
    World& world = GetWorld();
    GameObject* top = world.Find("CanvasTop");
    PlayerInfoHeader* header = PlayerInfoHeader::Find(world);
    garageDialogManager = Handle<GarageDialogManager>(world.FindObjectOfType<GarageDialogManager>(true));
    questDialogManager = Handle<QuestDialogManager>(world.FindObjectOfType<QuestDialogManager>(true));
    // These four are required, and the scene stops here with one clear message instead of failing
    // later at a tap. The story canvas and the banner background below are optional and simply
    // leave their handles empty.
    if (!top || !header || !garageDialogManager || !questDialogManager)
        throw std::runtime_error("TopScene: the scene needs \"CanvasTop\", \"PlayerInfo\", the garage and the quest dialog");
    rectTransformCanvasTop = Handle<RectTransform>(top->GetComponent<RectTransform>());
    rectTransformCanvasPlayerInfo = Handle<RectTransform>(header->GetComponent<RectTransform>());
    playerInfo = Handle<PlayerInfoHeader>(header);
    if (StoryDialogManager* story = world.FindObjectOfType<StoryDialogManager>(true))
        if (Transform* canvas = story->GetTransform().Find(StoryDialogManager::PATH_CANVAS))
            rectTransformCanvasOpening = Handle<RectTransform>(canvas->GetGameObject().GetComponent<RectTransform>());
    imageInitScreen = Handle<Image>(&dialog_parts::Require<Image>(*top, "ImageInitScreen", "Image"));
    if (GameObject* bannerBackground = world.Find(PATH_CANVAS_BANNER_BG, true))
        rectTransformCanvasBannerBG = Handle<RectTransform>(bannerBackground->GetComponent<RectTransform>());

    textStageTitle = Handle<Text>(&dialog_parts::Require<Text>(*top, "ImageBG/TextStageTitle", "Text"));
    textWeightClass = Handle<Text>(&dialog_parts::Require<Text>(*top, "ImageBG/ImageStageFrame/TextWeightClass", "Text"));
    textBestGoalTime = Handle<Text>(&dialog_parts::Require<Text>(*top, "ImageBG/ImageStageFrame/TextBestGoalTime", "Text"));
    imageEnemy = Handle<Image>(&dialog_parts::Require<Image>(*top, "ImageBG/ImageStageFrame/ImageEnemy", "Image"));
    // The digit in the object name becomes the array index, and StageInfoToScreen later indexes
    // the medals by Difficulty and the stars and conditions by StageProgressType. Renumbering
    // objects in the scene would therefore show a result under the wrong heading: ImageMedal2
    // belongs to the difficulty whose value is 2.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        imageMedal[i] = Handle<Image>(&dialog_parts::Require<Image>(*top, "ImageBG/ImageMedal" + n, "Image"));
        imageStar[i] = Handle<Image>(&dialog_parts::Require<Image>(*top, "ImageBG/ImageStar" + n, "Image"));
        textCondition[i] = Handle<Text>(&dialog_parts::Require<Text>(*top, "ImageBG/TextCondition" + n, "Text"));
    }
    buttonPrevStage = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonPrevStage", "Button"));
    buttonNextStage = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonNextStage", "Button"));
    buttonStartRace = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonStartRace", "Button"));
    buttonEasy = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonEasy", "Button"));
    buttonNormal = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonNormal", "Button"));
    buttonHard = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonHard", "Button"));
    buttonExpert = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonExpert", "Button"));
    buttonGarage = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonGarage", "Button"));
    buttonQuest = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonQuest", "Button"));
    buttonConfig = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonConfig", "Button"));
    buttonLeaderboard = Handle<Button>(&dialog_parts::Require<Button>(*top, "ImageBG/ButtonLeaderboard", "Button"));
}

// The order matters. AdjustNotch has to move the header before FitMenuAboveBanner measures it, and
// the dialogs are closed before the story or a message can open, so that the closing cannot hit
// something just shown. Layout, wiring and captions come before the game-data test because the
// options button must work even when that test fails.
void TopSceneManager::Start() {
    menu::ShowBanner(GetWorld());
    ShowBannerBackground();
    AdjustNotch();
    FitMenuAboveBanner();
    WireButtons();
    SetCaptions();
    CloseAllDialogs();
    if (!menu::HasGame(GetWorld())) {
        engine::Log::Error("menu", "the game's data is missing (the boot failed or did not run); the menu stays empty");
        DisableButtonsThatNeedTheGame();
        return;
    }
    StageInfoToScreen();
    RefreshQuestBadge();
    imageInitScreen->GetGameObject().SetActive(true);

    ConfigManager& config = menu::Config(GetWorld());
    if (config.IsSetupGameConfig) {
        // ShowTutorial turns this mode on and nothing else here turns it off, so a normal start of
        // the menu clears it before the player can pick a race.
        menu::Tutorial(GetWorld()).IsTutorialMode = false;
        menu::PlayMusic(GetWorld(), BGMType::Top);
        if (Canvas* canvas = MainCanvas()) canvas->sortingOrder = MAIN_CANVAS_SORTING_ORDER_DURING_VERSION_CHECK;
        // The answer comes back through a callback, possibly after the player has left the scene.
        // The handle is then empty and the answer is dropped.
        Handle<TopSceneManager> self(this);
        menu::RequestAppVersionInfo(*this, [self](int currentVersion, int minVersion, const std::string& error) {
            if (self) self->GetAppVersionInfoResult(currentVersion, minVersion, error);
        });
    } else {
        // The flag is saved before the story starts: a game killed during the story or the
        // tutorial comes back to the normal menu and never offers the tutorial again.
        imageInitScreen->GetGameObject().SetActive(false);
        config.IsSetupGameConfig = true;
        config.SaveConfig();
        Handle<TopSceneManager> self(this);
        // The tutorial race hangs on the story's close action, so it starts after the last page as
        // well as after a skip.
        menu::ShowOpeningStory(GetWorld(), [self] {
            if (self) self->ShowTutorial();
        });
    }
}

// Captions need only the text tables, while the stage panel also reads the game's data. After a
// failed boot the captions still change language and the panel is left alone.
void TopSceneManager::OnLanguageChanged() {
    if (!buttonConfig) return;  // not awake yet: Start sets the captions
    SetCaptions();
    if (menu::HasGame(GetWorld())) StageInfoToScreen();
}

// Rewrites the whole stage panel from the last selected stage. It keeps no state of its own, so
// whatever changes the stage, the difficulty or the language just calls it again afterwards.
void TopSceneManager::StageInfoToScreen() {
    StageInfoListManager& stages = menu::Stages(GetWorld());
    const int i = stages.GetLastSelectStageIndex();
    StageInfo& stage = stages.GetLastSelectStageInfo();
    const int last = static_cast<int>(stages.StageInfoList.size()) - 1;
    // The arrows disappear at the ends of the list. With three stages, last is 2: index 0 shows
    // only the next arrow, index 1 both, index 2 only the previous one. A single stage shows
    // neither.
    buttonPrevStage->GetGameObject().SetActive(i > 0);
    buttonNextStage->GetGameObject().SetActive(i < last);
    textStageTitle->text = stage.GetStageTitle();

    const bool playable = stages.CanPlayStage(i);
    if (playable) {
        imageEnemy->SetSprite(stage.GetPathStageImage());
        // The lookup can return null for a vehicle ID that is not in the opponents' list; the
        // weight class is then left blank.
        const VehicleInfo* opponent = menu::Opponents(GetWorld()).GetVehicleInfo(stage.VehicleID);
        textWeightClass->text = opponent ? opponent->WeightClassName() : std::string();
    } else {
        imageEnemy->SetSprite(CO::FILE_PATH_LOCK_STAGE);
        textWeightClass->text = std::string(CO::LOCK_STAGE_VEHICLE_WEIGHT_CLASS_NAME);
    }
    // Only the stage lock decides this. Stamina is compared at the tap instead, so a player who is
    // short of it gets a message rather than a dead button.
    buttonStartRace->interactable = playable;
    SetChildText(buttonStartRace->GetGameObject(), "ImageRaceCostArea/TextCost",
                 MarroUtil::MultiplyMarkWithCommma(stage.NeedStaminaCount));

    const StageProgress& record = stage.GetSelectStageProgress();
    textBestGoalTime->text = MarroUtil::ReplaceMark(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_BEST_RECORD),
                                                    CO::MSG_REPLACE_KEY_NUMBER,
                                                    MarroUtil::ConvertSecToRaceTimeFormat(record.BestGoalTime));
    // All the difficulties' medals are shown side by side, whichever one is selected, while the
    // best time above and the stars below come from the single progress record fetched for the
    // selection.
    for (Difficulty d : ALL_DIFFICULTIES) imageMedal[static_cast<int>(d)]->SetSprite(stage.GetPathMedalImage(d));
    for (StageProgressType goal : ALL_STAGE_PROGRESS_TYPES) {
        const int t = static_cast<int>(goal);
        imageStar[t]->SetSprite(record.GetPathStarImage(goal));
        textCondition[t]->text = record.GetProgressTitle(goal);
    }
    UpdateDifficultyButtonState(stage.LastSelectDifficulty);
}

void TopSceneManager::DisableButtonsThatNeedTheGame() {
    // Stages, races, the garage and the quests all read the catalogues the boot could not
    // load; the boot's error box has told the player why. The options only need the
    // configuration, which the boot always makes, and stay open.
    for (Button* button : {buttonPrevStage.Get(), buttonNextStage.Get(), buttonStartRace.Get(), buttonEasy.Get(),
                           buttonNormal.Get(), buttonHard.Get(), buttonExpert.Get(), buttonGarage.Get(), buttonQuest.Get(),
                           buttonLeaderboard.Get()})
        button->interactable = false;
}

// Runs at Start and again when the quest dialog closes, since rewards may have been collected
// there. At a count of 0 the badge is hidden rather than showing a zero.
void TopSceneManager::RefreshQuestBadge() {
    const int count = menu::Stages(GetWorld()).GetCanReceiveRewardItemCount();
    GameObject& badge = dialog_parts::RequireObject(buttonQuest->GetGameObject(), "ImageBadge");
    SetChildText(badge, "Text", std::to_string(count));
    badge.SetActive(count > 0);
}

// The mask marks what is not selected and the lock what is not open, independently of each other.
// With NORMAL selected and HARD still closed, Easy gets only the mask, Normal neither, and Hard
// both the mask and the lock and no taps.
void TopSceneManager::UpdateDifficultyButtonState(Difficulty difficulty) {
    const StageInfo& stage = GetSelectStageInfo();
    for (Difficulty d : ALL_DIFFICULTIES) {
        Button* button = DifficultyButton(d);
        GameObject& object = button->GetGameObject();
        SetChildActive(object, "ImageMask", d != difficulty);
        // Easy is open without asking the stage, so there is at least one difficulty to choose on
        // every stage.
        const bool open = d == Difficulty::EASY || stage.CanPlayDiffifulty(d);
        button->interactable = open;
        SetChildActive(object, "ImageLock", !open);
    }
}

// Returns a reference into the stage list, not a copy: the difficulty handler and the unlock
// message rely on their writes reaching the stored record.
StageInfo& TopSceneManager::GetSelectStageInfo() { return menu::Stages(GetWorld()).GetLastSelectStageInfo(); }

bool TopSceneManager::CanPlaySelectStage() {
    StageInfoListManager& stages = menu::Stages(GetWorld());
    return stages.CanPlayStage(stages.GetLastSelectStageIndex());
}

void TopSceneManager::ShowTutorial() {
    // Set before the scene change is requested, so that the mode is already on when the race scene
    // comes up.
    menu::Tutorial(GetWorld()).IsTutorialMode = true;
    menu::ChangeSceneToRace(GetWorld(), false);
}

// At most one kind of interruption is shown per return to the menu, in this order: update,
// unlocked stage, advert, then presents and the review request. Each early return keeps the later
// ones from piling on top. The screen is uncovered first, whatever the answer, because otherwise a
// failed request would leave the menu hidden.
void TopSceneManager::GetAppVersionInfoResult(int /*currentVersion*/, int minVersion, const std::string& /*errorMessage*/) {
    if (Canvas* canvas = MainCanvas()) canvas->sortingOrder = 0;
    imageInitScreen->GetGameObject().SetActive(false);
    // Only a strictly older version is stopped: with a minimum of 12, version 11 gets the update
    // dialog and version 12 goes on.
    if (MarroUtil::GetApplicationVersion() < minVersion) {
        menu::ShowVersionUpDialog(GetWorld());
        return;
    }
    if (StageProgress& record = GetSelectStageInfo().GetSelectStageProgress(); record.IsNextStageUnLock) {
        // Told once per unlock: a later race there that is lost or left keeps the flag, and
        // would otherwise take that return's advert, presents and review request again.
        record.IsNextStageUnLock = false;
        const std::string next = menu::Stages(GetWorld()).GetNextStageTitleOfLastSelectedStage();
        // The title can be empty, when there is no next stage to name. The flag is cleared all the
        // same, and no message appears.
        if (!next.empty())
            menu::ShowMessageBox(GetWorld(), MarroUtil::ReplaceMark(TextManager::Get(TextManager::KEY::MSG_TEMPLATE_UNLOCK),
                                                        CO::MSG_REPLACE_KEY_STRING, next));
        return;
    }
    // A true result means that an advert took this return, so presents and the review request wait
    // for another one.
    if (menu::InterstitialAdShow(GetWorld())) return;
    menu::CheckPresentAndShowPresentItemDialog(GetWorld());
    if (menu::IsComeBackFromWinRace(GetWorld())) menu::RequestStoreReview(GetWorld());
}

// Clamps the step to the list, so a tap at either end selects the same stage again: from index 0,
// PREVIOUS gives max(-1, 0) = 0. The arrows are normally hidden there, and the clamp keeps the
// index valid without depending on that.
void TopSceneManager::OnClickButtonChangeStage(Button& button, MoveDirection direction) {
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(button.GetGameObject(), {}, 0.0f);
    MarroEffect::ScaleUp(imageEnemy->GetGameObject(), MarroEffect::OBJECT_SCALE_UP_DOWN_SEC, {});
    StageInfoListManager& stages = menu::Stages(GetWorld());
    const int i = stages.GetLastSelectStageIndex();
    const int last = static_cast<int>(stages.StageInfoList.size()) - 1;
    int next = i;
    switch (direction) {
        case MoveDirection::PREVIOUS: next = std::max(i - 1, 0); break;
        case MoveDirection::NEXT: next = std::min(i + 1, last); break;
        default: throw InvalidMoveDirection();
    }
    stages.SelectStage(next);
    StageInfoToScreen();
}

void TopSceneManager::OnClickButtonDifficulty(Button& button, Difficulty difficulty) {
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(button.GetGameObject(), {}, 0.0f);
    StageInfo& stage = GetSelectStageInfo();
    // The choice is stored with the stage, so each stage remembers its own difficulty. It has to
    // be written before the redraw, which reads it back.
    stage.LastSelectDifficulty = difficulty;
    stage.SaveStageInfo();
    StageInfoToScreen();
}

void TopSceneManager::OnClickButtonStartRace() {
    // Race! races the player's own best run as the ghost (a board's ghost is raced from the board).
    GameContext::Of(GetWorld()).RaceGhostFrom({});
    StartRaceInTheGarage();
}

// Shared by the race button and the leaderboard's ghost race, which differ only in the ghost set
// beforehand. Exactly enough stamina is enough: a stage that needs 3 opens the garage at 3 and
// shows the message at 2. Nothing is deducted here.
void TopSceneManager::StartRaceInTheGarage() {
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(buttonStartRace->GetGameObject(), {}, 0.0f);
    if (playerInfo->Wallet().Stamina >= GetSelectStageInfo().NeedStaminaCount)
        garageDialogManager->ShowDialog(GarageDialogMode::SELECT_RACE_VEHICLE);
    else
        menu::ShowMessageBox(GetWorld(), TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GASOLINE));
}

void TopSceneManager::OnClickButtonGarage() {
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(buttonGarage->GetGameObject(), {}, 0.0f);
    garageDialogManager->ShowDialog(GarageDialogMode::MAINTENANCE);
}

void TopSceneManager::OnClickButtonQuest() {
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(buttonQuest->GetGameObject(), {}, 0.0f);
    Handle<TopSceneManager> self(this);
    // Assigned before the dialog opens, and anew at each tap, so the badge is recounted after
    // every visit.
    questDialogManager->closeDialogAction = [self] {
        if (self) self->RefreshQuestBadge();
    };
    questDialogManager->ShowDialog();
}

void TopSceneManager::OnClickButtonLeaderboard() {
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(buttonLeaderboard->GetGameObject(), {}, 0.0f);
    if (LeaderboardDialogManager* boards = GetWorld().FindObjectOfType<LeaderboardDialogManager>(true)) {
        // "Race this ghost": the downloaded run races beside the player, the race picked as Race! does.
        Handle<TopSceneManager> self(this);
        // The run file has to be handed over before the garage opens. The stage and difficulty
        // raced are those selected at that moment, read by StartRaceInTheGarage as for a normal
        // race.
        boards->raceGhostAction = [self](const std::filesystem::path& runFile) {
            if (!self) return;
            GameContext::Of(self->GetWorld()).RaceGhostFrom(runFile);
            self->StartRaceInTheGarage();
        };
    }
    menu::ShowLeaderboardDialog(GetWorld());
}

void TopSceneManager::OnClickButtonConfig() {
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(buttonConfig->GetGameObject(), {}, 0.0f);
    menu::ShowOptionDialog(GetWorld());
}

// Meant to run once per scene, as Start does: listeners are added and not replaced, so a second
// call would make each tap act twice. The buttons are captured as handles, not pointers, so a
// listener does nothing once its objects are gone.
void TopSceneManager::WireButtons() {
    Handle<TopSceneManager> self(this);
    Handle<Button> prev = buttonPrevStage, next = buttonNextStage;
    prev->onClick.AddListener([self, prev] {
        if (self && prev) self->OnClickButtonChangeStage(*prev, MoveDirection::PREVIOUS);
    });
    next->onClick.AddListener([self, next] {
        if (self && next) self->OnClickButtonChangeStage(*next, MoveDirection::NEXT);
    });
    buttonStartRace->onClick.AddListener([self] {
        if (self) self->OnClickButtonStartRace();
    });
    for (Difficulty d : ALL_DIFFICULTIES) {
        Handle<Button> button(DifficultyButton(d));
        button->onClick.AddListener([self, button, d] {
            if (self && button) self->OnClickButtonDifficulty(*button, d);
        });
    }
    buttonGarage->onClick.AddListener([self] {
        if (self) self->OnClickButtonGarage();
    });
    buttonQuest->onClick.AddListener([self] {
        if (self) self->OnClickButtonQuest();
    });
    buttonConfig->onClick.AddListener([self] {
        if (self) self->OnClickButtonConfig();
    });
    buttonLeaderboard->onClick.AddListener([self] {
        if (self) self->OnClickButtonLeaderboard();
    });
    MarroEffect::FadeLoop(prev->GetGameObject(), MarroEffect::FADE_LOOP_MIN_ALPHA, MarroEffect::OBJECT_FADE_LOOP_SEC);
    MarroEffect::FadeLoop(next->GetGameObject(), MarroEffect::FADE_LOOP_MIN_ALPHA, MarroEffect::OBJECT_FADE_LOOP_SEC);
}

// Sets only the texts that depend on nothing but the language. Stage title, condition texts and
// best time are built in StageInfoToScreen, which is why a language change needs both.
void TopSceneManager::SetCaptions() {
    for (Difficulty d : ALL_DIFFICULTIES) {
        const std::string caption = TextManager::Get(DIFFICULTY_CAPTIONS[static_cast<int>(d)]);
        SetChildText(imageMedal[static_cast<int>(d)]->GetGameObject(), "Text", caption);
        SetChildText(DifficultyButton(d)->GetGameObject(), "Text", caption);
    }
    SetChildText(buttonStartRace->GetGameObject(), "TextTitle", TextManager::Get(TextManager::KEY::CAPTION_RACE_BUTTLE));
    SetChildText(buttonGarage->GetGameObject(), "Text", TextManager::Get(TextManager::KEY::CAPTION_GARAGE));
    SetChildText(buttonQuest->GetGameObject(), "Text", TextManager::Get(TextManager::KEY::CAPTION_QUEST));
    SetChildText(buttonConfig->GetGameObject(), "Text", TextManager::Get(TextManager::KEY::CAPTION_OPTION));
    SetChildText(buttonLeaderboard->GetGameObject(), "Text", TextManager::Get(TextManager::KEY::CAPTION_LEADERBOARD));
}

void TopSceneManager::CloseAllDialogs() {
    garageDialogManager->CloseDialog(false);
    questDialogManager->CloseDialog(false);
    menu::CloseOtherDialogs(GetWorld());
}

void TopSceneManager::ShowBannerBackground() {
    // The strip the banner sits on, as tall as the banner: while the banner loads, or when none
    // comes, the player sees an empty slot in the menu's colours rather than the bare screen.
    if (!rectTransformCanvasBannerBG) return;
    if (RectTransform* strip = ChildRect(rectTransformCanvasBannerBG.Get(), "ImageBG")) strip->sizeDelta.y = BannerHeightInCanvasUnits();
    rectTransformCanvasBannerBG->GetGameObject().SetActive(true);
}

// Converts the banner's pixels into the units the layout uses: 150 pixels at 0.5 units per pixel
// are 75 units. The strip and the menu fitting both take their height from here, so they agree on
// where the banner ends.
float TopSceneManager::BannerHeightInCanvasUnits() const {
    return menu::BannerHeight(GetWorld()) * SafeAreaFitter::CanvasUnitsPerPixel(rectTransformCanvasTop.Get());
}

// The moves are relative to the current position, so running this twice would shift everything
// twice.
void TopSceneManager::AdjustNotch() {
    if (!SafeAreaFitter::HasCovers()) return;
    const SafeAreaFitter::Insets insets = SafeAreaFitter::CanvasInsets(rectTransformCanvasTop.Get());
    // The wallet header, a strip along the top, comes down below the notch whole. The menu
    // itself keeps clear of both covers in FitMenuAboveBanner: its widgets are laid out from
    // its top-left corner for the whole canvas, so moving its edges alone would leave the
    // bottom row under the cover.
    MoveDown(ChildRect(rectTransformCanvasPlayerInfo.Get(), "ImageBG"), insets.top);
    // The story's pages come down below the notch, and its skip button leaves the cover of
    // the edge it sits at; the banner's strip goes up above the home indicator.
    MoveDown(ChildRect(rectTransformCanvasOpening.Get(), "ImageBG/Contents"), insets.top);
    if (RectTransform* skip = ChildRect(rectTransformCanvasOpening.Get(), "ImageBG/ButtonSkip")) {
        // Canvas y grows downwards, so a centre beyond half the height means the lower half. On a
        // canvas 1000 high, a button centred at 940 moves up by the bottom inset and one at 60
        // moves down by the top inset. The height comes from the top canvas, so the story canvas
        // has to use the same scale.
        const bool nearBottom = skip->CanvasRect().Center().y > rectTransformCanvasTop->Size().y * 0.5f;
        MoveDown(skip, nearBottom ? -insets.bottom : insets.top);
    }
    MoveDown(ChildRect(rectTransformCanvasBannerBG.Get(), "ImageBG"), -insets.bottom);
}

void TopSceneManager::FitMenuAboveBanner() {
    // The menu was laid out for the whole screen, its top band under the wallet header. With a
    // banner along the bottom, and on a notched screen between the notch and the home
    // indicator, the part below the header shrinks evenly into the room left under the header,
    // so that no button sits under the header, the advertisement or a cover.
    RectTransform* menuBackground = ChildRect(rectTransformCanvasTop.Get(), "ImageBG");
    if (!menuBackground) return;
    const SafeAreaFitter::Insets insets = SafeAreaFitter::CanvasInsets(rectTransformCanvasTop.Get());
    const float height = rectTransformCanvasTop->Size().y;
    const float bottomReserved = insets.bottom + BannerHeightInCanvasUnits();
    // With nothing to keep clear of, the menu stays exactly as it was laid out.
    if (insets.top <= 0.0f && bottomReserved <= 0.0f) return;
    const RectTransform* header = ChildRect(rectTransformCanvasPlayerInfo.Get(), "ImageBG");
    // Measured after AdjustNotch, so it already includes the notch. Without a header the notch
    // alone is the limit, and headerBand becomes 0.
    const float headerBottom = header ? header->CanvasRect().y + header->CanvasRect().h : insets.top;
    const float headerBand = std::clamp(headerBottom - insets.top, 0.0f, height);  // the header's own height
    const float room = height - bottomReserved - headerBottom;
    // Leaves the layout alone when no room remains, and keeps the division below from reaching
    // zero or a negative divisor.
    if (room <= 0.0f || headerBand >= height) return;
    // Example: height 1000, header 100, no notch, 90 reserved below. Room is 1000 - 90 - 100 =
    // 810, and the part below the header is 900, so the scale is 0.9. The cap at 1 means the menu
    // is never enlarged.
    const float scale = std::min(1.0f, room / (height - headerBand));
    // Scaling works around the pivot, so it goes to the middle of the top edge first: the menu
    // then shrinks upwards and evenly from both sides, and the shift below can be worked out from
    // the top edge alone.
    menuBackground->SetPivotKeepingRect({0.5f, 0.0f});
    // Lines up the menu's own header band, now scaled, with the real header's lower edge. In the
    // example the shift is 100 - 90 = 10, so the band ends at 10 + 90 = 100 and the menu at 10 +
    // 900 = 910, just where the reserved 90 begin.
    MoveDown(menuBackground, headerBottom - headerBand * scale);
    menuBackground->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

Button* TopSceneManager::DifficultyButton(Difficulty difficulty) const {
    switch (difficulty) {
        case Difficulty::EASY: return buttonEasy.Get();
        case Difficulty::NORMAL: return buttonNormal.Get();
        case Difficulty::HARD: return buttonHard.Get();
        case Difficulty::EXPERT: return buttonExpert.Get();
    }
    // Reached only by a value outside the enum, such as a bad cast. Callers dereference the result
    // at once, so it throws instead of returning null.
    throw std::invalid_argument("Invalid Difficulty");
}

// Null when the canvas handle is empty or the object carries no Canvas, so callers test the result
// before changing the sorting order.
Canvas* TopSceneManager::MainCanvas() const {
    return rectTransformCanvasTop ? rectTransformCanvasTop->GetComponent<Canvas>() : nullptr;
}
