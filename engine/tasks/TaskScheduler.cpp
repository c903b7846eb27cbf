/*
 * Keeps one heap entry per started task and resumes its coroutine when its wait is over. Start and
 * Tick both go through Resume, which publishes the entry in CurrentRun; an awaiter inside the
 * coroutine then calls RegisterWait, which files the next wait on that entry. Stopping only sets a
 * flag and Sweep frees flagged entries later, so a task may stop itself while it runs. A task's
 * exception is held in pendingError until Start or Tick rethrows it.
 */
#include "engine/tasks/TaskScheduler.h"

#include "engine/util/Object.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

struct TaskScheduler::Entry {
    TaskId id = 0;
    const Object* owner = nullptr;  // a component; only its identity and life are used here
    std::shared_ptr<LifeToken> ownerLife;
    std::string name;
    Task task;
    // The innermost coroutine that is waiting, which is not task's own handle while a nested Task
    // runs. Resume empties it first, so finding it still empty afterwards means no wait was
    // registered.
    std::coroutine_handle<> resumeAt;
    WaitRequest wait;
    double waitUntilTime = 0.0;       // s, game or real time by kind
    std::uint64_t waitFromFrame = 0;
    bool stopped = false;
    bool running = false;
};

namespace {
// The entry whose coroutine is executing; the awaiters report to it.
struct Running {
    TaskScheduler::Entry* entry = nullptr;
    const Clock* clock = nullptr;
};
Running& CurrentRun() {
    static Running run;
    return run;
}
}  // namespace

void RegisterWait(std::coroutine_handle<> resumeAt, WaitRequest request) {
    Running& run = CurrentRun();
    auto* e = run.entry;
    if (!e) {
        // Awaited outside a started task: nothing would ever resume it.
        std::terminate();
    }
    e->resumeAt = resumeAt;
    e->waitFromFrame = run.clock->FrameCount();
    // At game time 10.0 a wait of 0.5 s stores 10.5, the earliest game time at which IsReady can
    // answer true.
    if (request.kind == WaitKind::GameSeconds) e->waitUntilTime = run.clock->GameTime() + request.seconds;
    if (request.kind == WaitKind::RealSeconds) e->waitUntilTime = run.clock->RealTime() + request.seconds;
    e->wait = std::move(request);
}

TaskScheduler::TaskScheduler(const Clock& clock_) : clock(clock_) {}

TaskScheduler::~TaskScheduler() = default;

TaskId TaskScheduler::Start(const Object& owner, Task task, std::string name) {
    if (!task.Valid() || task.Done()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner = &owner;
    entry->ownerLife = owner.Life();
    entry->name = std::move(name);
    // Taken before the move below, which leaves task without its handle. The coroutine starts
    // suspended, so the first Resume runs it from its beginning.
    entry->resumeAt = task.handle;
    entry->task = std::move(task);
    Entry& e = *entry;
    entries.push_back(std::move(entry));
    Resume(e);
    if (pendingError) {
        auto error = std::exchange(pendingError, nullptr);
        std::rethrow_exception(error);
    }
    return e.stopped ? 0 : e.id;
}

void TaskScheduler::Stop(TaskId id) {
    for (auto& e : entries)
        if (e->id == id) e->stopped = true;
}

void TaskScheduler::Stop(const Object& owner, std::string_view name) {
    for (auto& e : entries)
        if (e->owner == &owner && e->name == name) e->stopped = true;
}

void TaskScheduler::StopAll(const Object& owner) {
    for (auto& e : entries)
        if (e->owner == &owner) e->stopped = true;
}

bool TaskScheduler::IsRunning(TaskId id) const {
    return std::any_of(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id && !e->stopped; });
}

int TaskScheduler::CountRunning(const Object& owner) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&owner](const auto& e) { return e->owner == &owner && !e->stopped; }));
}

// The frame test makes even a wait of 0 seconds last until a later frame; Until and While have no
// such test. An empty condition never ends an Until but ends a While at once.
bool TaskScheduler::IsReady(const Entry& e) const {
    switch (e.wait.kind) {
        case WaitKind::NextFrame: return clock.FrameCount() > e.waitFromFrame;
        case WaitKind::GameSeconds: return clock.FrameCount() > e.waitFromFrame && clock.GameTime() >= e.waitUntilTime;
        case WaitKind::RealSeconds: return clock.FrameCount() > e.waitFromFrame && clock.RealTime() >= e.waitUntilTime;
        case WaitKind::Until: return e.wait.condition && e.wait.condition();
        case WaitKind::While: return !e.wait.condition || !e.wait.condition();
    }
    return false;
}

void TaskScheduler::Resume(Entry& e) {
    Running& run = CurrentRun();
    // A task may call Start, which nests another Resume. Restoring the saved run lets the outer
    // task's next await register on its own entry.
    const Running saved = run;
    run.entry = &e;
    run.clock = &clock;
    e.running = true;
    auto h = std::exchange(e.resumeAt, {});
    h.resume();
    e.running = false;
    run = saved;
    if (e.task.Done()) {
        e.stopped = true;
        if (auto error = e.task.handle.promise().error; error && !pendingError) pendingError = error;
    } else if (!e.resumeAt) {
        // It awaited something that is not one of ours: it could never be resumed.
        e.stopped = true;
    }
}

void TaskScheduler::Tick() {
    // Tasks started during the pass land past count. Start has already run them to their first
    // wait, so they are first examined on the next Tick.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.stopped || e.running) continue;
        if (!e.ownerLife->alive) {
            e.stopped = true;
            continue;
        }
        if (IsReady(e)) Resume(e);
    }
    Sweep();
    if (pendingError) {
        auto error = std::exchange(pendingError, nullptr);
        std::rethrow_exception(error);
    }
}

void TaskScheduler::Sweep() {
    // Destroying a coroutine frame runs its locals' destructors, which may stop other tasks,
    // so pull the ended entries out first and free them afterwards.
    std::vector<std::unique_ptr<Entry>> ended;
    // A running entry is kept even when stopped, since its coroutine frame is still executing; a
    // later Sweep frees it.
    auto keep = std::stable_partition(entries.begin(), entries.end(),
                                      [](const auto& e) { return !e->stopped || e->running; });
    std::move(keep, entries.end(), std::back_inserter(ended));
    entries.erase(keep, entries.end());
}

}  // namespace engine
