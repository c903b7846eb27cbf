/*
 * Gives the menu screens one set of free functions for reaching the game's managers, its services
 * and the dialogs of the scene. Each call looks its target up afresh from the world, so nothing is
 * cached here between scenes. Two policies run through it: what the menu cannot work without, the
 * GameManager and the data it loaded, throws when absent, while missing audio or a missing dialog
 * makes the call do nothing. Calls that carry a continuation are the exception to the quiet case:
 * when the web client or the story dialog is absent, the continuation still runs, so the start-up
 * flow does not stall.
 */
#include "screens/Common/MenuServices.h"

#include "ads/AppReviewManager.h"

#include "core/ConfigManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"
#include "game/AdvertisingClient.h"
#include "game/GameContext.h"
#include "game/GameManager.h"
#include "online/DBDataManager.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "screens/CloudBackup/CloudBackupDialogManager.h"
#include "screens/Credits/CreditDialogManager.h"
#include "screens/Leaderboard/LeaderboardDialogManager.h"
#include "screens/Option/OptionDialogManager.h"
#include "screens/Present/PresentItemDialogManager.h"
#include "screens/Story/StoryDialogManager.h"
#include "screens/VersionUp/VersionUpDialogManager.h"
#include "vehicles/VehicleInfoListManager.h"

#include <stdexcept>

namespace menu {

namespace {

// The throwing lookup behind the accessors and message boxes below; code that may run without the
// game's root should ask HasGame first.
GameManager& Game(engine::World& world) {
    GameManager* game = GameContext::Of(world).Game();
    if (!game) throw std::runtime_error("the menu needs the game's root (GameManager), which the boot makes");
    return *game;
}

// A member the boot leaves empty only after it failed (and said so in a message box).
template <typename T>
T& Loaded(const std::unique_ptr<T>& member, const char* what) {
    // The text in what completes the message, so the error names the part that failed to load.
    if (!member) throw std::runtime_error(std::string("the boot could not load ") + what);
    return *member;
}

// The answer of a version check that cannot reach the service, one frame later, so the start
// goes on when the game runs without its web client.
engine::Task AnswerAsWithoutNetwork(AppVersionAnswer answer) {
    co_await engine::NextFrame();
    answer(0, 0, std::string());
}

}  // namespace

// Answers without throwing. It tests the same five members that the accessors below dereference,
// so a true result means that none of them will throw; a new accessor through Loaded needs its
// member added here too.
bool HasGame(engine::World& world) {
    const GameManager* game = GameContext::Of(world).Game();
    return game && game->stageInfoListManager && game->playerVehicleInfoListManager &&
           game->EnemyVehicleInfoListManager && game->ConfigManager && game->TutorialManager;
}

StageInfoListManager& Stages(engine::World& world) { return Loaded(Game(world).stageInfoListManager, "the stages"); }
VehicleInfoListManager& PlayerVehicles(engine::World& world) { return Loaded(Game(world).playerVehicleInfoListManager, "the player's vehicles"); }
VehicleInfoListManager& Opponents(engine::World& world) { return Loaded(Game(world).EnemyVehicleInfoListManager, "the opponents"); }
ConfigManager& Config(engine::World& world) { return Loaded(Game(world).ConfigManager, "the configuration"); }
TutorialManager& Tutorial(engine::World& world) { return Loaded(Game(world).TutorialManager, "the tutorial"); }
// Only reads the flag; it is not reset here, so repeated calls give the same answer until
// something else changes it.
bool IsComeBackFromWinRace(engine::World& world) { return Game(world).IsComeBackFromWinRace; }

// Throws like the accessors when there is no GameManager, in which case onClose is never called.
void ShowMessageBox(engine::World& world, const std::string& message, std::function<void()> onClose) {
    Game(world).ShowMessageBox(message, std::move(onClose));
}

void ShowMessageBoxYesNo(engine::World& world, const std::string& message, std::function<void()> onYes,
                         std::function<void()> onNo) {
    Game(world).ShowMessageBoxYesNo(message, std::move(onYes), std::move(onNo));
}

void ChangeSceneToRace(engine::World& world, bool isUseFade) { Game(world).ChangeSceneToRace(isUseFade); }

// The advertising client is reached through the context and not through the GameManager, so these
// calls do not need the game's root.
void ShowBanner(engine::World& world) { GameContext::Of(world).Advertising().BannerVisible(true); }
float BannerHeight(engine::World& world) { return GameContext::Of(world).Advertising().GetBannerHeight(); }

// Audio may be absent, and then the sound is dropped without a warning.
void PlaySound(engine::World& world, SoundType type) {
    if (AudioManager* audio = GameContext::Of(world).Audio()) audio->PlaySound(type);
}

void PlayMusic(engine::World& world, BGMType type) {
    if (AudioManager* audio = GameContext::Of(world).Audio()) audio->PlayBGM(type);
}

// The caller gets its answer on either path: from the web client when there is one, otherwise from
// a task on owner. The fallback waits a frame, so the answer never arrives inside this call and
// the caller can finish its own set-up first.
void RequestAppVersionInfo(engine::Component& owner, AppVersionAnswer answer) {
    if (DBDataManager* web = GameContext::Of(owner.GetWorld()).Web()) {
        web->GetAppVersionInfo(std::move(answer));
        return;
    }
    // The task belongs to owner, the component that asked, because these free functions have
    // nothing of their own to run it on.
    owner.StartTask(AnswerAsWithoutNetwork(std::move(answer)));
}

void ShowOpeningStory(engine::World& world, std::function<void()> afterClose) {
    StoryDialogManager* story = world.FindObjectOfType<StoryDialogManager>(true);
    if (!story) {
        engine::Log::Warning("menu", "the scene has no story dialog; the opening story is left out");
        // The continuation leads on to what follows the story, so it runs at once when there is no
        // story to wait for.
        if (afterClose) afterClose();
        return;
    }
    // The story keeps its canvas when it ends: the tutorial race loads over it.
    story->ShowDialog(BGMType::Opening, false, std::move(afterClose));
}

void ShowVersionUpDialog(engine::World& world) {
    if (VersionUpDialogManager* dialog = world.FindObjectOfType<VersionUpDialogManager>(true)) dialog->ShowDialog();
}
bool InterstitialAdShow(engine::World& world) { return GameContext::Of(world).Advertising().InterstitialAdShow(); }
void CheckPresentAndShowPresentItemDialog(engine::World& world) {
    // The dialog decides for itself whether there is a present to show; this only passes the
    // request on.
    if (PresentItemDialogManager* presents = world.FindObjectOfType<PresentItemDialogManager>(true))
        presents->CheckPresentAndShowPresentItemDialog();
}
void RequestStoreReview(engine::World& world) {
    if (AppReviewManager* review = world.FindObjectOfType<AppReviewManager>()) review->RequestAppReview();
}
void ShowLeaderboardDialog(engine::World& world) {
    if (LeaderboardDialogManager* boards = world.FindObjectOfType<LeaderboardDialogManager>(true)) boards->ShowDialog();
}
void ShowOptionDialog(engine::World& world) {
    if (OptionDialogManager* options = world.FindObjectOfType<OptionDialogManager>(true)) options->ShowDialog();
}

// Each dialog is looked up on its own, so a scene carrying only some of them is fine, and so is
// calling this when none is open.
void CloseOtherDialogs(engine::World& world) {
    if (OptionDialogManager* options = world.FindObjectOfType<OptionDialogManager>(true)) options->CloseDialog(false);
    if (CreditDialogManager* credits = world.FindObjectOfType<CreditDialogManager>(true)) credits->CloseDialog(false);
    if (VersionUpDialogManager* versionUp = world.FindObjectOfType<VersionUpDialogManager>(true)) versionUp->CloseDialog();
    if (CloudBackupDialogManager* backup = world.FindObjectOfType<CloudBackupDialogManager>(true)) backup->CloseDialog(false);
    if (LeaderboardDialogManager* boards = world.FindObjectOfType<LeaderboardDialogManager>(true)) boards->CloseDialog(false);
    if (PresentItemDialogManager* presents = world.FindObjectOfType<PresentItemDialogManager>(true))
        presents->CloseDialog(false);
    // The story's canvas is hidden directly and CloseDialog is not used: that would run the
    // pending close action, which moves on to the next scene, and it leaves the canvas up when the
    // story was opened with isClose false.
    if (StoryDialogManager* story = world.FindObjectOfType<StoryDialogManager>(true)) {
        // Looked up by path rather than through the dialog's own link, which is empty until the
        // story has been initialised.
        if (engine::Transform* canvas = story->GetTransform().Find(StoryDialogManager::PATH_CANVAS))
            canvas->GetGameObject().SetActive(false);
    }
}

}  // namespace menu
