/*
 * Animates dialogs, buttons, texts, images and the camera with tweens taken from the animated
 * object's own world. An effect sets its starting pose at once, then leaves the rest to tweens,
 * sequences or delayed calls, which run the caller's afterAction where one is given. Those
 * callbacks fire later, when objects may be gone, so they reach them through handles tested before
 * use. Reduced motion drops the loops, flashes and bounces but keeps the waits and afterAction.
 * While a dialog opens, its scroll position is held through a ScrollTarget kept with the world.
 */
#include "presentation/MarroEffect.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/util/GameRandom.h"
#include "core/ConfigManager.h"
#include "core/MarroUtil.h"

#include <cmath>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// The tweens of the world the animated object lives in.
TweenManager& Tweens(GameObject& object) { return object.GetWorld().Tweens(); }

void SetAlpha(Graphic& g, float a) { g.color.a = a; }

std::shared_ptr<ValueTween<float>> Fade(Graphic& g, float to, float sec) {
    // The graphic can be destroyed while the tween runs, so both callbacks go through a handle: a
    // read then gives a clear colour and a write is dropped.
    Handle<Graphic> h(&g);
    auto t = Tweens(g.GetGameObject()).AlphaTo([h] { return h ? h->color : Color::Clear(); },
                              [h](const Color& c) { if (h) h->color = c; }, to, sec);
    t->SetLink(g);
    return t;
}

std::shared_ptr<ValueTween<Vector3>> ScaleTo(GameObject& o, float to, float sec) {
    return Tweens(o).Scale(o.GetTransform(), {to, to, to}, sec);
}

void Run(const MarroEffect::Action& action) {
    // Callers may leave the action empty, and calling an empty std::function would throw.
    if (action) action();
}

// The text and image of a text-or-image effect, or the effect's error.
std::pair<Text*, Image*> TextOrImage(GameObject& o, const char* effect) {
    Text* text = o.GetComponent<Text>();
    Image* image = o.GetComponent<Image>();
    // Past this check at most one of the two pointers is null. The loops over both skip a null
    // one, and ScaleUpFadeOut relies on it when it takes the image untested.
    if (!text && !image) throw std::invalid_argument(std::string(effect) + " is Text or Image Only");
    return {text, image};
}

}  // namespace

// Opens the panel from scale 0 and holds its scroll view at scrollPos until afterActionWaitSec has
// passed. The delayed call then lifts the hold, restores the content's place if asked to, and runs
// afterAction.
void MarroEffect::ShowDialog(GameObject& dialogCanvas, GameObject& imageDialog, GameObject* backGroundImage,
                             float scrollPos, bool fixScrollContentPos, Action afterAction, float afterActionWaitSec) {
    ScrollRect* scroll = imageDialog.GetComponentInChildren<ScrollRect>(true);
    Handle<RectTransform> content;
    Vector2 contentPosition, contentSize;
    World& world = dialogCanvas.GetWorld();
    if (scroll) {
        // Filled before the listener is added, because OnScrollViewValueChange reads the target to
        // know what to hold and where.
        ScrollTarget& target = ScrollTargetOf(world);
        target.targetScrollRect = scroll;
        target.targetScrollPos = scrollPos;
        // Drops the listener of an earlier opening whose wait has not ended, so they do not pile
        // up. Listeners added elsewhere to this scroll view go too, here and again after the wait.
        scroll->onValueChanged.RemoveAllListeners();
        scroll->onValueChanged.AddListener([&world](Vector2 value) { OnScrollViewValueChange(world, value); });
        if (fixScrollContentPos && scroll->content) {
            content = scroll->content;
            contentPosition = content->AnchoredPosition();
            contentSize = content->sizeDelta;
        }
    }
    if (backGroundImage) {
        if (Image* bg = backGroundImage->GetComponent<Image>()) {
            // Starts from clear, because CloseDialog leaves the background at WINDOW_BG_ALPHA and
            // a fade to that same value would show no change.
            SetAlpha(*bg, 0.0f);
            Fade(*bg, WINDOW_BG_ALPHA, Motion(dialogCanvas.GetWorld(), WINDOW_POPUP_SEC));
        }
    }
    // Set before the canvas is activated, otherwise the panel could appear at full size for a
    // moment.
    imageDialog.GetTransform().SetLocalScale(Vector3::Zero());
    ScaleTo(imageDialog, 1.0f, Motion(dialogCanvas.GetWorld(), WINDOW_POPUP_SEC))->SetEase(Ease::OutCubic);
    dialogCanvas.SetActive(true);

    Handle<ScrollRect> scrollHandle(scroll);
    // The handle alone cannot tell a scroll view destroyed during the wait from one that never
    // existed. With this flag the shared target is cleared in the first case and left alone in the
    // second.
    const bool hadScroll = scroll != nullptr;
    Tweens(dialogCanvas)
        .DelayedCall(
            afterActionWaitSec,
            [&world, scrollHandle, hadScroll, fixScrollContentPos, content, contentPosition, contentSize, afterAction] {
                if (hadScroll) {
                    if (ScrollRect* s = scrollHandle.Get()) s->onValueChanged.RemoveAllListeners();
                    if (fixScrollContentPos) {
                        if (RectTransform* c = content.Get()) {
                            c->SetAnchoredPosition(contentPosition);
                            c->sizeDelta = contentSize;
                        }
                    }
                    ScrollTargetOf(world).targetScrollRect = nullptr;
                }
                Run(afterAction);
            },
            true)
        ->SetLink(dialogCanvas);
}

// Shrinks the panel and fades the background, then hides the canvas and puts both back to their
// open look, ready for the next showing.
void MarroEffect::CloseDialog(GameObject& dialogCanvas, GameObject& imageDialog, GameObject* backGroundImage,
                              Action afterAction, float afterActionWaitSec) {
    Handle<Image> bg(backGroundImage ? backGroundImage->GetComponent<Image>() : nullptr);
    if (bg) Fade(*bg, 0.0f, Motion(dialogCanvas.GetWorld(), WINDOW_POPUP_SEC));
    Handle<GameObject> canvas(&dialogCanvas), panel(&imageDialog);
    auto scale = ScaleTo(imageDialog, 0.0f, Motion(dialogCanvas.GetWorld(), WINDOW_POPUP_SEC));
    scale->SetEase(Ease::OutCubic);
    scale->OnComplete([canvas, panel, bg] {
        // Hidden first, so that the restored background and panel are not seen for a moment.
        if (canvas) canvas->SetActive(false);
        if (bg) SetAlpha(*bg, WINDOW_BG_ALPHA);
        if (panel) panel->GetTransform().SetLocalScale(Vector3::One());
    });
    // Counted from now and not tied to the shrinking: a wait shorter than the animation runs
    // afterAction while the dialog is still visible.
    Tweens(dialogCanvas).DelayedCall(afterActionWaitSec, [afterAction] { Run(afterAction); }, true)->SetLink(dialogCanvas);
}

void MarroEffect::ClickButton(GameObject& object, Action afterAction, float afterActionWaitSec) {
    // Leaves out the bounce but keeps the same wait, so afterAction comes equally late with either
    // setting.
    if (IsReducedMotion(object.GetWorld())) {
        Tweens(object).DelayedCall(afterActionWaitSec, [afterAction] { Run(afterAction); }, true)->SetLink(object);
        return;
    }
    auto bounce = ScaleTo(object, BUTTON_CLICK_SCALE_UP_SIZE, BUTTON_CLICK_SCALE_UP_SEC / 2);
    bounce->SetEase(Ease::InCirc);
    // Two loops, up and back, of half the time each: the whole bounce lasts
    // BUTTON_CLICK_SCALE_UP_SEC and ends at the scale it began with.
    bounce->SetLoops(2, LoopType::Yoyo);
    // The wait starts now, not after the bounce.
    Tweens(object).DelayedCall(afterActionWaitSec, [afterAction] { Run(afterAction); }, true)->SetLink(object);
}

void MarroEffect::BoundLoop(GameObject& object, float height, float halfCycleSec) {
    if (IsReducedMotion(object.GetWorld())) return;  // it stays where it is
    // "Up" on the canvas is towards -y.
    auto move = Tweens(object).LocalMove(object.GetTransform(), {0.0f, -height, 0.0f}, halfCycleSec);
    // Makes the target an offset from where the object stands. Without it the object would travel
    // to (0, -height) in its parent's space.
    move->SetRelative();
    move->SetEase(Ease::OutQuad);
    // -1 repeats without end, and Yoyo plays every second loop backwards: a halfCycleSec of 0.5
    // gives one full up and down per second.
    move->SetLoops(-1, LoopType::Yoyo);
    move->SetUpdate(true);
}

void MarroEffect::FadeLoop(GameObject& object, float minAlpha, float halfCycleSec) {
    if (IsReducedMotion(object.GetWorld())) return;  // it stays lit
    auto [text, image] = TextOrImage(object, "FadeLoop");
    // An object with both a text and an image gets one tween for each, swinging side by side
    // between its present alpha and minAlpha.
    for (Graphic* g : {static_cast<Graphic*>(text), static_cast<Graphic*>(image)}) {
        if (!g) continue;
        auto fade = Fade(*g, minAlpha, halfCycleSec);
        fade->SetEase(Ease::OutQuad);
        fade->SetLoops(-1, LoopType::Yoyo);
        fade->SetUpdate(true);
    }
}

void MarroEffect::Flashing(GameObject& object, float flashInterval, float flashSec, Action afterAction,
                           float afterActionWaitSec) {
    auto [text, image] = TextOrImage(object, "Flashing");
    // Counts the flashes, rounding a started interval up: 1 s at 0.3 s gives ceil(3.33) = 4. The
    // small subtraction stops float error from adding one, so 3.00001 still gives 3. An interval
    // of 0 or less gives none and avoids the division.
    int n = flashInterval > 0.0f ? static_cast<int>(std::ceil(flashSec / flashInterval - 1e-4f)) : 0;
    object.SetActive(true);
    auto sequence = Tweens(object).NewSequence();
    sequence->SetLink(object);
    if (IsReducedMotion(object.GetWorld())) n = 0;  // shown steadily for as long as it would have flashed
    if (IsReducedMotion(object.GetWorld())) sequence->AppendInterval(flashSec);
    for (Graphic* g : {static_cast<Graphic*>(text), static_cast<Graphic*>(image)}) {
        if (!g || IsReducedMotion(object.GetWorld())) continue;
        SetAlpha(*g, 0.0f);
        auto flash = Fade(*g, 1.0f, flashInterval / 2);
        flash->SetEase(Ease::Linear);
        // One flash is two loops, up and back, of half an interval each: 4 flashes at 0.3 s are 8
        // loops of 0.15 s, 1.2 s in all.
        flash->SetLoops(2 * n, LoopType::Yoyo);
        sequence->Append(flash);
    }
    Handle<GameObject> target(&object);
    // Comes before the last wait, so afterAction runs afterActionWaitSec after the object has
    // vanished.
    sequence->AppendCallback([target] { if (target) target->SetActive(false); });
    sequence->AppendInterval(afterActionWaitSec);
    sequence->AppendCallback([afterAction] { Run(afterAction); });
}

void MarroEffect::FadeIn(GameObject& object, float fadeSec, Action afterAction, float afterActionWaitSec) {
    auto [text, image] = TextOrImage(object, "FadeIn");
    object.SetActive(true);
    auto sequence = Tweens(object).NewSequence();
    sequence->SetLink(object);
    for (Graphic* g : {static_cast<Graphic*>(text), static_cast<Graphic*>(image)}) {
        if (!g) continue;
        // Cleared now and not when the sequence reaches the fade, as the object is already active
        // and would show fully lit until then.
        SetAlpha(*g, 0.0f);
        sequence->Append(Fade(*g, 1.0f, Motion(object.GetWorld(), fadeSec)));
    }
    sequence->AppendInterval(afterActionWaitSec);
    sequence->AppendCallback([afterAction] { Run(afterAction); });
}

void MarroEffect::ScaleUp(GameObject& object, float sec, Action afterAction) {
    // Zero before activation, so the object does not appear at its old size before it grows.
    object.GetTransform().SetLocalScale(Vector3::Zero());
    object.SetActive(true);
    auto scale = ScaleTo(object, 1.0f, Motion(object.GetWorld(), sec));
    scale->SetEase(Ease::OutExpo);
    scale->SetUpdate(true);
    scale->OnComplete([afterAction] { Run(afterAction); });
}

void MarroEffect::ScaleDown(GameObject& object, float sec, Action afterAction) {
    Handle<GameObject> target(&object);
    auto scale = ScaleTo(object, 0.0f, Motion(object.GetWorld(), sec));
    scale->SetEase(Ease::OutExpo);
    scale->OnComplete([target, afterAction] {
        // Switched off before its scale returns to 1, so it does not pop back into view and is
        // whole when activated again. afterAction stands outside the test and runs even if the
        // object is gone.
        if (target) {
            target->SetActive(false);
            target->GetTransform().SetLocalScale(Vector3::One());
        }
        Run(afterAction);
    });
}

void MarroEffect::ScaleUpFadeOut(GameObject& object, float scaleUpSec, float waitSec, float fadeOutSec) {
    auto [text, image] = TextOrImage(object, "ScaleUpFadeOut");
    // Only one graphic fades: the text when there is one, otherwise the image.
    Graphic* faded = text ? static_cast<Graphic*>(text) : image;
    // Reduced motion: the judgement is shown at its final size at once, without its zoom.
    object.GetTransform().SetLocalScale(IsReducedMotion(object.GetWorld()) ? Vector3::One() : Vector3::Zero());
    object.SetActive(true);
    // Shared because two callbacks work on the same copy long after this call has returned.
    auto remembered = std::make_shared<Color>(faded->color);
    Handle<GameObject> target(&object);
    Handle<Graphic> graphic(faded);
    auto sequence = Tweens(object).NewSequence();
    sequence->SetLink(object);
    sequence->Append(ScaleTo(object, 1.0f, Motion(object.GetWorld(), scaleUpSec)));
    // Reduced motion adds the zoom's time to the wait: with a scaleUpSec of 0.2 and a waitSec of
    // 0.5 it pauses for 0.7 s.
    sequence->AppendInterval(IsReducedMotion(object.GetWorld()) ? scaleUpSec + waitSec : waitSec);
    // Reads the colour again just before the fade, so a change made while the judgement was
    // showing is the one restored.
    sequence->AppendCallback([graphic, remembered] { if (graphic) *remembered = graphic->color; });
    sequence->Append(Fade(*faded, 0.0f, Motion(object.GetWorld(), fadeOutSec)));
    sequence->AppendCallback([target, graphic, remembered] {
        if (target) target->SetActive(false);
        // The fade leaves alpha at 0 and this effect does not set it at its start, so without the
        // restore the next judgement would be invisible.
        if (graphic) graphic->color = *remembered;
    });
}

void MarroEffect::ScaleDownFadeInOut(GameObject& object, float scaleDownSec, float waitSec, Action afterAction,
                                     float afterActionWaitSec) {
    auto [text, image] = TextOrImage(object, "ScaleDownFadeInOut");
    object.SetActive(true);
    // The object begins at OBJECT_SCALE_DOWN_INITIAL_SIZE and is brought to 1. Under reduced
    // motion it starts at 1, which leaves the first scale tween nothing to change.
    const float s = IsReducedMotion(object.GetWorld()) ? 1.0f : OBJECT_SCALE_DOWN_INITIAL_SIZE;
    object.GetTransform().SetLocalScale({s, s, s});
    auto sequence = Tweens(object).NewSequence();
    sequence->SetLink(object);
    sequence->Append(ScaleTo(object, 1.0f, Motion(object.GetWorld(), scaleDownSec)));
    for (Graphic* g : {static_cast<Graphic*>(text), static_cast<Graphic*>(image)}) {
        if (!g) continue;
        SetAlpha(*g, 0.0f);
        // Joined to the scale step appended above, so the graphics fade in while the object
        // settles to its size.
        sequence->Join(Fade(*g, 1.0f, Motion(object.GetWorld(), scaleDownSec)));
    }
    sequence->AppendInterval(IsReducedMotion(object.GetWorld()) ? waitSec + 2.0f * scaleDownSec : waitSec);
    if (!IsReducedMotion(object.GetWorld())) sequence->Append(ScaleTo(object, 0.5f, scaleDownSec));
    for (Graphic* g : {static_cast<Graphic*>(text), static_cast<Graphic*>(image)}) {
        if (g) sequence->Join(Fade(*g, 0.0f, Motion(object.GetWorld(), scaleDownSec)));
    }
    Handle<GameObject> target(&object);
    sequence->AppendCallback([target] { if (target) target->SetActive(false); });
    sequence->AppendInterval(afterActionWaitSec);
    sequence->AppendCallback([afterAction] { Run(afterAction); });
}

void MarroEffect::CoutUpDownAnimationText(Text& text, int initialValue, int finalValue, float sec) {
    Handle<Text> h(&text);
    // Each step replaces the whole text with the formatted number, so words around it belong in
    // another Text. Counting down works the same way, with finalValue below initialValue.
    Tweens(text.GetGameObject())
        .Int(initialValue, finalValue, Motion(text.GetGameObject().GetWorld(), sec), [h](int v) { if (h) h->text = MarroUtil::WithCommma(v); })
        ->SetLink(text);
}

void MarroEffect::CameraInitialMoveProcess(Transform& camera, const Vector3& startPos, const Vector3& finishPos,
                                           float sec, Action afterAction, float afterActionWaitSec) {
    // The move is given only its end and starts from wherever the camera is, so the camera has to
    // be placed first.
    camera.SetLocalPosition(startPos);
    auto sequence = Tweens(camera.GetGameObject()).NewSequence();
    sequence->SetLink(camera.GetGameObject());
    auto move = Tweens(camera.GetGameObject()).LocalMove(camera, finishPos, Motion(camera.GetGameObject().GetWorld(), sec));
    move->SetEase(Ease::OutQuad);
    sequence->Append(move);
    sequence->AppendInterval(afterActionWaitSec);
    sequence->AppendCallback([afterAction] { Run(afterAction); });
}

// Runs as a coroutine over several frames. The handles are taken by value so that they live on
// across each suspension, and they are tested again after it, since a scene change can remove the
// objects in between.
Task MarroEffect::DoShake(Handle<GameObject> targetObject, Handle<GameObject> followObject, Handle<Image> imageDamage,
                          float duration, float strength) {
    World* world = targetObject ? &targetObject->GetWorld() : imageDamage ? &imageDamage->GetWorld() : nullptr;
    if (!world || IsReducedMotion(*world)) co_return;  // no red flash and no shake
    // Started before the shake's objects are checked, so the damage flash also works alone. It
    // fades from half alpha to 0 over the duration and is then hidden.
    if (Image* damage = imageDamage.Get()) {
        SetAlpha(*damage, 0.5f);
        damage->GetGameObject().SetActive(true);
        Handle<GameObject> damageObject(&damage->GetGameObject());
        Fade(*damage, 0.0f, duration)->OnComplete([damageObject] {
            if (damageObject) damageObject->SetActive(false);
        });
    }
    if (!targetObject || !followObject) co_return;
    const Vector3 start = targetObject->GetTransform().LocalPosition();
    // The gap in z to the followed object, kept throughout so the shake does not hold the target
    // back: at -10 behind 0 the gap is -10, and once the followed object reaches 30 the target is
    // set to 20.
    const float dz = targetObject->GetTransform().Position().z - followObject->GetTransform().Position().z;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!targetObject || !followObject) co_return;
        const float followZ = followObject->GetTransform().Position().z;
        // Offsets are drawn around the starting x and y, not the last position, so the jitter
        // cannot drift: a strength of 0.2 keeps x within 0.2 of start.x.
        targetObject->GetTransform().SetLocalPosition(
            {start.x + engine::GameRandom::Range(-1.0f, 1.0f) * strength,
             start.y + engine::GameRandom::Range(-1.0f, 1.0f) * strength, followZ + dz});
        elapsed += targetObject->GetWorld().GetClock().DeltaTime();
        co_await NextFrame();
    }
    // Takes away the last random offset, which would otherwise stay, while z still follows the
    // object's present place.
    if (targetObject && followObject) {
        targetObject->GetTransform().SetLocalPosition({start.x, start.y, followObject->GetTransform().Position().z + dz});
    }
}

bool MarroEffect::IsReducedMotion(World& world) {
    const ConfigManager* config = ConfigManager::Of(world);
    // Without a configuration the animations run in full.
    return config && config->IsReducedMotion;
}

MarroEffect::ScrollTarget& MarroEffect::ScrollTargetOf(World& world) { return world.Local<ScrollTarget>(); }

// Answers a change by setting the view back to the held position, whatever the new value is; the
// one number serves both axes. Once ShowDialog's wait has cleared the target, it does nothing.
void MarroEffect::OnScrollViewValueChange(World& world, Vector2) {
    const ScrollTarget& target = ScrollTargetOf(world);
    if (ScrollRect* s = target.targetScrollRect.Get())
        s->SetNormalizedPosition({target.targetScrollPos, target.targetScrollPos});
}
