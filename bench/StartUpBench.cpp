// Start-up of the built program to its first frame (a headless run of one frame) against
// `--help`, which only starts the process and prints.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>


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

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Each iteration starts the program both ways, so the ratio compares costs of the same moment
// even on a busy machine.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("crayvelle-bench-" + std::to_string(getpid()));
    double starting = 0, help = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        const bool ran = RunProgram({"--headless", "--frames", "1", "--data-dir", data.string()});
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        starting += seconds;
        start = Clock::now();
        if (!ran || !RunProgram({"--help"})) {
            state.SkipWithError("the program did not run; build the crayvelle target first");
            break;
        }
        help += SecondsSince(start);
    }
    std::filesystem::remove_all(data);
    state.counters["ratio"] = starting / help;
    state.counters["help_ms"] = 1000 * help / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crayvelle
