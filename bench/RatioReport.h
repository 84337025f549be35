#pragma once
// Benchmarks that compare against a reference measured in the same run: each pair's ratio is
// printed after the runs, as measured time / reference time (below 1 is faster).
#include <string>
#include <vector>

namespace crayvelle::bench {

struct RatioPair {
    std::string measured;
    std::string reference;
};

std::vector<RatioPair>& RatioPairs();

// Registers a pair at start-up: `static const bool added = AddRatio("BM_A", "BM_B");`.
bool AddRatio(const std::string& measured, const std::string& reference);

}  // namespace crayvelle::bench
