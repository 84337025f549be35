#pragma once
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace crayvelle {

// Folds a store's write-ahead log back into its file on a thread and connection of its own, so
// a save returns once its pages are written and the two syncs of the checkpoint happen while
// the child goes on. A kill at any moment leaves the log to be folded in at the next opening.
class BackgroundCheckpoint {
public:
    // Started() is false where no thread can be started (the browser build); the owner then
    // checkpoints on its own connection.
    explicit BackgroundCheckpoint(std::filesystem::path file);
    // Finishes the checkpoint under way or asked for, then closes its connection.
    ~BackgroundCheckpoint();
    BackgroundCheckpoint(const BackgroundCheckpoint&) = delete;
    BackgroundCheckpoint& operator=(const BackgroundCheckpoint&) = delete;

    bool Started() const { return worker.joinable(); }
    // Asks for a checkpoint after the commit just made; several asked before one starts are one.
    void Request();
    // Returns when no checkpoint is asked for or under way.
    void Wait();
    // What went wrong since the last call, for the owner to log on its own thread.
    std::vector<std::string> TakeProblems();

private:
    void Run();

    const std::filesystem::path file;
    std::mutex mutex;
    std::condition_variable changed;
    bool asked = false;
    bool busy = false;
    bool stopping = false;
    std::vector<std::string> problems;
    std::thread worker;
};

}  // namespace crayvelle
