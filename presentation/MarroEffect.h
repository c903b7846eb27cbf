#pragma once
// The game's UI animations, all static and fire-and-forget: the pop-up and close of every
// dialog, the bounce of a pressed button, endless bounces and fades that draw the eye,
// flashing, scale-in and scale-out, a counting number, the race camera's fly-in and the
// screen shake. Each effect starts its tweens on the tween manager of the world its object
// lives in and returns; an after action runs when its sequence ends (or after its wait). Every tween is
// linked to the object it animates: destroy the object and its remaining steps, after
// actions included, never run. Effects do not cancel one another.
//
// The text-or-image effects need a Text or an Image on the object; without either they
// throw std::invalid_argument ("ScaleUpFadeOut is Text or Image Only", ...) and start
// nothing, so the caller's chain stops there.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"

#include <functional>

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
class World;
}  // namespace engine

class MarroEffect {
public:
    using Action = std::function<void()>;

    static constexpr float WINDOW_POPUP_SEC = 0.2f;
    static constexpr float WINDOW_BG_ALPHA = 0.8f;
    static constexpr float BUTTON_CLICK_SCALE_UP_SIZE = 1.2f;
    static constexpr float BUTTON_CLICK_SCALE_UP_SEC = 0.2f;
    static constexpr float OBJECT_BOUND_HEIGHT = 10.0f;  // canvas units
    static constexpr float OBJECT_BOUND_SEC = 0.3f;
    static constexpr float FADE_LOOP_MIN_ALPHA = 0.3f;
    static constexpr float OBJECT_FADE_LOOP_SEC = 0.7f;
    static constexpr float OBJECT_FLASH_INTERAL = 0.5f;
    static constexpr float OBJECT_FLASH_SEC = 3.0f;
    static constexpr float OBJECT_FADE_IN_SEC = 0.5f;
    static constexpr float OBJECT_FADE_IN_WAIT_SEC = 0.0f;
    static constexpr float OBJECT_SCALE_UP_DOWN_SEC = 0.2f;
    static constexpr float OBJECT_SCALE_DOWN_INITIAL_SIZE = 1.5f;
    static constexpr float OBJECT_SCALE_DOWN_SEC = 0.2f;
    static constexpr float OBJECT_SCALE_DOWN_WAIT_TIME = 2.0f;
    static constexpr float OBJECT_SHAKE_SEC = 0.5f;
    static constexpr float OBJECT_SHAKE_STRENGTH = 0.2f;  // world units
    static constexpr float COUNT_UP_DOWN_SEC = 0.7f;
    static constexpr float CAMERA_INITIAL_MOVE_SEC = 5.0f;
    static constexpr float CAMERA_INITIAL_MOVE_AFTER_ACTION_WAIT_SEC = 0.0f;

    // Reduced motion (the options' setting in the world's configuration, ConfigManager::Of): no
    // bounces, loops, flashes or shakes, and every transition (pop-ups, zooms, fades, counters,
    // the race's camera run) is at its final state at once; the waits before an after-action stay
    // as they are, so what follows an effect happens when it would have. Off without a
    // configuration.
    static bool IsReducedMotion(engine::World& world);

    static void ShowDialog(engine::GameObject& dialogCanvas, engine::GameObject& imageDialog,
                           engine::GameObject* backGroundImage, float scrollPos, bool fixScrollContentPos,
                           Action afterAction, float afterActionWaitSec);
    static void CloseDialog(engine::GameObject& dialogCanvas, engine::GameObject& imageDialog,
                            engine::GameObject* backGroundImage, Action afterAction, float afterActionWaitSec);
    static void ClickButton(engine::GameObject& object, Action afterAction, float afterActionWaitSec);
    static void BoundLoop(engine::GameObject& object, float height, float halfCycleSec);
    static void FadeLoop(engine::GameObject& object, float minAlpha, float halfCycleSec);
    static void Flashing(engine::GameObject& object, float flashInterval, float flashSec, Action afterAction,
                         float afterActionWaitSec);
    static void FadeIn(engine::GameObject& object, float fadeSec, Action afterAction, float afterActionWaitSec);
    static void ScaleUp(engine::GameObject& object, float sec, Action afterAction);
    static void ScaleDown(engine::GameObject& object, float sec, Action afterAction);
    static void ScaleUpFadeOut(engine::GameObject& object, float scaleUpSec, float waitSec, float fadeOutSec);
    static void ScaleDownFadeInOut(engine::GameObject& object, float scaleDownSec, float waitSec, Action afterAction,
                                   float afterActionWaitSec);
    static void CoutUpDownAnimationText(engine::Text& text, int initialValue, int finalValue, float sec);
    static void CameraInitialMoveProcess(engine::Transform& camera, const engine::Vector3& startPos,
                                         const engine::Vector3& finishPos, float sec, Action afterAction,
                                         float afterActionWaitSec);
    // A waiting task: start it on a component (StartTask(MarroEffect::DoShake(...))).
    static engine::Task DoShake(engine::Handle<engine::GameObject> targetObject,
                                engine::Handle<engine::GameObject> followObject, engine::Handle<engine::Image> imageDamage,
                                float duration, float strength);
    // The scroll view of a world's dialog now popping up (empty when none) and its position:
    // one is tracked at a time in each world.
    struct ScrollTarget {
        engine::Handle<engine::ScrollRect> targetScrollRect;
        float targetScrollPos = 0.0f;
    };
    static ScrollTarget& ScrollTargetOf(engine::World& world);
    // ShowDialog's listener: holds the world's target at its position while the panel grows.
    static void OnScrollViewValueChange(engine::World& world, engine::Vector2 scrollValue);

    // A transition's length in `world`: none with reduced motion.
    static float Motion(engine::World& world, float seconds) { return IsReducedMotion(world) ? 0.0f : seconds; }
};
