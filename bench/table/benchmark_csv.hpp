// Runs one of the Google Benchmark programs of bench/ and reads its results back.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

struct BenchmarkResult {
    double real_ms = 0, cpu_ms = 0;  // per iteration, in milliseconds
    std::string label;
    std::map<std::string, double> counters;
};

// The medians of `repetitions` runs of every benchmark of `program` that `filter` selects,
// by benchmark name (without the "_median" suffix). Empty, with `error`, when the program
// fails.
std::map<std::string, BenchmarkResult> run_benchmarks(const std::string& program, const std::string& filter,
                                                      int repetitions, std::string& error);

}  // namespace bench
