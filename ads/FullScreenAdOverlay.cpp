/*
 * Show creates the overlay and sets its format and length before Build makes the widgets. From
 * then on Update advances the elapsed time and Refresh derives everything visible from it: the
 * countdown, the close button, the progress bar and the car's position. Close ends this once and
 * reports whether the time had run out.
 */
#include "ads/FullScreenAdOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilding.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::GameObject;

constexpr float SCREEN_WIDTH = 1280.0f;
constexpr float SCREEN_HEIGHT = 720.0f;
constexpr float CAR_WIDTH = 400.0f;
constexpr float CAR_HEIGHT = 225.0f;
constexpr float CAR_Y = 405.0f;  // wheels on the road, below the skyline
constexpr float PROGRESS_WIDTH = 1000.0f;
const engine::Color ACCENT(0.96f, 0.42f, 0.13f, 1.0f);  // the game's warning orange

// Adds a picture that ignores clicks, leaving them to the background behind it.
engine::Image& Picture(GameObject& o, const char* sprite) {
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.raycastTarget = false;
    return image;
}

}  // namespace

FullScreenAdOverlay& FullScreenAdOverlay::Show(engine::World& world, ads_sdk::AdFormat format, Finished finished) {
    GameObject& root = world.CreateGameObject(OBJECT_NAME);
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    world.DontDestroyOnLoad(root);
    FullScreenAdOverlay& overlay = root.AddComponent<FullScreenAdOverlay>();
    // These fields must be set before Build, which reads the format to choose its widgets and ends
    // in a Refresh that divides by the length.
    overlay.rewardedVideo = format == ads_sdk::AdFormat::RewardedVideo;
    overlay.length = overlay.rewardedVideo ? REWARD_VIDEO_SEC : INTERSTITIAL_SEC;
    overlay.finished = std::move(finished);
    overlay.Build();
    return overlay;
}

void FullScreenAdOverlay::Build() {
    engine::World& world = GetWorld();
    // The dimmer: it takes every click and stops the dialog keys, so the game under it is
    // out of reach while the advertisement is up.
    GameObject& background = engine::CreateWidget(world, "ImageBG", GetGameObject(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    background.AddComponent<engine::Image>().color = engine::Color(0.02f, 0.02f, 0.03f, 1.0f);

    GameObject& scenery = engine::CreateWidget(world, "ImageScenery", background, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    Picture(scenery, "Images/UI/Top/background").color = engine::Color(0.55f, 0.55f, 0.6f, 1.0f);

    GameObject& title = engine::CreateWidget(world, "TextTitle", background, 0, 70, SCREEN_WIDTH, 130);
    engine::CreateFillingLabel(world, title, "DEADSHIFT", 110).color = ACCENT;

    GameObject& carObject = engine::CreateWidget(world, "ImageCar", background, (SCREEN_WIDTH - CAR_WIDTH) / 2, CAR_Y, CAR_WIDTH, CAR_HEIGHT);
    Picture(carObject, "Images/Vehicles/Vehicle_Supercar").preserveAspect = true;
    car = engine::Handle<engine::RectTransform>(carObject.GetComponent<engine::RectTransform>());

    // The advertisement's own marks: the "AD" badge, the countdown and the close button.
    GameObject& badge = engine::CreateWidget(world, "ImageBadge", background, 24, 24, 72, 40);
    badge.AddComponent<engine::Image>().color = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);
    engine::CreateFillingLabel(world, badge, "AD", 24).color = engine::Color(0.1f, 0.1f, 0.1f, 1.0f);

    GameObject& countdownCircle = engine::CreateWidget(world, "ImageCountdown", background, SCREEN_WIDTH - 200, 24, 72, 72);
    auto& circle = countdownCircle.AddComponent<engine::Image>();
    circle.color = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    circle.raycastTarget = false;
    countdown = engine::Handle<engine::Text>(&engine::CreateFillingLabel(world, countdownCircle, "", 34, "TextCountdown"));
    // The circle covers 1080 to 1152 across and the close button 1176 to 1256, so the two can be
    // seen together during a rewarded video.
    countdownBadge = engine::Handle<GameObject>(&countdownCircle);

    GameObject& close = engine::CreateWidget(world, "ButtonClose", background, SCREEN_WIDTH - 104, 24, 80, 72);
    auto& closeImage = close.AddComponent<engine::Image>();
    closeImage.SetSprite("Images/UI/Common/button_red");
    closeImage.type = engine::Image::Type::Sliced;
    closeImage.sliceBorder = 36;
    closeImage.sliceScale = 0.75f;
    // The button is a descendant of this object and goes with it, so the captured this serves for
    // as long as the button exists.
    close.AddComponent<engine::Button>().onClick.AddListener([this] { Close(); });
    engine::CreateFillingLabel(world, close, "X", 34);
    closeButton = engine::Handle<GameObject>(&close);

    // For an interstitial the progress handle stays empty and Refresh skips the bar.
    if (rewardedVideo) {
        GameObject& track = engine::CreateWidget(world, "ImageProgressTrack", background, (SCREEN_WIDTH - PROGRESS_WIDTH) / 2, 672,
                                   PROGRESS_WIDTH, 18);
        auto& trackImage = track.AddComponent<engine::Image>();
        trackImage.color = engine::Color(1.0f, 1.0f, 1.0f, 0.25f);
        trackImage.raycastTarget = false;
        // The bar has the track's full width from the start; its fill amount decides how much of
        // it is drawn.
        GameObject& bar = engine::CreateWidget(world, "ImageProgress", track, 0, 0, PROGRESS_WIDTH, 18);
        auto& barImage = bar.AddComponent<engine::Image>();
        barImage.color = ACCENT;
        barImage.type = engine::Image::Type::Filled;
        barImage.fillMethod = engine::Image::FillMethod::Horizontal;
        barImage.fillAmount = 0.0f;
        barImage.raycastTarget = false;
        progress = engine::Handle<engine::Image>(&barImage);

        // The gold the video earns, under the title and clear of the car.
        GameObject& gold = engine::CreateWidget(world, "ImageGold", background, (SCREEN_WIDTH - 96) / 2, 215, 96, 72);
        Picture(gold, "Images/UI/icon_gold").preserveAspect = true;
    }
    // Sets the state for zero elapsed time, so an interstitial does not open with its close button
    // showing and an empty countdown.
    Refresh();
}

void FullScreenAdOverlay::Update() {
    if (closed) return;
    // Unscaled time keeps the advertisement running while the game's time is slowed or stopped.
    // Capping at the length lets the elapsed time land exactly on it, which HasPlayedToEnd and a
    // full bar depend on.
    elapsed = std::min(length, elapsed + GetWorld().GetClock().UnscaledDeltaTime());
    Refresh();
}

void FullScreenAdOverlay::Refresh() {
    const float left = std::max(0.0f, length - elapsed);
    // Rounded up, so 4.2 s left reads 5 and the number reaches 0 only at the end, when the badge
    // is hidden.
    if (engine::Text* text = countdown.Get()) text->text = std::to_string(static_cast<int>(std::ceil(left)));
    if (GameObject* badge = countdownBadge.Get()) badge->SetActive(left > 0.0f);
    // The interstitial may be left once its seconds are up; the video at any moment.
    if (GameObject* button = closeButton.Get()) button->SetActive(rewardedVideo || left <= 0.0f);
    if (engine::Image* bar = progress.Get()) bar->fillAmount = elapsed / length;
    if (engine::RectTransform* rt = car.Get()) {
        // The car drives in from the left and brakes to a stop in the middle.
        const float t = std::min(1.0f, elapsed / std::max(0.1f, length * 0.6f));
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        const float from = -CAR_WIDTH, to = (SCREEN_WIDTH - CAR_WIDTH) / 2;
        rt->SetAnchoredPosition({from + (to - from) * eased, CAR_Y});
    }
}

void FullScreenAdOverlay::Close() {
    // A second press has no effect, so the owner is told once.
    if (closed) return;
    closed = true;
    GetWorld().Destroy(GetGameObject());
    // The callback is moved to a local and run from there. A video closed after 6 of its 8 s
    // passes false; an interstitial passes true, as its button appears only at the end.
    if (Finished done = std::move(finished)) done(HasPlayedToEnd());
}
