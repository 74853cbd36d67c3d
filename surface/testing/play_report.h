// What a long random play of a window reached: printed for the record, and checked when the play was long.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "surface/testing/random_play.h"

namespace surface::testing {

struct PlayCount {
    std::string_view name;
    long value;
    bool must_happen = true;  // a long play that never got here has missed part of the game
};

// Prints "PLAY game seed S actions A games G" and each count, and for a play of 10,000 actions or
// more expects every count that must happen to be above zero.
inline void report_play(std::string_view game, const PlaySettings& settings, long games,
                        const std::vector<PlayCount>& counts) {
    std::cout << "PLAY " << game << " seed " << settings.seed << " actions " << settings.actions << " games " << games;
    for (const PlayCount& count : counts) std::cout << ' ' << count.name << ' ' << count.value;
    std::cout << "\n";
    if (settings.actions < 10000) return;
    for (const PlayCount& count : counts) {
        if (count.must_happen) {
            EXPECT_GT(count.value, 0) << count.name;
        }
    }
}

}  // namespace surface::testing
