// Layout groups lay out again only when something they read has changed: every kind of change
// still moves the children where a fresh layout puts them, and frames where nothing changed
// leave the groups alone.
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A list of three rows inside a panel, the middle row with a layout wish, and a row holding a
// content that sizes itself to its own two items.
struct LayoutScene {
    // The world is built from this clock and members are initialised in declaration order, so the
    // clock has to stay declared first.
    ManualClock clock;
    World world{clock};
    GameObject* panel = nullptr;
    VerticalLayoutGroup* list = nullptr;
    VerticalLayoutGroup* inner = nullptr;
    // Row0 to Row2 in creation order; the holder of the nested group is not in here. These are
    // plain pointers, so rows[0] must not be used after the case that destroys it.
    std::vector<GameObject*> rows;

    LayoutScene() {
        RectTransform::SetCanvasSize(world, {1280, 720});
        GameObject& canvas = testing_support::MakeCanvas(world, "Canvas", 0);
        panel = &testing_support::MakeWidget(world, "Panel", canvas, 640, 360, 400, 600);
        list = &panel->AddComponent<VerticalLayoutGroup>();
        list->spacing = 10;
        list->paddingTop = 5;
        // With this off the rows keep their own width of 100 in the 400 wide panel. One case below
        // switches it on and expects the rectangles to change.
        list->controlChildCross = false;
        list->childAlignment = LayoutGroup::Align::Center;
        for (int i = 0; i < 3; ++i) rows.push_back(&testing_support::MakeWidget(world, ("Row" + std::to_string(i)).c_str(), *panel, 0, 0, 100, 50));
        // The wish overrides the row's own height: created 50 high, this row is laid out 70 high.
        rows[1]->AddComponent<LayoutElement>().preferredHeight = 70;
        GameObject& holder = testing_support::MakeWidget(world, "Holder", *panel, 0, 0, 120, 10);
        inner = &holder.AddComponent<VerticalLayoutGroup>();
        // The holder starts 10 high and takes its size from its two items of 20, so a change
        // inside it also changes what the panel's list has to place.
        inner->fitContent = true;
        for (int i = 0; i < 2; ++i) testing_support::MakeWidget(world, "Item", holder, 0, 0, 80, 20);
        // Settles the scene before any test looks at it. This is the one layout that
        // NothingChangedMeansNoLayout expects to find already counted.
        LayoutGroup::RebuildAll(world);
    }

    // Every child's rectangle in the panel, in order.
    std::vector<RectF> Placed() {
        // Copies the rectangles, so a result taken before a change can still be compared after it.
        // Only direct children are read, three rows and the holder at the start; the holder's
        // items show up through the holder's own size.
        std::vector<RectF> out;
        for (Transform* t : panel->GetTransform().Children())
            if (auto* rt = t->GetGameObject().GetComponent<RectTransform>()) out.push_back(rt->CanvasRect());
        return out;
    }
};

// Exact float comparison, because laying out the same inputs twice must give identical numbers.
// The size check keeps the loop inside both lists and makes an added or destroyed row count as a
// difference.
bool Same(const std::vector<RectF>& a, const std::vector<RectF>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h) return false;
    return true;
}

TEST(LayoutChanges, EveryKindOfChangeLaysOutAgainAsAFreshLayoutWould) {
    struct Case {
        const char* name;
        std::function<void(LayoutScene&)> change;
        bool moves = true;  // false: the layout puts things back where they were
    };
    // A change receives the scene as its argument and captures nothing, which lets the loop below
    // run each one on a scene of its own.
    const std::vector<Case> cases{
        {"a row grows", [](LayoutScene& s) { s.rows[0]->GetComponent<RectTransform>()->sizeDelta.y = 90; }},
        {"a row is hidden", [](LayoutScene& s) { s.rows[0]->SetActive(false); }},
        {"a row is added", [](LayoutScene& s) { testing_support::MakeWidget(s.world, "New", *s.panel, 0, 0, 100, 40); }},
        {"a row is destroyed", [](LayoutScene& s) {
             s.world.Destroy(*s.rows[0]);
             s.world.RunFrame();  // destroyed at the frame's safe point
         }},
        {"rows change order", [](LayoutScene& s) { s.rows[2]->GetTransform().SetAsFirstSibling(); }},
        {"a layout wish changes", [](LayoutScene& s) { s.rows[1]->GetComponent<LayoutElement>()->preferredHeight = 30; }},
        {"a row asks to be left out", [](LayoutScene& s) { s.rows[1]->GetComponent<LayoutElement>()->ignoreLayout = true; }},
        {"a row gets a layout wish", [](LayoutScene& s) { s.rows[2]->AddComponent<LayoutElement>().preferredHeight = 15; }},
        {"a row loses its layout wish", [](LayoutScene& s) {
             // Once the wish is gone the row's own height counts. Setting it to the wished 70
             // first makes the layout run again with the same outcome, hence the false at the end
             // of this case.
             s.rows[1]->GetComponent<RectTransform>()->sizeDelta.y = 70;  // as laid out: nothing moves
             s.world.Destroy(*s.rows[1]->GetComponent<LayoutElement>());
             s.world.RunFrame();  // destroyed at the frame's safe point
         }, false},
        {"the spacing changes", [](LayoutScene& s) { s.list->spacing = 25; }},
        {"the padding changes", [](LayoutScene& s) { s.list->paddingTop = 40; }},
        {"the alignment changes", [](LayoutScene& s) { s.list->childAlignment = LayoutGroup::Align::End; }},
        {"the group starts stretching its rows", [](LayoutScene& s) { s.list->controlChildCross = true; }},
        {"the panel is resized", [](LayoutScene& s) { s.panel->GetComponent<RectTransform>()->sizeDelta.y = 700; }},
        {"the screen changes size under a stretched panel", [](LayoutScene& s) {
             auto* rt = s.panel->GetComponent<RectTransform>();
             rt->Stretch(100, 50, 100, 50);
             // Settles the layout for the newly stretched panel, so that the next rebuild has only
             // the new canvas size to notice. That size reaches the panel through its anchors,
             // with no field of the panel written.
             LayoutGroup::RebuildAll(s.world);
             RectTransform::SetCanvasSize(s.world, {1600, 900});
         }},
        {"something moved a row", [](LayoutScene& s) { s.rows[0]->GetComponent<RectTransform>()->SetAnchoredPosition({3, 400}); }, false},
        {"a row's pivot moves", [](LayoutScene& s) { s.rows[0]->GetComponent<RectTransform>()->pivot = {0, 0}; }, false},
        {"the nested content gets an item", [](LayoutScene& s) {
             // The item goes into the inner group, not the list: the holder grows to fit it, and
             // the panel's list must then notice the holder's new size.
             testing_support::MakeWidget(s.world, "Item", s.inner->GetGameObject(), 0, 0, 80, 33);
         }},
        {"an item of the nested content grows", [](LayoutScene& s) {
             // Two levels below the list: the item goes from 20 to 64 high, the holder grows with
             // it, and the list sees only the holder.
             s.inner->GetTransform().GetChild(0)->GetGameObject().GetComponent<RectTransform>()->sizeDelta.y = 64;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutScene s;
        const std::vector<RectF> before = s.Placed();
        // Read before the change, because some changes run a frame or a rebuild themselves.
        const std::uint64_t rebuilt = s.list->RebuildCount();
        c.change(s);
        LayoutGroup::RebuildAll(s.world);
        EXPECT_GT(s.list->RebuildCount(), rebuilt) << "the list is laid out again";
        const std::vector<RectF> after = s.Placed();
        // Both groups are laid out directly here, not through RebuildAll. Rectangles that differ
        // afterwards would mean RebuildAll had left something stale.
        s.list->Rebuild();
        s.inner->Rebuild();
        EXPECT_TRUE(Same(after, s.Placed())) << "where a fresh layout puts them";
        // Cases with moves set to false still had to raise the rebuild count above, yet must end
        // where they began: the row pushed to (3, 400), for example, is put back in its place.
        EXPECT_EQ(Same(before, after), !c.moves) << "the change shows";
        // Settled: the next frames leave it alone.
        const std::uint64_t settled = s.list->RebuildCount() + s.inner->RebuildCount();
        // Two passes, so that a layout whose own writes look like a change to the next pass is
        // caught. The settled count was taken after the direct Rebuild calls, so those must leave
        // nothing pending either.
        LayoutGroup::RebuildAll(s.world);
        LayoutGroup::RebuildAll(s.world);
        EXPECT_EQ(s.list->RebuildCount() + s.inner->RebuildCount(), settled);
    }
}

TEST(LayoutChanges, NothingChangedMeansNoLayout) {
    LayoutScene s;
    const std::uint64_t list = s.list->RebuildCount(), inner = s.inner->RebuildCount();
    EXPECT_EQ(list, 1u);
    for (int frame = 0; frame < 10; ++frame) LayoutGroup::RebuildAll(s.world);
    // Nor does what the layout does not read: objects made elsewhere, a row's turn and scale
    // (an effect), another widget moving.
    GameObject& canvas = s.panel->GetTransform().Parent()->GetGameObject();
    // A sibling of the panel under the same canvas, so neither group has it as a child.
    GameObject& other = testing_support::MakeWidget(s.world, "Elsewhere", canvas, 10, 10, 50, 50);
    other.GetComponent<RectTransform>()->SetAnchoredPosition({200, 200});
    // Moving or resizing a row does cause a layout in the test above; scaling it must not, or an
    // effect on a row would lay out the list each frame.
    s.rows[0]->GetTransform().SetLocalScale({1.2f, 1.2f, 1.0f});
    for (int frame = 0; frame < 10; ++frame) LayoutGroup::RebuildAll(s.world);
    EXPECT_EQ(s.list->RebuildCount(), list);
    EXPECT_EQ(s.inner->RebuildCount(), inner);
}

}  // namespace
