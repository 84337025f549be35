// Printing off the main thread: the frames go on while the print waits, its answer and log
// lines come through the main thread's queue, one print at a time, and an app that ends
// while a print hangs neither hangs nor is reached by it afterwards.
#include "support/PrintingThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "platform/MainThreadQueue.h"
#include "support/MemoryLog.h"

namespace crayvelle {
namespace {

using namespace std::chrono_literals;

// A print that waits until the test lets it end, as lp waiting on a print service does.
class HeldPrint {
public:
    PrintingThread::BlockingPrint Function() {
        return [gate = gate, started = started, kept = kept](const PrintJob& job, Log& log) {
            ++*started;
            gate->wait();
            log.Write("printed " + job.title);
            return PrintOutcome{true, "sent " + job.title};
        };
    }
    void WaitUntilStarted() {
        while (*started == 0) std::this_thread::sleep_for(1ms);
    }
    void Let() { release.set_value(); }
    // True once the print's thread has let go of everything it held.
    bool Gone() const { return kept.use_count() == 1; }

    std::promise<void> release;
    std::shared_ptr<std::shared_future<void>> gate = std::make_shared<std::shared_future<void>>(release.get_future());
    std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<int> kept = std::make_shared<int>(0);
};

PrintJob Job(const std::string& title) { return {{1, 2, 3, 255}, 1, 1, title}; }

// Runs the queue once a millisecond, as frames would, until answered or 5 s have passed.
int FramesUntil(MainThreadQueue& queue, const std::optional<PrintOutcome>& answer) {
    int frames = 0;
    for (; !answer && frames < 5000; ++frames) {
        queue.RunPending();
        std::this_thread::sleep_for(1ms);
    }
    return frames;
}

TEST(PrintingThreadTest, AnswersThroughTheQueueWhileTheFramesGoOnAndRefusesASecondPrintMeanwhile) {
    MainThreadQueue queue;
    MemoryLog log;
    HeldPrint held;
    PrintingThread printing(held.Function(), queue, log);
    std::optional<PrintOutcome> first, second;

    printing.Start(Job("cat"), [&](const PrintOutcome& outcome) { first = outcome; });
    held.WaitUntilStarted();
    for (int frame = 0; frame < 20; ++frame) queue.RunPending();
    printing.Start(Job("dog"), [&](const PrintOutcome& outcome) { second = outcome; });

    EXPECT_FALSE(first) << "no answer before the print ends";
    ASSERT_TRUE(second) << "a second print is answered at once";
    EXPECT_FALSE(second->sent);
    EXPECT_EQ(second->message, "A picture is still on its way to the printer. Wait a moment, then try again.");
    held.Let();
    FramesUntil(queue, first);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->message, "sent cat");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"printed cat"}) << "logged on the main thread, with the answer";

    std::optional<PrintOutcome> again;
    printing.Start(Job("owl"), [&](const PrintOutcome& outcome) { again = outcome; });
    FramesUntil(queue, again);
    ASSERT_TRUE(again) << "the next print runs once the first has answered";
    EXPECT_EQ(again->message, "sent owl");
}

TEST(PrintingThreadTest, EndingWhileAPrintHangsWaitsBrieflyAndTheLatePrintReachesNothing) {
    MainThreadQueue queue;
    MemoryLog log;
    HeldPrint held;
    bool answered = false;
    const auto before = std::chrono::steady_clock::now();
    {
        PrintingThread printing(held.Function(), queue, log, 50ms);
        printing.Start(Job("cat"), [&](const PrintOutcome&) { answered = true; });
        held.WaitUntilStarted();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s) << "ending waits only briefly";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("leaves the print to finish on its own"), std::string::npos);

    held.Let();
    for (int waited = 0; !held.Gone() && waited < 5000; ++waited) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(held.Gone()) << "the print's thread ended";
    queue.RunPending();
    EXPECT_FALSE(answered) << "nothing is posted once the app has ended";
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(PrintingThreadTest, EndingAfterThePrintAnsweredJoinsItsThread) {
    MainThreadQueue queue;
    MemoryLog log;
    HeldPrint held;
    std::optional<PrintOutcome> answer;
    {
        PrintingThread printing(held.Function(), queue, log);
        printing.Start(Job("cat"), [&](const PrintOutcome& outcome) { answer = outcome; });
        held.Let();
        FramesUntil(queue, answer);
    }
    ASSERT_TRUE(answer);
    EXPECT_TRUE(held.Gone());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"printed cat"});
}

}  // namespace
}  // namespace crayvelle
