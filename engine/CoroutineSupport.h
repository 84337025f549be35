#pragma once
// The coroutine names the engine's routines use. Standard libraries that predate C++20's
// <coroutine> (the browser build's libc++ 13) keep them under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace crayvelle::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace crayvelle::coro
#else
#include <experimental/coroutine>
namespace crayvelle::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace crayvelle::coro
#endif
