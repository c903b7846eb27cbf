/*
 * Builds the rating card out of widgets on an object of its own and ends it in one place. Show
 * creates the object, stores the callback and has Build add the widgets; the five stars and the
 * "Not now" button all lead to Close, which destroys the object and runs the callback. Which star
 * was pressed is not passed on.
 */
#include "sdk/review/ReviewCard.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilding.h"

#include <string>

namespace review_sdk {

using engine::GameObject;

ReviewCard& ReviewCard::Show(engine::World& world, const ReviewCardTexts& texts, std::function<void()> closed) {
    GameObject& root = world.CreateGameObject(OBJECT_NAME);
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    world.DontDestroyOnLoad(root);
    ReviewCard& card = root.AddComponent<ReviewCard>();
    card.closed = std::move(closed);
    card.Build(texts);
    return card;
}

namespace {

// A label that shrinks to fit its box when a language's text runs longer than the English.
engine::Text& FittingLabel(engine::World& world, GameObject& parent, const std::string& text, int fontSize) {
    engine::Text& label = engine::CreateFillingLabel(world, parent, text, fontSize);
    label.bestFit = true;
    label.minFontSize = 14;
    return label;
}

}  // namespace

void ReviewCard::Build(const ReviewCardTexts& texts) {
    engine::World& world = GetWorld();
    GameObject& dimmer = engine::CreateWidget(world, "ImageBG", GetGameObject(), 0, 0, 1280, 720);
    dimmer.AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.6f);

    // Centred in the 1280 x 720 dimmer: 390 + 500 + 390 across and 210 + 300 + 210 down.
    GameObject& panel = engine::CreateWidget(world, "ImageCard", dimmer, 390, 210, 500, 300);
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.color = engine::Color(0.97f, 0.97f, 0.98f, 1.0f);

    GameObject& title = engine::CreateWidget(world, "TextTitle", panel, 20, 28, 460, 44);
    FittingLabel(world, title, texts.title, 32).color = engine::Color(0.12f, 0.12f, 0.14f, 1.0f);
    GameObject& line = engine::CreateWidget(world, "TextLine", panel, 20, 80, 460, 30);
    FittingLabel(world, line, texts.line, 22).color = engine::Color(0.35f, 0.35f, 0.4f, 1.0f);

    // The stars are 70 wide and start 80 apart, at 55, 135, 215, 295 and 375. The last ends at
    // 445, which leaves the same 55 free on the right of the 500-wide panel.
    for (int i = 0; i < 5; ++i) {
        GameObject& star = engine::CreateWidget(world, "ButtonStar" + std::to_string(i + 1), panel, 55.0f + i * 80.0f, 128, 70, 70);
        star.AddComponent<engine::Image>().SetSprite("Images/UI/icon_star_on");
        star.AddComponent<engine::Button>().onClick.AddListener([this] { Close(); });
    }
    GameObject& later = engine::CreateWidget(world, "ButtonNotNow", panel, 170, 222, 160, 56);
    later.AddComponent<engine::Image>().color = engine::Color(0.85f, 0.86f, 0.9f, 1.0f);
    later.AddComponent<engine::Button>().onClick.AddListener([this] { Close(); });
    FittingLabel(world, later, texts.notNow, 24).color = engine::Color(0.2f, 0.3f, 0.7f, 1.0f);
}

// A second press finds isClosed set and does nothing. The callback is moved to a local first, so
// running it after Destroy touches no member of the card.
void ReviewCard::Close() {
    if (isClosed) return;
    isClosed = true;
    auto done = std::move(closed);
    GetWorld().Destroy(GetGameObject());
    if (done) done();
}

}  // namespace review_sdk
