// The two waiting tasks the screens start: a call after some seconds of game time (held
// by a time scale of 0, gone with its owner), and a layout refresh one frame later that
// touches only the active, enabled layout groups of the branch.
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "core/MarroUtil.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Host : Component {};

// Counts how often it was switched on again.
struct CountingGroup : VerticalLayoutGroup {
    int enables = 0;
    void OnEnable() override {
        VerticalLayoutGroup::OnEnable();
        ++enables;
    }
};

class MarroUtilTasks : public testing_support::WorldFixture {};

}  // namespace

TEST_F(MarroUtilTasks, DelayMethodCallsOnceAfterGameTimeAndNotWhilePausedOrAfterItsOwnerIsGone) {
    GameObject& owner = world.CreateGameObject("Screen");
    Host& host = owner.AddComponent<Host>();
    int calls = 0;
    host.StartTask(MarroUtil::DelayMethod(0.5f, [&] { ++calls; }));
    RunFor(0.4f);
    EXPECT_EQ(calls, 0);
    world.GetClock().SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_EQ(calls, 0);  // game time stands still
    world.GetClock().SetTimeScale(1.0f);
    RunFor(0.2f);
    EXPECT_EQ(calls, 1);
    RunFor(1.0f);
    EXPECT_EQ(calls, 1);

    host.StartTask(MarroUtil::DelayMethod(0.1f, [&] { ++calls; }));
    world.Destroy(owner);
    RunFor(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(MarroUtilTasks, RecalcLayoutGroupWaitsAFrameAndRefreshesOnlyActiveEnabledGroups) {
    GameObject& screen = world.CreateGameObject("ScrollContent");
    screen.AddComponent<RectTransform>();
    Host& host = screen.AddComponent<Host>();
    auto& own = screen.AddComponent<CountingGroup>();
    GameObject& row = world.CreateGameObject("Row", &screen.GetTransform());
    row.AddComponent<RectTransform>();
    auto& inner = row.AddComponent<CountingGroup>();
    GameObject& hidden = world.CreateGameObject("Hidden", &screen.GetTransform());
    hidden.AddComponent<RectTransform>();
    auto& inactive = hidden.AddComponent<CountingGroup>();
    hidden.SetActive(false);
    GameObject& other = world.CreateGameObject("Other", &screen.GetTransform());
    other.AddComponent<RectTransform>();
    auto& disabled = other.AddComponent<CountingGroup>();
    disabled.SetEnabled(false);
    const int ownBefore = own.enables, innerBefore = inner.enables, inactiveBefore = inactive.enables;

    host.StartTask(MarroUtil::RecalcLayoutGroup(screen));
    EXPECT_EQ(own.enables, ownBefore);  // not before the next frame
    Frame();
    Frame();
    EXPECT_EQ(own.enables, ownBefore + 1);
    EXPECT_EQ(inner.enables, innerBefore + 1);
    EXPECT_TRUE(own.Enabled());
    EXPECT_EQ(inactive.enables, inactiveBefore);
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_FALSE(disabled.Enabled());
    Frame();
    EXPECT_EQ(own.enables, ownBefore + 1);  // once
}

TEST_F(MarroUtilTasks, RecalcLayoutGroupOfAnObjectDestroyedMeanwhileDoesNothing) {
    GameObject& keeper = world.CreateGameObject("Keeper");
    Host& host = keeper.AddComponent<Host>();
    GameObject& rows = world.CreateGameObject("Rows");
    rows.AddComponent<RectTransform>();
    rows.AddComponent<CountingGroup>();
    host.StartTask(MarroUtil::RecalcLayoutGroup(rows));
    world.Destroy(rows);
    Frame();
    Frame();
    EXPECT_EQ(world.Find("Rows"), nullptr);
}
