/*
 * Checks coroutine tasks owned by a component: when they start, what wakes them and what ends
 * them. StartTask runs the body up to its first wait, and later frames resume it once that wait is
 * met. Progress is written to the host's log, which the tests compare between frames. Stopping a
 * task or losing its owner destroys the coroutine, and an exception inside one comes out of Frame.
 */
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Task;

struct Host : Component {
    std::vector<std::string> log;

    Task WaitGame(float seconds) {
        co_await engine::WaitSeconds(seconds);
        log.push_back("game");
    }
    Task WaitReal(float seconds) {
        co_await engine::WaitRealSeconds(seconds);
        log.push_back("real");
    }
    // Logs before each wait, so a count of 2 writes "frame 0" at the start and needs two frames to
    // reach "frames done".
    Task Frames(int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back("frame " + std::to_string(i));
            co_await engine::NextFrame();
        }
        log.push_back("frames done");
    }
    Task Outer() {
        log.push_back("outer start");
        // The inner task runs as part of this one: its first entry appears during StartTask, and
        // the outer body continues in the same frame in which the inner one ends.
        co_await Frames(2);
        log.push_back("outer end");
    }
    Task Forever() {
        struct Guard {
            std::vector<std::string>* log;
            // The loop below has no exit, so this entry can appear only when the coroutine is
            // destroyed from outside.
            ~Guard() { log->push_back("unwound"); }
        } guard{&log};
        for (;;) co_await engine::NextFrame();
    }
    Task Throws() {
        // One wait first, so the exception is thrown during a frame and not inside StartTask.
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }
};

class TaskTest : public testing_support::WorldFixture {
protected:
    // The base fixture is built before this initializer runs, so world is ready to use here.
    Host& host = world.CreateGameObject("Host").AddComponent<Host>();
};

TEST_F(TaskTest, RunsToTheFirstWaitThenOncePerFrame) {
    host.StartTask(host.Outer());
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer start", "frame 0"}));
    Frame();
    Frame();
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer start", "frame 0", "frame 1", "frames done", "outer end"}));
}

TEST_F(TaskTest, TimeScaleZeroHoldsGameWaitsButNotRealOnes) {
    world.GetClock().SetTimeScale(0.0f);
    host.StartTask(host.WaitGame(1.0f));
    host.StartTask(host.WaitReal(1.0f));
    // With the scale at 0, two real seconds pass but no game time, so only the real wait ends.
    // Afterwards 0.9 s is still short of the 1 s game wait, and 0.2 s more makes 1.1 s.
    RunFor(2.0f);
    EXPECT_EQ(host.log, std::vector<std::string>{"real"});
    world.GetClock().SetTimeScale(1.0f);
    RunFor(0.9f);
    EXPECT_EQ(host.log.size(), 1u);
    RunFor(0.2f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TaskTest, ConditionWaitsAreCheckedEachFrame) {
    bool open = false;
    // Captures nothing and takes references as parameters: a coroutine keeps its parameters, but a
    // lambda's captures stay in the lambda object. Both host and open outlive the task.
    auto waiter = [](Host& h, bool& flag) -> Task {
        co_await engine::WaitUntil([&flag] { return flag; });
        h.log.push_back("until");
        co_await engine::WaitWhile([&flag] { return flag; });
        h.log.push_back("while");
    };
    host.StartTask(waiter(host, open));
    Frame();
    EXPECT_TRUE(host.log.empty());
    open = true;
    // The first wait ends and the second begins at once; open is still true, so that one holds
    // until the flag drops.
    Frame();
    EXPECT_EQ(host.log, std::vector<std::string>{"until"});
    open = false;
    Frame();
    EXPECT_EQ(host.log, (std::vector<std::string>{"until", "while"}));
}

TEST_F(TaskTest, TasksEndWhenStoppedDeactivatedOrDestroyed) {
    // Each way of ending a task unwinds its coroutine (locals destroyed) and never resumes it.
    struct Case {
        const char* how;
        void (*end)(engine::World&, Host&);
    };
    const Case cases[] = {
        {"by name", [](engine::World&, Host& h) { h.StopTask("loop"); }},
        {"all", [](engine::World&, Host& h) { h.StopAllTasks(); }},
        {"deactivated", [](engine::World&, Host& h) { h.GetGameObject().SetActive(false); }},
        {"destroyed", [](engine::World& w, Host& h) { w.Destroy(h.GetGameObject()); }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        {
            Host& h = world.CreateGameObject(c.how).AddComponent<Host>();
            const engine::TaskId id = h.StartTask(h.Forever(), "loop");
            h.StartTask(h.Frames(100), "other");
            Frame();
            EXPECT_TRUE(world.Tasks().IsRunning(id));
            c.end(world, h);
            Frame();
            EXPECT_FALSE(world.Tasks().IsRunning(id)) << c.how;
            // After the "destroyed" case h refers to a component that no longer exists, so it is
            // read only if the object can still be found.
            if (world.Find(c.how)) {
                EXPECT_EQ(h.log.back(), "unwound") << c.how;
                // Stopping by name ends "loop" and leaves "other" running, hence one task;
                // stopping all leaves none.
                EXPECT_EQ(world.Tasks().CountRunning(h), std::string(c.how) == "by name" ? 1 : 0) << c.how;
                world.Destroy(h.GetGameObject());
                Frame();
            }
        }
    }
}

TEST_F(TaskTest, TasksOnPersistentObjectsSurviveSceneLoads) {
    world.Scenes().Register("Next", [](engine::World&) {});
    GameObject& fader = world.CreateGameObject("Fader");
    Host& persistent = fader.AddComponent<Host>();
    world.DontDestroyOnLoad(fader);
    persistent.StartTask(persistent.WaitGame(0.5f));
    host.StartTask(host.WaitGame(0.5f));
    // The load replaces the scene while both half-second waits are pending, so just the task on
    // the kept object can finish.
    world.LoadScene("Next");
    RunFor(1.0f);
    EXPECT_EQ(persistent.log, std::vector<std::string>{"game"});
    // host is a reference into the old scene and must not be used any more, so its end is checked
    // by name.
    EXPECT_EQ(world.Find("Host"), nullptr);
}

TEST_F(TaskTest, InactiveOwnersStartNothingAndErrorsSurface) {
    host.GetGameObject().SetActive(false);
    // An id of 0 means nothing was started. The log stays empty although Frames was called,
    // because a task's body does not run until it is started.
    EXPECT_EQ(host.StartTask(host.Frames(1)), 0u);
    EXPECT_TRUE(host.log.empty());
    host.GetGameObject().SetActive(true);
    host.StartTask(host.Throws());
    EXPECT_THROW(Frame(), std::runtime_error);
    // Would throw again if the failed task were still scheduled.
    Frame();  // the failed task is gone
}

}  // namespace
