/*
 * Boots the game headless, opens its menu and lets screen tests work it by widget path. Boot comes
 * first: it sets the `game` pointer that the message box, stage and vehicle helpers go through.
 * SetUpBefore then changes the saved configuration, which has to happen before OpenMenu loads the
 * top scene. Object() is the one lookup behind the press, text and visibility helpers, and it
 * throws when a path leads nowhere. Game time moves on when Run, WaitForVersionCheck or Screenshot
 * asks the screen for frames.
 */
#include "screens/MenuFixture.h"

#include "core/CO.h"
#include "app/AllComponents.h"
#include "screens/Registration/ScreenComponents.h"
#include "core/ConfigManager.h"
#include "game/GameManager.h"
#include "game/GameContext.h"
#include "presentation/PlayerInfoHeader.h"
#include "progression/StageInfoListManager.h"
#include "screens/TopScene/TopSceneManager.h"
#include "vehicles/VehicleInfoListManager.h"
#include "engine/ui/Text.h"

#include <chrono>

namespace testing_support {

void MenuFixture::Boot(TextManager::LANGUAGE language) {
    ASSERT_TRUE(screen.IsOpen()) << screen.OpenError();
    RegisterAllComponents();
    RegisterTopScene(World().Scenes());
    if (!World().Scenes().Contains(CO::RACE_SCENE_NAME))
        World().Scenes().Register(CO::RACE_SCENE_NAME, [this](engine::World&) { ++raceSceneLoads; });
    TextManager::ResetForTests();
    game = &GameContext::Of(World()).Boot();
    // Comes after the boot, so the language asked for by the test is the last one set.
    TextManager::Init(language);
}

void MenuFixture::SetUpBefore() {
    Game().ConfigManager->IsSetupGameConfig = true;
    Game().ConfigManager->SaveConfig();
}

void MenuFixture::OpenMenu(float seconds) {
    World().LoadSceneNow(CO::TOP_SCENE_NAME);
    Run(seconds);
}

void MenuFixture::WaitForVersionCheck() {
    // The limit is real time, not game time, because the answer arrives from outside the manual
    // clock; without it a missing answer would loop for ever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (IsShown("CanvasTop/ImageInitScreen") && std::chrono::steady_clock::now() < giveUp) screen.NextFrame();
    ASSERT_FALSE(IsShown("CanvasTop/ImageInitScreen")) << "the version check never answered";
}

PlayerInfo& MenuFixture::Wallet() { return PlayerInfoHeader::Find(World())->Wallet(); }
TopSceneManager& MenuFixture::Top() { return *World().FindObjectOfType<TopSceneManager>(); }
StageInfoListManager& MenuFixture::Stages() { return *Game().stageInfoListManager; }
VehicleInfoListManager& MenuFixture::Vehicles() { return *Game().playerVehicleInfoListManager; }

std::string MenuFixture::MessageBoxText() {
    const auto& boxes = Game().MessageBoxList().canvasList;
    // Walks from the newest box to the oldest and passes over entries whose object is gone or that
    // have no text at this path.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (engine::GameObject* box = it->Get())
            if (engine::Transform* text = box->GetTransform().Find("ImageBG/ImageDialog/Text"))
                return text->GetGameObject().GetComponent<engine::Text>()->text;
    return {};
}

void MenuFixture::CloseMessageBox() {
    const auto& boxes = Game().MessageBoxList().canvasList;
    ASSERT_FALSE(boxes.empty());
    engine::GameObject* box = boxes.back().Get();
    ASSERT_NE(box, nullptr);
    box->GetTransform().Find("ImageBG/ImageDialog/ButtonClose")->GetGameObject().GetComponent<engine::Button>()->Press();
    Run(0.5f);
}

void MenuFixture::Run(float seconds) {
    // The added half rounds to the nearest frame: 0.5 s gives 30.5, cut to 30. Without it a
    // product just under a whole number would lose a frame.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) screen.NextFrame();
}

engine::GameObject& MenuFixture::Object(const std::string& path) {
    const std::size_t slash = path.find('/');
    // Without a slash `slash` is npos, so the whole path is the root's name and the child lookup
    // below is skipped.
    const std::string root = path.substr(0, slash);
    engine::GameObject* found = nullptr;  // roots by name, hidden dialogs included
    // There is no break, so among live roots of the same name the last one wins.
    for (engine::Transform* t : World().Roots())
        if (t->GetGameObject().Name() == root && !t->GetGameObject().IsDestroyRequested()) found = &t->GetGameObject();
    if (found && slash != std::string::npos) {
        engine::Transform* child = found->GetTransform().Find(path.substr(slash + 1));
        found = child ? &child->GetGameObject() : nullptr;
    }
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
}

bool MenuFixture::Exists(const std::string& path) {
    try {
        Object(path);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// A missing path throws here instead of counting as hidden; ask Exists() first when the object may
// be gone.
bool MenuFixture::IsShown(const std::string& path) { return Object(path).ActiveInHierarchy(); }

void MenuFixture::Press(const std::string& path) {
    engine::Button* button = Object(path).GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path << " is no button";
    ASSERT_TRUE(Object(path).ActiveInHierarchy()) << path << " is not on screen";
    button->Press();
}

bool MenuFixture::IsInteractable(const std::string& path) {
    engine::Button* button = Object(path).GetComponent<engine::Button>();
    return button && button->IsInteractable();
}

std::string MenuFixture::TextOf(const std::string& path) {
    engine::Text* text = Object(path).GetComponent<engine::Text>();
    if (!text) throw std::runtime_error(path + " has no text");
    return text->text;
}

engine::PixelBuffer MenuFixture::Screenshot(const std::string& fileName) {
    // Each picture advances the game by one frame.
    engine::PixelBuffer frame = screen.NextFrame();
    frame.SavePng(fileName);
    return frame;
}

}  // namespace testing_support
