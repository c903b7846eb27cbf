/*
 * Builds a debug box with one button per registered scene and keeps it in step with the active
 * scene. Create puts the canvas and the component on a child of the fader's object, then runs
 * Build, which reads the scene names once, makes the widgets and ends with a first Refresh. From
 * then on Update calls Refresh, which touches the widgets only when the active scene's name has
 * changed. A click goes back to the fader's LoadScene. Widgets and fader are held as handles that
 * are tested before use.
 */
#include "core/FadeDebugOverlay.h"

#include "core/FadeManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilding.h"
#include "core/CO.h"

#include <algorithm>

namespace {

using engine::GameObject;

// Box layout, canvas units from the box's top-left corner.
constexpr float BOX_X = 10.0f;
constexpr float BOX_Y = 10.0f;
constexpr float BOX_WIDTH = 340.0f;
constexpr float PADDING = 10.0f;
constexpr float LINE_HEIGHT = 30.0f;
constexpr float BUTTON_HEIGHT = 40.0f;
constexpr float BUTTON_GAP = 6.0f;
constexpr int FONT_SIZE = 20;

// Adds one text row to the box, with y as its top edge and a width of 340 - 20 = 320 units. With
// wrapping off, a long scene name stays on its single row.
engine::Text& Label(engine::World& world, const char* name, GameObject& parent, float y, std::string text,
                    bool bold = false) {
    GameObject& o = engine::CreateWidget(world, name, parent, PADDING, y, BOX_WIDTH - 2 * PADDING, LINE_HEIGHT);
    auto& label = o.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = FONT_SIZE;
    label.bold = bold;
    label.alignment = engine::Text::Horizontal::Left;
    label.wrap = false;
    return label;
}

}  // namespace

// Build comes last because it hangs its widgets on this object and reaches the world through the
// finished component.
FadeDebugOverlay& FadeDebugOverlay::Create(FadeManager& fader) {
    GameObject& object = fader.GetWorld().CreateGameObject(OBJECT_NAME, &fader.GetGameObject().GetTransform());
    object.AddComponent<engine::RectTransform>().Stretch();
    object.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
    FadeDebugOverlay& overlay = object.AddComponent<FadeDebugOverlay>();
    overlay.Build(fader);
    return overlay;
}

void FadeDebugOverlay::Update() { Refresh(); }

void FadeDebugOverlay::Build(FadeManager& owner) {
    fader = engine::Handle<FadeManager>(&owner);
    engine::World& world = GetWorld();
    // The list is fixed: the scenes registered when the overlay is made (at start-up the game
    // has registered all of them).
    sceneNames = world.Scenes().Names();

    // The box starts with height 0; the Refresh that ends Build gives it its real height.
    GameObject& boxObject = engine::CreateWidget(world, "ImageBox", GetGameObject(), BOX_X, BOX_Y, BOX_WIDTH, 0);
    auto& background = boxObject.AddComponent<engine::Image>();
    background.color = engine::Color(0.0f, 0.0f, 0.0f, 0.65f);
    background.raycastTarget = false;  // only the buttons take the pointer; the screen below stays usable
    box = engine::Handle<GameObject>(&boxObject);

    Label(world, "TextTitle", boxObject, PADDING, TITLE, true);
    // The scene name and the not-found text share the row at y = 10 + 30 = 40, so Refresh must
    // keep just one of them active.
    sceneName = engine::Handle<engine::Text>(&Label(world, "TextSceneName", boxObject, PADDING + LINE_HEIGHT, {}));
    notFound = engine::Handle<GameObject>(
        &Label(world, "TextSceneNotFound", boxObject, PADDING + LINE_HEIGHT, SCENE_NOT_FOUND).GetGameObject());

    // The first button starts at 10 + 60 + 6 = 76 and each next one 46 lower, so the third is at
    // 168. The height in Refresh counts the same rows and gaps; change both together.
    const float firstButtonY = PADDING + 2 * LINE_HEIGHT + BUTTON_GAP;
    for (std::size_t i = 0; i < sceneNames.size(); ++i) {
        const std::string& scene = sceneNames[i];
        const std::string name = "ButtonLoadLevel_" + scene;
        GameObject& buttonObject = engine::CreateWidget(world, name.c_str(), boxObject, PADDING,
                                          firstButtonY + static_cast<float>(i) * (BUTTON_HEIGHT + BUTTON_GAP),
                                          BOX_WIDTH - 2 * PADDING, BUTTON_HEIGHT);
        buttonObject.AddComponent<engine::Image>().color = engine::Color(0.32f, 0.36f, 0.42f, 0.95f);
        auto& button = buttonObject.AddComponent<engine::Button>();
        // The scene name is captured by value, so each button keeps its own copy and does not
        // depend on the loop's reference.
        button.onClick.AddListener([this, scene] {
            FadeManager* owner = fader.Get();
            // A second transition beside a running one would load scenes twice over.
            if (owner == nullptr || owner->isFading) return;
            owner->LoadScene(scene, CO::CHANGE_SCENE_FADE_SEC);
        });
        GameObject& textObject = world.CreateGameObject("Text", &buttonObject.GetTransform());
        textObject.AddComponent<engine::RectTransform>().Stretch(8, 0, 8, 0);
        auto& label = textObject.AddComponent<engine::Text>();
        label.text = "Load Level  " + scene;
        label.fontSize = FONT_SIZE;
        label.wrap = false;
        buttons.emplace_back(&buttonObject);
    }
    // Clearing the flag forces the first pass even if the active scene's name equals the still
    // empty shownScene.
    refreshed = false;
    Refresh();
}

// Shows either the scene name with all buttons or the not-found text alone, then fits the box to
// what is visible.
void FadeDebugOverlay::Refresh() {
    const std::string& current = GetWorld().ActiveSceneName();
    if (refreshed && current == shownScene) return;
    refreshed = true;
    shownScene = current;
    // An empty list finds nothing, so an empty registry also ends in the not-found state.
    const bool found = std::find(sceneNames.begin(), sceneNames.end(), current) != sceneNames.end();
    if (engine::Text* label = sceneName.Get()) {
        label->text = "Current scene: " + current;
        label->GetGameObject().SetActive(found);
    }
    if (GameObject* o = notFound.Get()) o->SetActive(!found);
    for (const auto& button : buttons)
        if (GameObject* o = button.Get()) o->SetActive(found);
    if (GameObject* o = box.Get()) {
        const float rows = found ? static_cast<float>(buttons.size()) : 0.0f;
        // The last button needs no gap below it, so one gap is taken off again. Three buttons give
        // 10 + 60 + (6 + 3 * 46) + 10 - 6 = 218; without buttons it is 10 + 60 + 10 = 80.
        const float height = PADDING + 2 * LINE_HEIGHT + (rows > 0 ? BUTTON_GAP + rows * (BUTTON_HEIGHT + BUTTON_GAP) : 0.0f) +
                             PADDING - (rows > 0 ? BUTTON_GAP : 0.0f);
        o->GetComponent<engine::RectTransform>()->sizeDelta = {BOX_WIDTH, height};
    }
}
