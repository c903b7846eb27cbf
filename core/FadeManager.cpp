#include "core/FadeManager.h"

#include "core/FadeDebugOverlay.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"

#include <algorithm>
#include <exception>

namespace {

// t / interval clamped to 0-1; a zero interval counts as already complete (no 0/0).
float Progress(float t, float interval) { return interval > 0.0f ? std::clamp(t / interval, 0.0f, 1.0f) : 1.0f; }

}  // namespace

void FadeManager::Update() {
    // A copy that is about to destroy itself never shows an overlay of its own.
    if (Instance() != this) return;
    FadeDebugOverlay* overlay = debugOverlay.Get();
    if (DebugMode && overlay == nullptr) {
        debugOverlay = engine::Handle<FadeDebugOverlay>(&FadeDebugOverlay::Create(*this));
    } else if (!DebugMode && overlay != nullptr) {
        GetWorld().Destroy(overlay->GetGameObject());
        debugOverlay.Reset();
    }
}

void FadeManager::ReadFields(engine::FieldReader& fields) {
    fields.Read("fadeColor", fadeColor);
    fields.Read("DebugMode", DebugMode);
}

void FadeManager::LoadScene(std::string scene, float interval) {
    if (isFading) {
        if (!leavingFor.empty() && scene == leavingFor) {
            waiting.reset();  // the change under way is the one asked for last
            return;
        }
        engine::Log::Info("fade", "a scene change is under way; \"" + scene + "\" follows it");
        waiting = Request{std::move(scene), interval};
        return;
    }
    StartTask(TransScene(std::move(scene), interval), "TransScene");
}

void FadeManager::LoadOrStay(const std::string& scene) {
    try {
        GetWorld().LoadScene(scene);
    } catch (const std::exception& e) {
        // An unknown scene name: stay in this scene (and fade back in) rather than stay black.
        engine::Log::Error("fade", e.what());
    }
}

engine::Task FadeManager::TransScene(std::string scene, float interval) {
    isFading = true;
    for (;;) {
        leavingFor = scene;
        float t = 0.0f;
        while (t <= interval) {
            fadeAlpha = Progress(t, interval);
            t += GetWorld().GetClock().DeltaTime();
            co_await engine::NextFrame();
        }
        leavingFor.clear();
        LoadOrStay(scene);
        t = 0.0f;
        while (t <= interval) {
            fadeAlpha = 1.0f - Progress(t, interval);
            t += GetWorld().GetClock().DeltaTime();
            co_await engine::NextFrame();
        }
        if (!waiting) break;
        Request next = std::move(*waiting);
        waiting.reset();
        if (next.interval <= 0.0f) {
            // A change asked for without a fade: it loads now, on the bright screen.
            fadeAlpha = 0.0f;
            isFading = false;
            LoadOrStay(next.scene);
            co_return;
        }
        scene = std::move(next.scene);
        interval = next.interval;
    }
    isFading = false;
}
