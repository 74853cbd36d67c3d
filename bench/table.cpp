// Row formatting, medians and the clock the benchmarks share.
#include "bench/table.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace bench {

void print_header() {
    std::printf("| figure | game | ours | floor | ratio | target | met |\n");
    std::printf("|---|---|---:|---:|---:|---:|---|\n");
}

void print_row(const Row& row) {
    // A floor of zero, which median gives for no samples, prints a ratio of 0 instead of dividing
    // by zero.
    const double ratio = row.floor > 0 ? row.ours / row.floor : 0;
    std::string target = "-";
    std::string met = "-";
    if (row.target) {
        char text[32];
        std::snprintf(text, sizeof text, "<= %.2f", *row.target);
        target = text;
        // The unrounded ratio decides: 1.5004 against 1.5 prints as 1.500 but NO.
        met = ratio <= *row.target ? "yes" : "NO";
    }
    std::printf("| %s | %s | %.*f %s | %.*f %s | %.3f | %s | %s |\n", row.figure.c_str(), row.game.c_str(), row.decimals,
                row.ours, row.unit.c_str(), row.decimals, row.floor, row.unit.c_str(), ratio, target.c_str(), met.c_str());
    std::fflush(stdout);
}

// Takes a copy, so sorting leaves the caller's samples in run order.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    // For 4, 1, 3, 2 the sorted middle pair is 2 and 3, giving 2.5.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double now() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace bench
