// Row formatting, medians and the clock the benchmarks share.
#include "bench/table.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace bench {

void print_row(const Row& row) {
    // Without a positive floor the ratio is printed as 0.000 instead of dividing by zero.
    const double ratio = row.floor > 0 ? row.ours / row.floor : 0;
    std::string target = "-";
    std::string met = "-";
    char text[48];
    switch (row.target.kind) {
    case Target::Kind::none:
        break;
    case Target::Kind::ratio:
        std::snprintf(text, sizeof text, "<= %.2f", row.target.limit);
        target = text;
        // Compares the unrounded ratio: 11.004 against a floor of 10 prints 1.100 beside "<=
        // 1.10", yet gives NO.
        met = ratio <= row.target.limit ? "yes" : "NO";
        break;
    case Target::Kind::ceiling:
        std::snprintf(text, sizeof text, "<= %g %s", row.target.limit, row.unit.c_str());
        target = text;
        met = row.ours <= row.target.limit ? "yes" : "NO";
        break;
    }
    std::printf("| %s | %s | %.*f %s | %.*f %s | %.3f | %s | %s |\n", row.figure.c_str(), row.game.c_str(), row.decimals,
                row.ours, row.unit.c_str(), row.decimals, row.floor, row.unit.c_str(), ratio, target.c_str(), met.c_str());
    // Piped output is buffered in blocks, so the flush lets each row out as soon as it is
    // measured.
    std::fflush(stdout);
}

// Sorts its own copy, leaving the caller's samples in run order. For 1, 2, 3, 10 `mid` is 2 and
// the result (2 + 3) / 2 = 2.5; no samples give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Only differences between two readings mean anything, and setting the wall clock does not disturb
// them.
double now() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace bench
