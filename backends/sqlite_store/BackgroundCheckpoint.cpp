/*
 * Runs SQLite WAL checkpoints on a worker thread, so that Request returns without waiting for one.
 * The flags and the problem list are shared under one mutex, and one condition variable wakes both
 * the worker and callers of Wait. Requests made before the worker picks them up merge into one
 * run.
 */
#include "backends/sqlite_store/BackgroundCheckpoint.h"

#include <memory>
#include <system_error>
#include <utility>

#include "backends/sqlite_store/SqliteConnection.h"

namespace crayvelle {

BackgroundCheckpoint::BackgroundCheckpoint(std::filesystem::path file_) : file(std::move(file_)) {
    try {
        worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No threads here: Started() stays false.
    }
}

BackgroundCheckpoint::~BackgroundCheckpoint() {
    if (!Started()) return;
    {
        std::lock_guard<std::mutex> hold(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void BackgroundCheckpoint::Request() {
    {
        std::lock_guard<std::mutex> hold(mutex);
        asked = true;
    }
    changed.notify_all();
}

void BackgroundCheckpoint::Wait() {
    std::unique_lock<std::mutex> hold(mutex);
    changed.wait(hold, [this] { return !asked && !busy; });
}

std::vector<std::string> BackgroundCheckpoint::TakeProblems() {
    std::lock_guard<std::mutex> hold(mutex);
    return std::exchange(problems, {});
}

void BackgroundCheckpoint::Run() {
    std::unique_ptr<SqliteConnection> db;
    std::unique_lock<std::mutex> hold(mutex);
    while (true) {
        changed.wait(hold, [this] { return asked || stopping; });
        // A checkpoint asked for before stopping still runs: the commit it follows is synced by it.
        if (!asked) return;
        asked = false;
        // Set under the same lock that clears asked, so Wait cannot see both false before the
        // checkpoint ends.
        busy = true;
        // Request and TakeProblems stay usable during the disk work; a request made meanwhile sets
        // asked again and brings another round.
        hold.unlock();
        std::string problem;
        try {
            if (!db) db = std::make_unique<SqliteConnection>(file);
            db->Execute("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const std::exception& error) {
            problem = error.what();
            // The next request then opens a new connection.
            db.reset();
        }
        hold.lock();
        busy = false;
        if (!problem.empty()) problems.push_back(problem);
        changed.notify_all();
    }
}

}  // namespace crayvelle
