// The rows every benchmark prints, one Markdown table for scripts/bench to put together.
#pragma once

#include <string>
#include <vector>

namespace bench {

// What a row must stay within to meet its target: a ratio to its floor, a ceiling on our own
// figure in the row's unit, or nothing for a figure shown as it is.
struct Target {
    enum class Kind { none, ratio, ceiling };
    Kind kind = Kind::none;
    double limit = 0;

    static Target ratio(double highest) { return {Kind::ratio, highest}; }
    static Target ceiling(double highest) { return {Kind::ceiling, highest}; }
};

struct Row {
    std::string figure;
    std::string game;
    double ours = 0;
    double floor = 0;
    std::string unit;  // of ours and floor
    Target target;
    int decimals = 2;
};

// One line of the table that scripts/bench heads: figure, game, ours, floor, ratio, target, met.
void print_row(const Row& row);

double median(std::vector<double> values);

// CLOCK_MONOTONIC in seconds.
double now();

}  // namespace bench
