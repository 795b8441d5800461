/*
 * Runs a benchmark program through run_child with CSV output and turns its rows into
 * BenchmarkResult entries keyed by benchmark name. Each line is split into fields and matched to
 * the latest header, so columns are found by name and not by position. Median rows and plain rows
 * are collected in separate maps, and the plain ones are returned only when there is no median.
 * Times are converted to milliseconds on the way.
 */
#include "benchmark_csv.hpp"

#include <sstream>

#include "child_process.hpp"

namespace bench {

namespace {

// One CSV line; fields may be quoted.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string f;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote, and must be tested
            // before the closing quote. So a,"b,""c""" gives the two fields a and b,"c".
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                f += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                f += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.push_back(f);
            f.clear();
        } else {
            f += c;
        }
    }
    // No comma follows the last field, so it is added here; an empty line thus gives one empty
    // field.
    out.push_back(f);
    return out;
}

double to_ms(double v, const std::string& unit) {
    if (unit == "ns") return v / 1e6;
    if (unit == "us") return v / 1e3;
    if (unit == "s") return v * 1e3;
    // Milliseconds, and a unit not listed above, pass through unchanged.
    return v;
}

}  // namespace

std::map<std::string, BenchmarkResult> run_benchmarks(const std::string& program, const std::string& filter,
                                                      int repetitions, std::string& error) {
    std::map<std::string, BenchmarkResult> results, single;
    ChildOptions options;
    options.timeout_s = 600;
    const ChildRun run = run_child({program, "--benchmark_format=csv", "--benchmark_filter=" + filter,
                                    "--benchmark_repetitions=" + std::to_string(repetitions),
                                    "--benchmark_report_aggregates_only=true"},
                                   options);
    if (!run.ran) {
        error = program + " failed: " + run.err.substr(0, 400);
        return results;
    }
    std::istringstream in(run.out);
    std::string line;
    std::vector<std::string> header;
    bool is_single = false;
    while (std::getline(in, line)) {
        if (line.rfind("name,", 0) == 0) {
            header = fields(line);
            continue;
        }
        // Whatever the program prints before the header can't be matched to columns and is
        // skipped.
        if (header.empty()) continue;
        const std::vector<std::string> f = fields(line);
        std::map<std::string, std::string> row;
        // Stops at the shorter of the two, so a cut-off line leaves its last columns unset, and
        // row[...] then reads them as empty.
        for (size_t i = 0; i < header.size() && i < f.size(); ++i) row[header[i]] = f[i];
        std::string name = row["name"];
        const std::string suffix = "_median";
        const bool is_median =
            name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        // One repetition has no aggregates: its own row is the figure.
        if (!is_median && name.find("_mean") == std::string::npos && name.find("_stddev") == std::string::npos &&
            name.find("_cv") == std::string::npos) {
            is_single = true;
        } else if (!is_median) {
            continue;
        } else {
            name.resize(name.size() - suffix.size());
            is_single = false;
        }
        // A benchmark that reported an error gets no entry, but reading goes on, so error can be
        // set while other results are returned.
        if (row["error_occurred"] == "true") {
            error = name + ": " + row["error_message"];
            continue;
        }
        BenchmarkResult r;
        const std::string unit = row["time_unit"];
        // std::stod throws on an empty string, so an empty time is read as 0.
        r.real_ms = to_ms(std::stod(row["real_time"].empty() ? "0" : row["real_time"]), unit);
        r.cpu_ms = to_ms(std::stod(row["cpu_time"].empty() ? "0" : row["cpu_time"]), unit);
        r.label = row["label"];
        static const std::vector<std::string> standard = {"name", "iterations", "real_time", "cpu_time",
                                                          "time_unit", "bytes_per_second", "items_per_second",
                                                          "label", "error_occurred", "error_message"};
        // User counters such as "quads" have columns of their own in the CSV, so a filled column
        // outside the standard list is taken as a counter. A benchmark without that counter leaves
        // the column empty.
        for (const auto& [k, v] : row) {
            bool known = false;
            for (const auto& s : standard) known = known || s == k;
            if (!known && !v.empty()) r.counters[k] = std::stod(v);
        }
        (is_single ? single : results)[name] = r;
    }
    if (results.empty()) results = std::move(single);
    // An error noted from a row says more than this general one, so it is kept.
    if (results.empty() && error.empty()) error = program + ": no results for '" + filter + "'";
    return results;
}

}  // namespace bench
