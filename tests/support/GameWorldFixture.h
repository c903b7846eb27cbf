#pragma once
// A world on the manual clock with its own empty save store, ready for the game's boot: the
// widget and core components registered, a fresh game context with no web service or
// advertising wired in (a test chooses them on Context() before Boot()), and helpers
// that press a button or read a text by child path the way a player's finger would.

#include "app/AllComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/GameContext.h"
#include "core/TextManager.h"
#include "support/SavedWorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class GameWorldFixture : public SavedWorldFixture {
protected:
    static void SetUpTestSuite() {
        RegisterAllComponents();
    }
    void SetUp() override { TextManager::ResetForTests(); }

    // The world's game context: choose its services before Boot().
    GameContext& Context() { return GameContext::Of(world); }
    GameManager& Boot() { return Context().Boot(); }

    static engine::GameObject& At(engine::GameObject& root, const std::string& path) {
        engine::Transform* found = root.GetTransform().Find(path);
        if (!found) throw std::runtime_error("no object " + root.Name() + "/" + path);
        return found->GetGameObject();
    }
    static void Press(engine::GameObject& root, const std::string& path) {
        engine::Button* button = At(root, path).GetComponent<engine::Button>();
        if (!button) throw std::runtime_error(path + " is no button");
        button->Press();
    }
    static std::string TextOf(engine::GameObject& root, const std::string& path) {
        engine::Text* text = At(root, path).GetComponent<engine::Text>();
        if (!text) throw std::runtime_error(path + " has no text");
        return text->text;
    }
};

}  // namespace testing_support
