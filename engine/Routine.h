#pragma once
#include <exception>
#include <utility>

#include "engine/CoroutineSupport.h"

namespace crayvelle {

// What a routine waits for. The frame loop resumes it when the wait is over.
struct AfterSeconds {
    float seconds;
};
struct AtEndOfFrame {};
struct AtNextFrame {};

enum class WaitKind { None, Seconds, EndOfFrame, NextFrame };

// Work that stops and goes on later, written as a coroutine:
//   Routine Save() { co_await AfterSeconds{1}; ... }
// It starts when handed to the engine and ends with the object that runs it.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        coro::suspend_always await_transform(AfterSeconds w) {
            wait = WaitKind::Seconds;
            seconds = w.seconds;
            return {};
        }
        coro::suspend_always await_transform(AtEndOfFrame) {
            wait = WaitKind::EndOfFrame;
            return {};
        }
        coro::suspend_always await_transform(AtNextFrame) {
            wait = WaitKind::NextFrame;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !handle || handle.done(); }
    WaitKind Waiting() const { return handle ? handle.promise().wait : WaitKind::None; }
    float WaitSeconds() const { return handle ? handle.promise().seconds : 0; }
    void Resume() {
        handle.promise().wait = WaitKind::None;
        handle.resume();
    }

private:
    explicit Routine(coro::coroutine_handle<promise_type> h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    coro::coroutine_handle<promise_type> handle;
};

}  // namespace crayvelle
