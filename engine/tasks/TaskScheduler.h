#pragma once
// Runs the waiting tasks of one world. Owned by the World; a task is started on a component
// and belongs to it: it ends when it returns, when it is stopped (by id or by name), or when
// its component is destroyed or its game object deactivated. Tasks of objects that survive a
// scene load go on running across it.
//
// A task started with Start runs at once up to its first wait. Tick, once per frame after
// Update, resumes every task whose wait is over. An exception escaping a task ends that task
// and is rethrown from Tick once the pass is done.

#include "engine/tasks/Task.h"
#include "engine/tasks/Wait.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Object;
struct LifeToken;

using TaskId = std::uint64_t;  // 0 is never a task

class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task up to its first wait; returns 0 when it finished at once or was invalid.
    TaskId Start(const Object& owner, Task task, std::string name = {});
    void Stop(TaskId id);
    void Stop(const Object& owner, std::string_view name);
    void StopAll(const Object& owner);
    bool IsRunning(TaskId id) const;
    int CountRunning(const Object& owner) const;

    void Tick();
    // Frees the coroutines of ended tasks; the world calls it at its safe point.
    void Sweep();

    struct Entry;  // one started task; internal

private:
    friend void RegisterWait(std::coroutine_handle<>, WaitRequest);

    bool IsReady(const Entry& e) const;
    void Resume(Entry& e);

    const Clock& clock;
    std::vector<std::unique_ptr<Entry>> entries;
    TaskId nextId = 1;
    std::exception_ptr pendingError;
};

}  // namespace engine
