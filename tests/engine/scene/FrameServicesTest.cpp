// Services pumped each frame before Update, and work posted from other threads that runs on
// the game thread at the frame's safe point.
#include "engine/scene/FramePhases.h"
#include "engine/scene/FrameService.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Component;
using engine::FrameService;
using engine::World;

// Writes what ran, in order, into one shared log.
struct PhaseLog {
    std::vector<std::string> entries;
    void Add(std::string what) { entries.push_back(std::move(what)); }
};

// log has no null check in Update or LateUpdate, so it must be set before the first frame runs.
struct LoggingComponent : Component {
    PhaseLog* log = nullptr;
    void Update() override { log->Add("Update"); }
    void LateUpdate() override { log->Add("LateUpdate"); }
};

struct LoggingPhases : engine::FramePhases {
    PhaseLog* log = nullptr;
    void Input(World&) override { log->Add("Input"); }
    void Draw(World&) override { log->Add("Draw"); }
};

struct LoggingService : FrameService {
    PhaseLog* log = nullptr;
    std::string name;
    std::function<void(World&)> alsoDo;
    void Pump(World& world) override {
        log->Add("Pump " + name);
        if (alsoDo) alsoDo(world);
    }
};

class FrameServicesTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        world.CreateGameObject("Logger").AddComponent<LoggingComponent>().log = &log;
        phases.log = &log;
        world.SetFramePhases(&phases);
        Frame();  // the component starts
        // The warm-up frame has already logged Input, Update, LateUpdate and Draw; clearing them
        // lets a test compare the log with its own frames alone.
        log.entries.clear();
    }
    // phases belongs to this class and is destroyed before the base fixture, so it is detached
    // while it still exists.
    void TearDown() override { world.SetFramePhases(nullptr); }

    PhaseLog log;
    LoggingPhases phases;
};

TEST_F(FrameServicesTest, ServicesArePumpedAfterInputBeforeUpdateAndPostedWorkRunsAtTheSafePoint) {
    LoggingService web, ads;
    web.log = ads.log = &log;
    web.name = "web";
    ads.name = "ads";
    world.AddFrameService(web);
    world.AddFrameService(ads);
    world.AddFrameService(web);  // once is enough
    // Posting from the game thread does not run the item on the spot either: its entry comes after
    // LateUpdate and before Draw.
    world.Post([this] { log.Add("posted"); });

    Frame();

    EXPECT_EQ(log.entries, (std::vector<std::string>{"Input", "Pump web", "Pump ads", "Update", "LateUpdate",
                                                     "posted", "Draw"}));
    // The world was handed these stack objects by reference, so they must be unregistered before
    // they go out of scope.
    world.RemoveFrameService(web);
    world.RemoveFrameService(ads);
}

TEST_F(FrameServicesTest, ServicesAddedOrRemovedDuringThePumpChangeTheNextFrame) {
    LoggingService first, second, late;
    first.log = second.log = late.log = &log;
    first.name = "first";
    second.name = "second";
    late.name = "late";
    // The first service removes the second and adds a third while services are pumped.
    first.alsoDo = [&](World& w) {
        w.RemoveFrameService(second);
        w.AddFrameService(late);
        first.alsoDo = nullptr;
    };
    world.AddFrameService(first);
    world.AddFrameService(second);

    Frame();
    // The two changes differ in timing. The removed service is already skipped in this pump, while
    // the added one waits for the next frame.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Input", "Pump first", "Update", "LateUpdate", "Draw"}));
    log.entries.clear();
    Frame();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Input", "Pump first", "Pump late", "Update", "LateUpdate", "Draw"}));

    world.RemoveFrameService(first);
    world.RemoveFrameService(late);
}

TEST_F(FrameServicesTest, WorkPostedFromAnotherThreadWhileFramesRunArrivesInOrderOnceOnTheGameThread) {
    constexpr int ITEMS = 20000;
    const auto gameThread = std::this_thread::get_id();
    std::vector<int> seen;
    std::atomic<int> offThread{0};
    std::atomic<int> outsideSafePoint{0};
    // A plain bool is enough because LateUpdate, Draw and the posted items are all expected on the
    // game thread.
    bool inSafePoint = false;  // between this frame's LateUpdate and Draw
    struct SafePointMarker : engine::FramePhases {
        bool* flag = nullptr;
        void Draw(World&) override { *flag = false; }
    } marker;
    marker.flag = &inSafePoint;
    world.SetFramePhases(&marker);
    struct LateMarker : Component {
        bool* flag = nullptr;
        void LateUpdate() override { *flag = true; }
    };
    world.CreateGameObject("Late").AddComponent<LateMarker>().flag = &inSafePoint;

    std::atomic<bool> done{false};
    std::thread poster([&] {
        for (int i = 0; i < ITEMS; ++i) {
            // i is captured by value because the loop has moved on by the time the item runs; the
            // rest is shared by reference and outlives the queue's work.
            world.Post([&, i] {
                if (std::this_thread::get_id() != gameThread) ++offThread;
                if (!inSafePoint) ++outsideSafePoint;
                seen.push_back(i);
            });
            // Yielding now and then lets frames interleave with posting, so items arrive while the
            // queue is being drained.
            if (i % 1000 == 0) std::this_thread::yield();
        }
        // Set after the last Post, so a reader that sees true knows nothing more will be queued.
        done = true;
    });
    // done is read before Empty. The other way round, the queue could look empty just before the
    // last items arrive and the loop would stop too early.
    while (!done || !world.PostTarget()->Empty()) {
        Frame();
    }
    poster.join();
    // One more frame gives a leftover or repeated item the chance to show up in the count below.
    Frame();

    ASSERT_EQ(seen.size(), static_cast<std::size_t>(ITEMS)) << "every item runs, none twice";
    for (int i = 0; i < ITEMS; ++i) ASSERT_EQ(seen[i], i) << "in the order posted";
    EXPECT_EQ(offThread.load(), 0);
    EXPECT_EQ(outsideSafePoint.load(), 0);
}

TEST_F(FrameServicesTest, WorkPostedByPostedWorkWaitsForTheNextFrame) {
    std::vector<std::string> order;
    // The inner Post happens while the queue is being drained. If the drain picked it up at once,
    // an item that reposts itself could hold the frame forever.
    world.Post([&] {
        order.push_back("first");
        world.Post([&] { order.push_back("again"); });
    });
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "again"}));
}

TEST_F(FrameServicesTest, AThrowingItemLeavesTheRestQueuedForTheNextFrame) {
    std::vector<int> ran;
    world.Post([&] { ran.push_back(1); });
    world.Post([] { throw std::runtime_error("broken callback"); });
    world.Post([&] { ran.push_back(3); });
    // The exception leaves through Frame, so the third item has not run yet; the thrower is
    // already off the queue and the next frame carries on behind it.
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 3})) << "nothing lost, the thrower not run again";
}

TEST(PostTarget, PostingAfterTheWorldIsGoneIsRefusedAndDropped) {
    // Shared ownership keeps the queue object alive after its world, so a late poster gets a
    // refusal and not a dangling pointer.
    std::shared_ptr<engine::PostQueue> target;
    int ran = 0;
    {
        engine::ManualClock clock;
        World world(clock);
        target = world.PostTarget();
        // Accepted, but no frame runs before the world ends, so this item is still queued at
        // destruction.
        EXPECT_TRUE(target->Post([&] { ++ran; }));
    }
    EXPECT_FALSE(target->Post([&] { ++ran; }));
    EXPECT_TRUE(target->Empty());
    EXPECT_EQ(ran, 0) << "work left in a destroyed world's queue is dropped, not run";
}

}  // namespace
