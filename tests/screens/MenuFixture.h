#pragma once
// The menu scene booted headless for screen tests: its own empty save store, the chosen
// display language, every component registered, the game's root and the top scene loaded on
// a manual clock, and helpers to press widgets by path, run game time and read the screen.
// A test that wants a save other than a fresh one writes it before Boot().
#include "support/HeadlessScreen.h"
#include "support/ScopedSaveStore.h"

#include "engine/render/PixelBuffer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "core/TextManager.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
class Text;
}

class GameManager;
class PlayerInfo;
class StageInfoListManager;
class TopSceneManager;
class VehicleInfoListManager;

namespace testing_support {

class MenuFixture : public ::testing::Test {
protected:
    // Boots the game (its root, catalogues and configuration) with the language given. A save
    // that has been set up before goes straight to the normal menu; a fresh one plays the story.
    void Boot(TextManager::LANGUAGE language = TextManager::LANGUAGE::ENGLISH);
    // Marks the save as set up before, so the menu starts without the story.
    void SetUpBefore();
    // Loads the top scene and runs `seconds` of frames.
    void OpenMenu(float seconds = 0.5f);
    // Runs frames until the menu's version check has answered (the web client gets no
    // answer from the test's closed port; that takes a few real milliseconds).
    void WaitForVersionCheck();
    // Boot, set up before, menu: the usual start of a menu test.
    void StartMenu(TextManager::LANGUAGE language = TextManager::LANGUAGE::ENGLISH) {
        Boot(language);
        SetUpBefore();
        OpenMenu();
        WaitForVersionCheck();
    }
    // Runs frames of 1/60 s for this much game time.
    void Run(float seconds);

    engine::World& World() { return screen.GetWorld(); }
    // A widget by "Root/child/path"; fails the test when it is missing.
    engine::GameObject& Object(const std::string& path);
    bool Exists(const std::string& path);
    bool IsShown(const std::string& path);
    // Presses a button the way a click does (nothing when it is not interactable).
    void Press(const std::string& path);
    bool IsInteractable(const std::string& path);
    std::string TextOf(const std::string& path);
    // The text of the newest open message box, empty when none is open.
    std::string MessageBoxText();
    void CloseMessageBox();
    engine::PixelBuffer Screenshot(const std::string& fileName);

    GameManager& Game() { return *game; }
    PlayerInfo& Wallet();
    TopSceneManager& Top();
    // The stage catalogue, the player's vehicles, the configuration of the booted game.
    StageInfoListManager& Stages();
    VehicleInfoListManager& Vehicles();

    ScopedSaveStore save;
    HeadlessScreen screen;
    GameManager* game = nullptr;
    int raceSceneLoads = 0;  // the race scene stands in as an empty scene that counts its loads
};

}  // namespace testing_support
