#pragma once
// A waiting task: a C++20 coroutine the engine resumes across frames. A function returning
// Task may co_await NextFrame(), WaitSeconds(s) (game time, held by time scale 0),
// WaitRealSeconds(s), WaitUntil(condition), WaitWhile(condition), or another Task, which
// then runs to its end before the caller continues.
//
// A Task does nothing until it is started on a component (Component::StartTask), which hands
// it to the world's TaskScheduler; the scheduler owns the coroutine from then on and ends it
// when it returns, when it is stopped, or when its component is destroyed or deactivated.
// Tasks run on the main thread only.

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Task {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType h) noexcept {
            if (auto next = h.promise().continuation) return next;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() { return Task(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }

    // Awaiting a task runs it inside the caller; its exception, if any, surfaces here.
    struct NestedAwaiter {
        HandleType child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() & noexcept { return {handle}; }
    NestedAwaiter operator co_await() && noexcept { return {handle}; }

private:
    friend class TaskScheduler;
    explicit Task(HandleType h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }

    HandleType handle;
};

}  // namespace engine
