// The rows every benchmark prints, one Markdown table for scripts/bench to put together.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Row {
    std::string figure;
    std::string game;
    double ours = 0;
    double floor = 0;
    std::string unit;              // of ours and floor
    std::optional<double> target;  // the highest ratio that meets it; none for a figure shown as it is
    int decimals = 2;
};

// The header of the table, with its separator line.
void print_header();
void print_row(const Row& row);

double median(std::vector<double> values);

// CLOCK_MONOTONIC in seconds.
double now();

}  // namespace bench
