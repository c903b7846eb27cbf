/*
 * Present keeps a single view and Build fills it with widgets. Widgets are rebuilt only when the
 * requested height differs from the one last built; hiding merely deactivates the object, so
 * showing it again at the same height reuses them.
 */
#include "ads/BannerAdView.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilding.h"

#include <string>

namespace {

using engine::GameObject;

constexpr float SCREEN_WIDTH = 1280.0f;
constexpr float SCREEN_HEIGHT = 720.0f;
const engine::Color ACCENT(0.96f, 0.42f, 0.13f, 1.0f);  // the game's warning orange

}  // namespace

void BannerAdView::Present(engine::World& world, bool shown, float heightPixels) {
    // A hidden view is inactive but must still be found here, or the next showing would create a
    // second one.
    BannerAdView* view = world.FindObjectOfType<BannerAdView>(true);
    if (!view) {
        // Hiding a banner that was never shown creates nothing.
        if (!shown) return;
        GameObject& root = world.CreateGameObject(OBJECT_NAME);
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
        world.DontDestroyOnLoad(root);
        view = &root.AddComponent<BannerAdView>();
    }
    // The built height starts at 0, so the first showing with a real height always builds.
    if (shown && heightPixels != view->builtHeightPixels) view->Build(heightPixels);
    view->GetGameObject().SetActive(shown);
}

void BannerAdView::Build(float heightPixels) {
    engine::World& world = GetWorld();
    // The strip of the former height has to go, or two would lie on top of each other.
    for (engine::Transform* child : GetGameObject().GetTransform().Children()) world.Destroy(child->GetGameObject());
    builtHeightPixels = heightPixels;

    // The strip is laid out on the 1280 x 720 canvas, which the screen scales to its pixels.
    const engine::Vector2 screen = engine::Screen::Size();
    // On a screen 1440 pixels high this is 0.5, so a banner of 100 pixels becomes 50 units. A
    // screen without height counts one to one, which avoids dividing by zero.
    const float unitsPerPixel = screen.y > 0.0f ? SCREEN_HEIGHT / screen.y : 1.0f;
    const float height = heightPixels * unitsPerPixel;
    // Like a phone's banner it keeps above the home indicator, out of the screen's bottom cover.
    const engine::RectF safe = engine::Screen::SafeArea();
    // If the safe area there ends at pixel 1400, the cover is 40 pixels or 20 units, and the
    // strip's top lies at 720 - 20 - 50 = 650.
    const float bottomCover = screen.y > 0.0f ? (screen.y - (safe.y + safe.h)) * unitsPerPixel : 0.0f;
    // The strip takes the clicks on it, so a press on the banner never reaches a button below.
    GameObject& strip = engine::CreateWidget(world, "ImageBanner", GetGameObject(), 0, SCREEN_HEIGHT - bottomCover - height,
                                             SCREEN_WIDTH, height);
    strip.AddComponent<engine::Image>().color = engine::Color(0.07f, 0.07f, 0.09f, 1.0f);
    GameObject& edge = engine::CreateWidget(world, "ImageEdge", strip, 0, 0, SCREEN_WIDTH, 3);
    auto& edgeImage = edge.AddComponent<engine::Image>();
    edgeImage.color = ACCENT;
    // The decorations ignore clicks and leave them to the strip.
    edgeImage.raycastTarget = false;

    // Leaves 8 units free above and below the pictures. A strip of 50 gives 34, so the car's 16:9
    // box is about 60 wide and the title starts near 380.
    const float inner = height - 16.0f;
    GameObject& badge = engine::CreateWidget(world, "ImageBadge", strip, 12, (height - 28) / 2, 48, 28);
    auto& badgeImage = badge.AddComponent<engine::Image>();
    badgeImage.color = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);
    badgeImage.raycastTarget = false;
    engine::CreateFillingLabel(world, badge, "AD", 18).color = engine::Color(0.1f, 0.1f, 0.1f, 1.0f);

    GameObject& car = engine::CreateWidget(world, "ImageCar", strip, 300, 8, inner * 16 / 9, inner);
    auto& carImage = car.AddComponent<engine::Image>();
    carImage.SetSprite("Images/Vehicles/Vehicle_Supercar");
    carImage.preserveAspect = true;
    carImage.raycastTarget = false;

    GameObject& title = engine::CreateWidget(world, "TextTitle", strip, 300 + inner * 16 / 9 + 20, 0, 420, height);
    engine::Text& titleText = engine::CreateFillingLabel(world, title, "DEADSHIFT", static_cast<int>(height * 0.55f));
    titleText.color = ACCENT;
    titleText.alignment = engine::Text::Horizontal::Left;

    GameObject& gold = engine::CreateWidget(world, "ImageGold", strip, SCREEN_WIDTH - 300, 8, inner, inner);
    auto& goldImage = gold.AddComponent<engine::Image>();
    goldImage.SetSprite("Images/UI/icon_gold");
    goldImage.preserveAspect = true;
    goldImage.raycastTarget = false;
}
