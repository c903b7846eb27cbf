#pragma once
// What a Task can wait for. Each awaiter registers itself with the scheduler entry that is
// running, and the scheduler resumes the task once, after the frame's Update pass, on the
// first frame the wait is over.
//
// A condition that owns something (captures a shared_ptr or a string by value) must be made
// into a named awaiter before it is awaited — `auto ready = WaitUntil(...); co_await ready;` —
// because GCC 12 destroys such a temporary twice when it is built inside the co_await expression.

#include <coroutine>
#include <functional>

namespace engine {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until, While };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> condition;
};

// Implemented by the scheduler: records what the running task waits for.
void RegisterWait(std::coroutine_handle<> resumeAt, WaitRequest request);

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { RegisterWait(h, std::move(request)); }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0f, {}}}; }
// Resumes once this many seconds of game time have passed (never while time scale is 0).
inline WaitAwaiter WaitSeconds(float seconds) { return {{WaitKind::GameSeconds, seconds, {}}}; }
// Resumes once this many seconds of real (unscaled) time have passed.
inline WaitAwaiter WaitRealSeconds(float seconds) { return {{WaitKind::RealSeconds, seconds, {}}}; }
// Resumes on the first frame the condition holds; checked once per frame.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) { return {{WaitKind::Until, 0.0f, std::move(condition)}}; }
// Resumes on the first frame the condition no longer holds.
inline WaitAwaiter WaitWhile(std::function<bool()> condition) { return {{WaitKind::While, 0.0f, std::move(condition)}}; }

}  // namespace engine
