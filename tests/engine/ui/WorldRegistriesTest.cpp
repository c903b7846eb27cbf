// Two worlds in one process (a test beside a tool, the play-script runner, a replay world):
// each sees only its own canvases, painters and layout groups, and the pointer reaches only
// its own widgets. The pointer's walk of the UI is kept for a frame and made again when a
// click changes the tree.
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPainter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

struct NullPainter : ScreenPainter {
    void Paint(Renderer&) override {}
};

// One world with a full-screen canvas, a button in its middle, an overlay painter and a
// vertical layout group with one child.
struct SmallScreen {
    ManualClock clock;
    World world{clock};
    Canvas* canvas = nullptr;
    Image* buttonImage = nullptr;
    NullPainter* painter = nullptr;
    RectTransform* laidOutChild = nullptr;
    int clicks = 0;

    SmallScreen() {
        GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<RectTransform>().Stretch();
        canvas = &root.AddComponent<Canvas>();
        GameObject& button = world.CreateGameObject("ButtonStart", &root.GetTransform());
        auto& rt = button.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = {200, 80};
        rt.SetAnchoredPosition({640, 360});
        buttonImage = &button.AddComponent<Image>();
        button.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        painter = &world.CreateGameObject("Fader").AddComponent<NullPainter>();

        GameObject& list = world.CreateGameObject("List", &root.GetTransform());
        auto& listRect = list.AddComponent<RectTransform>();
        listRect.anchorMin = listRect.anchorMax = {0, 0};
        listRect.sizeDelta = {300, 300};
        list.AddComponent<VerticalLayoutGroup>();
        GameObject& row = world.CreateGameObject("Row", &list.GetTransform());
        laidOutChild = &row.AddComponent<RectTransform>();
        laidOutChild->sizeDelta = {300, 50};
        laidOutChild->SetAnchoredPosition({999, 999});
    }
    void Tap(EventSystem& events, Vector2 at) {
        events.Process(InputEvent::Pointer(InputEvent::Type::PointerDown, at));
        events.Process(InputEvent::Pointer(InputEvent::Type::PointerUp, at));
    }
};

TEST(WorldRegistries, TwoWorldsInOneProcessEachSeeOnlyTheirOwnCanvasesPaintersAndWidgets) {
    auto first = std::make_unique<SmallScreen>();
    auto second = std::make_unique<SmallScreen>();  // current from now on

    EXPECT_EQ(Canvas::DrawOrder(first->world), std::vector<Canvas*>{first->canvas});
    EXPECT_EQ(Canvas::DrawOrder(second->world), std::vector<Canvas*>{second->canvas});
    EXPECT_EQ(ScreenPainter::Painters(first->world, ScreenPainter::Layer::Overlay),
              std::vector<ScreenPainter*>{first->painter});
    EXPECT_EQ(ScreenPainter::Painters(second->world, ScreenPainter::Layer::Overlay),
              std::vector<ScreenPainter*>{second->painter});
    EXPECT_EQ(EventSystem::HitTest(first->world, {640, 360}), first->buttonImage);

    // The pointer of the first world clicks its own button, though the second is current.
    EventSystem firstEvents(&first->world);
    first->Tap(firstEvents, {640, 360});
    EXPECT_EQ(first->clicks, 1);
    EXPECT_EQ(second->clicks, 0);

    // Laying out one world leaves the other's groups alone.
    const Vector2 before = second->laidOutChild->AnchoredPosition();
    LayoutGroup::RebuildAll(first->world);
    EXPECT_NE(first->laidOutChild->AnchoredPosition(), before);
    EXPECT_EQ(second->laidOutChild->AnchoredPosition(), before);

    // A world that goes away takes its lists with it; the other keeps working.
    first.reset();
    EventSystem secondEvents(&second->world);
    second->Tap(secondEvents, {640, 360});
    EXPECT_EQ(second->clicks, 1);
}

TEST(WorldRegistries, AClickThatOpensADialogIsSeenByTheNextTapOfTheSameFrame) {
    SmallScreen screen;
    EventSystem events(&screen.world);
    int dialogClicks = 0;
    // The start button opens a dialog over the whole screen, with its own button where the
    // start button was.
    screen.buttonImage->GetGameObject().GetComponent<Button>()->onClick.AddListener([&] {
        GameObject& dialog = screen.world.CreateGameObject("Dialog");
        dialog.AddComponent<RectTransform>().Stretch();
        dialog.AddComponent<Canvas>().sortingOrder = 10;
        GameObject& ok = screen.world.CreateGameObject("ButtonOK", &dialog.GetTransform());
        auto& rt = ok.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = {200, 80};
        rt.SetAnchoredPosition({640, 360});
        ok.AddComponent<Image>();
        ok.AddComponent<Button>().onClick.AddListener([&] { ++dialogClicks; });
    });

    screen.Tap(events, {640, 360});
    screen.Tap(events, {640, 360});  // same frame: no frame ran between the taps

    EXPECT_EQ(screen.clicks, 1);
    EXPECT_EQ(dialogClicks, 1);
}

}  // namespace
