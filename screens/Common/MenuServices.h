#pragma once
// What the menu's screens ask of the rest of the game, in one place: the game data the root
// singleton owns (stage catalogue, player and opponent vehicles, configuration, tutorial),
// the message boxes, the change to the race scene, music and effects, and the services that
// answer the menu's start-up (version check, story, adverts, presents, review, options).
// A view of the game's context (game/GameContext.h) of the world the screens run in. The
// screens call these, and their own world's context for the root's own operations (backup
// text, restore flag, the web client), so the menu reads like its behaviour.
#include "presentation/AudioManager.h"

#include <functional>
#include <string>

namespace engine {
class Component;
class World;
}  // namespace engine
class ConfigManager;
class StageInfoListManager;
class TutorialManager;
class VehicleInfoListManager;

namespace menu {

// Each answers for the game of `world`, the world the asking screen lives in.

// Whether the game's data is there to show (the boot ran and loaded it). Screens built
// without the game around them (resource and text checks) only set their captions.
bool HasGame(engine::World& world);

StageInfoListManager& Stages(engine::World& world);
VehicleInfoListManager& PlayerVehicles(engine::World& world);
VehicleInfoListManager& Opponents(engine::World& world);
ConfigManager& Config(engine::World& world);
TutorialManager& Tutorial(engine::World& world);
// The last race shown in the result dialog was won.
bool IsComeBackFromWinRace(engine::World& world);

void ShowMessageBox(engine::World& world, const std::string& message, std::function<void()> onClose = {});
void ShowMessageBoxYesNo(engine::World& world, const std::string& message, std::function<void()> onYes,
                         std::function<void()> onNo = {});
void ChangeSceneToRace(engine::World& world, bool isUseFade);
// Shows the advertising banner (nothing while the game has no advertising wired in).
void ShowBanner(engine::World& world);
// The banner's height in canvas units, 0 without one.
float BannerHeight(engine::World& world);

// Nothing happens when the world has no audio manager.
void PlaySound(engine::World& world, SoundType type);
void PlayMusic(engine::World& world, BGMType type);

// The version check of the web service: `answer` gets (current version, minimum version,
// error text) on a later frame; a check that cannot reach the service answers with minimum
// version 0, and so does the game without its web client.
using AppVersionAnswer = std::function<void(int currentVersion, int minVersion, const std::string& errorMessage)>;
void RequestAppVersionInfo(engine::Component& owner, AppVersionAnswer answer);
// The opening story with its music; `afterClose` runs once it has been read or skipped.
void ShowOpeningStory(engine::World& world, std::function<void()> afterClose);
void ShowVersionUpDialog(engine::World& world);
// True when an interstitial advert is being shown.
bool InterstitialAdShow(engine::World& world);
void CheckPresentAndShowPresentItemDialog(engine::World& world);
void RequestStoreReview(engine::World& world);
void ShowOptionDialog(engine::World& world);
// The leaderboard of the selected stage and difficulty (nothing when the scene has none).
void ShowLeaderboardDialog(engine::World& world);
// Closes, without effects, the scene's dialogs that are not the menu's own (options, story,
// credits, presents, cloud backup, leaderboard, version-up).
void CloseOtherDialogs(engine::World& world);

}  // namespace menu
