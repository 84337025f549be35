#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/Printer.h"

namespace crayvelle {

class Log;
class MainThreadQueue;

// Printing that waits on another program (CUPS's lp), run off the main thread, so a print
// service that hangs never stops the frames: one print at a time on a thread of its own, whose
// log lines and answer reach the main thread through its queue. A print asked for while one
// runs is answered at once that it must wait.
//   PrintingThread printing([](const PrintJob& job, Log& log) { return ...; }, mainThread, log);
//   printing.Start(job, answered);  // answered at the start of a later frame
// Destroyed while a print runs (the app ending), it waits for it up to quitWait, then leaves
// it to finish on its own: the thread then touches nothing but what it owns.
class PrintingThread : public Printer {
public:
    // Must own all it uses (it may outlive the app's services) and log only into the log given.
    using BlockingPrint = std::function<PrintOutcome(const PrintJob& job, Log& log)>;

    PrintingThread(BlockingPrint print, MainThreadQueue& mainThread, Log& log,
                   std::chrono::milliseconds quitWait = std::chrono::seconds(1));
    ~PrintingThread() override;
    PrintingThread(const PrintingThread&) = delete;
    PrintingThread& operator=(const PrintingThread&) = delete;

    PrintOutcome Print(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& title) override;
    void Start(PrintJob job, PrintAnswer answered) override;

private:
    struct Running;

    bool Busy() const;
    static void Run(const std::shared_ptr<Running>& running);
    static void Answer(Running& running, const PrintOutcome& outcome);

    BlockingPrint print;
    MainThreadQueue& mainThread;
    Log& log;
    std::chrono::milliseconds quitWait;
    std::shared_ptr<Running> running;
    std::thread worker;
};

}  // namespace crayvelle
