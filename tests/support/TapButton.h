#pragma once
// A finger on a race screen's button for one frame, then lifted, as a player taps it: the
// press and release go through the frontend's input path at the button's centre.

#include "engine/frontend/Frontend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "race/SceneLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace testing_support {

inline void TapButton(engine::World& world, engine::Frontend& frontend, std::string_view name,
                      const std::function<void()>& frame) {
    engine::GameObject* button = FindAnywhere(world, name);
    ASSERT_NE(button, nullptr) << name;
    const engine::RectF r = button->GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::Vector2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    frontend.Inject(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerDown, at));
    frame();
    frontend.Inject(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerUp, at));
    frame();
}

}  // namespace testing_support
