#pragma once
// The desktop's full-screen advertisement: a house advertisement for the game itself, drawn
// above everything (message boxes and the fader included). A dimmer over the whole screen
// takes every click and key, so nothing reaches the game under it.
//
// The interstitial counts down its seconds and only then offers its close button. The
// rewarded video plays for its length with the countdown and a progress bar, and may be
// closed at any moment; only a video that played to its end counts as watched, and closing it
// early gives nothing. The owner's `finished` runs once, when the player closes it.
//
// Made by the desktop advertising network's presenter (the boot installs it); it destroys
// itself when closed and survives scene loads while open.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "sdk/ads/AdNetwork.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

class FullScreenAdOverlay : public engine::Component {
public:
    using Finished = std::function<void(bool playedToEnd)>;

    static constexpr const char* OBJECT_NAME = "CanvasFullScreenAd";
    static constexpr const char* PATH_BUTTON_CLOSE = "ImageBG/ButtonClose";
    static constexpr const char* PATH_TEXT_COUNTDOWN = "ImageBG/ImageCountdown/TextCountdown";
    // Above the top scene's canvas during its version check (1000) and every dialog.
    static constexpr int SORTING_ORDER = 2000;
    static constexpr float INTERSTITIAL_SEC = 5.0f;
    static constexpr float REWARD_VIDEO_SEC = 8.0f;

    // Opens the advertisement of that format (interstitial or rewarded video).
    static FullScreenAdOverlay& Show(engine::World& world, ads_sdk::AdFormat format, Finished finished);

    void Update() override;
    bool IsRewardedVideo() const { return rewardedVideo; }
    bool HasPlayedToEnd() const { return elapsed >= length; }

private:
    void Build();
    void Refresh();
    void Close();

    bool rewardedVideo = false;
    float length = INTERSTITIAL_SEC;
    float elapsed = 0.0f;  // unscaled seconds since it opened
    bool closed = false;
    Finished finished;
    engine::Handle<engine::Text> countdown;
    engine::Handle<engine::GameObject> countdownBadge;
    engine::Handle<engine::GameObject> closeButton;
    engine::Handle<engine::Image> progress;
    engine::Handle<engine::RectTransform> car;
};
