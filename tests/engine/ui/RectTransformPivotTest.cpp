// A new pivot leaves a widget's rectangle where it was, whatever its anchors and size delta,
// so a widget can then be scaled around its top edge without first jumping.
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/RectTransform.h"

#include "support/UiBuilder.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RectTransformPivot, ANewPivotKeepsTheRectangleInPlace) {
    ManualClock clock;
    World world{clock};
    GameObject& canvas = testing_support::MakeCanvas(world, "Canvas", 0);
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
    } cases[] = {
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {10, -30}},
        {"fixed size at the top-left", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 80}, {300, 120}},
        {"strip along the bottom", {0, 1}, {1, 1}, {0.5f, 1}, {0, 90}, {0, -20}},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no pivot or position carries over.
        GameObject& o = world.CreateGameObject(c.what);
        o.GetTransform().SetParent(&canvas.GetTransform(), false);
        RectTransform& rect = o.AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        // Anchors, pivot, size and position are all in place before the reference rectangle is
        // read.
        rect.SetAnchoredPosition(c.position);
        const RectF before = rect.CanvasRect();
        // Each pivot is set on top of the one before, yet compared with the first rectangle, so
        // errors that add up would show. The 200×80 case starts at (300, 120) with a centred
        // pivot, which puts its corner at (200, 80); for pivot (0.5, 0) the position has to become
        // (300, 80).
        for (Vector2 pivot : {Vector2{0.5f, 0.0f}, Vector2{0.0f, 1.0f}, Vector2{1.0f, 0.25f}}) {
            rect.SetPivotKeepingRect(pivot);
            EXPECT_EQ(rect.pivot, pivot) << c.what;
            const RectF after = rect.CanvasRect();
            // The position is recomputed in floats, so the rectangle gets a small tolerance while
            // the pivot itself must match exactly.
            EXPECT_NEAR(after.x, before.x, 1e-3f) << c.what;
            EXPECT_NEAR(after.y, before.y, 1e-3f) << c.what;
            EXPECT_NEAR(after.w, before.w, 1e-3f) << c.what;
            EXPECT_NEAR(after.h, before.h, 1e-3f) << c.what;
        }
    }
}
