/*
 * Collects work under a mutex and runs it in batches on the thread that calls RunPending.
 */
#include "platform/MainThreadQueue.h"

namespace crayvelle {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        // Taking the batch out lets the work run unlocked, so it can call Post without
        // deadlocking.
        due.swap(pending);
    }
    for (auto& work : due) work();
}

}  // namespace crayvelle
