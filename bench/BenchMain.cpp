// The benchmark program's entry: the runs as Google Benchmark reports them, then one ratio
// line per registered pair whose both sides ran.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "bench/RatioReport.h"

namespace crayvelle::bench {

std::vector<RatioPair>& RatioPairs() {
    static std::vector<RatioPair> pairs;
    return pairs;
}

bool AddRatio(const std::string& measured, const std::string& reference) {
    RatioPairs().push_back({measured, reference});
    return true;
}

namespace {

// Keeps each run's time per iteration beside the console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perIteration[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nRatios (time / reference time in the same run):\n");
        for (const RatioPair& pair : RatioPairs()) {
            auto measured = perIteration.find(pair.measured);
            auto reference = perIteration.find(pair.reference);
            if (measured == perIteration.end() || reference == perIteration.end()) continue;
            std::printf("  %-44s / %-44s %8.3f\n", pair.measured.c_str(), pair.reference.c_str(),
                        measured->second / reference->second);
        }
    }

private:
    std::map<std::string, double> perIteration;
};

}  // namespace
}  // namespace crayvelle::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    crayvelle::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
