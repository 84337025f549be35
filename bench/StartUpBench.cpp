// Start-up of the built program to its first frame (a headless run of one frame) against
// `--help`, which only starts the process and prints, in the same run; and the same start-up
// with 24 and 100 pictures stored against one with none, timed and measured for peak memory
// in the same iterations.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/RatioReport.h"
#include "bench/Stopwatch.h"

namespace crayvelle {
namespace {

const std::string kBinary = CRAYVELLE_BINARY_DIR "/crayvelle";

struct Finished {
    bool ok = false;
    long peakKib = 0;
};

// Runs the program with its output thrown away; ok when it ended with 0.
Finished RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(kBinary.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(kBinary.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const bool ended = child > 0 && wait4(child, &status, 0, &usage) == child;
    return {ended && WIFEXITED(status) && WEXITSTATUS(status) == 0, usage.ru_maxrss};
}

void Measure(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state)
        if (!RunProgram(arguments).ok) {
            state.SkipWithError("the program did not run; build the crayvelle target first");
            break;
        }
}

std::filesystem::path DataFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("crayvelle-bench-" + std::to_string(getpid()) + "-" + name);
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data = DataFolder("empty");
    Measure(state, {"--headless", "--frames", "1", "--data-dir", data.string()});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpHelp(benchmark::State& state) { Measure(state, {"--help"}); }
BENCHMARK(BM_StartUpHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kStartUpRatio = bench::AddRatio("BM_StartUpToFirstFrame/real_time", "BM_StartUpHelp/real_time");

// A script that opens a picture under each key, paints a stroke and goes home, which stores
// it: the 17 colouring pages and 6 blank canvases of the lists first, then further keys the
// lists do not show.
std::string PaintingScript(int pictures) {
    std::string script;
    for (int i = 0; i < pictures; ++i) {
        const bool page = i < 17 || i >= 23;
        const std::string key = page ? "ColoringList" + std::to_string(i < 17 ? i : i - 6) : "PaintingList" + std::to_string(i - 17);
        script += "open-picture " + std::to_string(page ? i % 17 : -1) + " " + key + "\nframes 1\n";
        script += "press 400 " + std::to_string(300 + i % 100) + "\nmove 700 380\nrelease 800 400\nframes 1\n";
        script += "tap Home\nframes 2\n";
    }
    return script;
}

// A data folder holding this many stored pictures, made by the program itself.
std::filesystem::path StoreWith(int pictures) {
    const std::filesystem::path data = DataFolder(std::to_string(pictures));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::filesystem::path script = data.string() + ".txt";
    std::ofstream(script) << PaintingScript(pictures);
    const bool made = RunProgram({"--headless", "--script", script.string(), "--data-dir", data.string()}).ok;
    std::filesystem::remove(script);
    return made ? data : std::filesystem::path{};
}

// Each iteration starts the program once with the pictures and once without; the time is that
// of the start with pictures, `ratio` and `memoryRatio` its time and peak memory against the other's.
void BM_StartUpWithPictures(benchmark::State& state) {
    const std::filesystem::path none = StoreWith(0), stored = StoreWith(static_cast<int>(state.range(0)));
    if (none.empty() || stored.empty()) return state.SkipWithError("the pictures could not be stored; build crayvelle");
    double with = 0, without = 0, peakWith = 0, peakWithout = 0;
    for (auto _ : state) {
        bench::Clock::time_point start = bench::Clock::now();
        const Finished a = RunProgram({"--headless", "--frames", "1", "--data-dir", stored.string()});
        const double seconds = bench::SecondsSince(start);
        state.SetIterationTime(seconds);
        start = bench::Clock::now();
        const Finished b = RunProgram({"--headless", "--frames", "1", "--data-dir", none.string()});
        without += bench::SecondsSince(start);
        with += seconds;
        peakWith += static_cast<double>(a.peakKib);
        peakWithout += static_cast<double>(b.peakKib);
    }
    state.counters["ratio"] = with / without;
    state.counters["memoryRatio"] = peakWith / peakWithout;
    state.counters["peakMiB"] = peakWith / 1024 / static_cast<double>(state.iterations());
    std::filesystem::remove_all(none);
    std::filesystem::remove_all(stored);
}
BENCHMARK(BM_StartUpWithPictures)->Arg(24)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crayvelle
