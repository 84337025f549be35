// Start-up of the built program to its first frame (a headless run of one frame) against
// `--help`, which only starts the process and prints, in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/RatioReport.h"

namespace crayvelle {
namespace {

const std::string kBinary = CRAYVELLE_BINARY_DIR "/crayvelle";

// Runs the program with its output thrown away; false when it did not end with 0.
bool RunProgram(const std::vector<std::string>& arguments) {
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
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state)
        if (!RunProgram(arguments)) {
            state.SkipWithError("the program did not run; build the crayvelle target first");
            break;
        }
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("crayvelle-bench-" + std::to_string(getpid()));
    Measure(state, {"--headless", "--frames", "1", "--data-dir", data.string()});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpHelp(benchmark::State& state) { Measure(state, {"--help"}); }
BENCHMARK(BM_StartUpHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kStartUpRatio = bench::AddRatio("BM_StartUpToFirstFrame/real_time", "BM_StartUpHelp/real_time");

}  // namespace
}  // namespace crayvelle
