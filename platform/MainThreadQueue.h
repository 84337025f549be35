#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace crayvelle {

// Work that services finish on other threads, or later, and that must run on the main thread:
// any thread posts, the frame loop runs what is pending at the start of its next frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs the work posted so far, in order; work posted meanwhile waits for the next call.
    void RunPending();

private:
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

}  // namespace crayvelle
