/*
 * Start puts the job, the print function and the callback into a shared Running and launches a
 * thread holding its own reference. The thread prints into a private log, then marks itself done
 * and posts Answer to the main thread, which copies the lines to the app's log and calls the
 * callback. The mutex guards done and abandoned, through which the thread and the destructor agree
 * on who ends first.
 */
#include "support/PrintingThread.h"

#include <condition_variable>
#include <mutex>

#include "platform/MainThreadQueue.h"
#include "support/MemoryLog.h"

namespace crayvelle {

namespace {
constexpr const char* kStillPrinting = "A picture is still on its way to the printer. Wait a moment, then try again.";
}  // namespace

// What a print's thread shares with the main thread; the thread keeps its own hold on it.
struct PrintingThread::Running {
    PrintJob job;
    BlockingPrint print;
    PrintAnswer answered;
    // Filled by the thread, written into the app's log on the main thread.
    MemoryLog lines;
    MainThreadQueue* mainThread = nullptr;
    Log* log = nullptr;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    // Set when the app ends first: its queue and log are then gone, so nothing reaches them.
    bool abandoned = false;
};

PrintingThread::PrintingThread(BlockingPrint print, MainThreadQueue& mainThread, Log& log,
                               std::chrono::milliseconds quitWait)
    : print(std::move(print)), mainThread(mainThread), log(log), quitWait(quitWait) {}

PrintingThread::~PrintingThread() {
    if (!worker.joinable()) return;
    std::unique_lock lock(running->mutex);
    // The predicate also covers a print that ended before this wait began, whose notification had
    // no listener.
    if (running->ended.wait_for(lock, quitWait, [this] { return running->done; })) {
        lock.unlock();
        worker.join();
        return;
    }
    // Set with the lock still held: the thread cannot have passed its own check yet, so it will
    // see the flag before it would use the queue.
    running->abandoned = true;
    lock.unlock();
    log.Write("Print: the printer has not answered yet; the app ends and leaves the print to finish on its own");
    worker.detach();
}

PrintOutcome PrintingThread::Print(const std::vector<std::uint8_t>& rgba, int width, int height,
                                   const std::string& title) {
    // Runs on the caller's thread and blocks it; no Running is made, so Busy does not count it.
    return print({rgba, width, height, title}, log);
}

void PrintingThread::Start(PrintJob job, PrintAnswer answered) {
    if (Busy()) {
        answered({false, kStillPrinting});
        return;
    }
    // A finished thread stays joinable, and assigning over a joinable std::thread terminates the
    // program. Busy was false, so this join is short.
    if (worker.joinable()) worker.join();
    running = std::make_shared<Running>();
    running->job = std::move(job);
    running->print = print;
    running->answered = std::move(answered);
    running->mainThread = &mainThread;
    running->log = &log;
    worker = std::thread(Run, running);
}

bool PrintingThread::Busy() const {
    if (!running) return false;
    std::lock_guard lock(running->mutex);
    return !running->done;
}

void PrintingThread::Run(const std::shared_ptr<Running>& running) {
    const PrintOutcome outcome = running->print(running->job, running->lines);
    std::lock_guard lock(running->mutex);
    running->done = true;
    running->ended.notify_all();
    // Posted under the lock, so the destructor cannot finish between the check and the Post. The
    // capture keeps the lines and callback alive even if another Start replaces the member first.
    if (!running->abandoned) running->mainThread->Post([running, outcome] { Answer(*running, outcome); });
}

void PrintingThread::Answer(Running& running, const PrintOutcome& outcome) {
    for (const std::string& line : running.lines.Lines()) running.log->Write(line);
    running.answered(outcome);
}

}  // namespace crayvelle
