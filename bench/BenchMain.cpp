// The benchmark program's entry: the runs as Google Benchmark reports them, then one ratio
// line per registered pair whose both sides ran.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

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

// Keeps each run's time per iteration beside the console output. With repetitions it keeps
// their median, steadier than any one of them, above all when the repetitions of a pair are
// interleaved (--benchmark_enable_random_interleaving), so both sides share the machine's moods.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perIteration[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nRatios (time / reference time in the same run):\n");
        for (const RatioPair& pair : RatioPairs()) {
            const std::optional<double> measured = Seconds(pair.measured), reference = Seconds(pair.reference);
            if (!measured || !reference) continue;
            std::printf("  %-44s / %-44s %8.3f\n", pair.measured.c_str(), pair.reference.c_str(),
                        *measured / *reference);
        }
    }

private:
    std::optional<double> Seconds(const std::string& name) const {
        if (auto median = medians.find(name); median != medians.end()) return median->second;
        if (auto run = perIteration.find(name); run != perIteration.end()) return run->second;
        return std::nullopt;
    }

    std::map<std::string, double> perIteration;
    std::map<std::string, double> medians;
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
