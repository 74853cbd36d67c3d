// The word New Game draws from large generated word files, pinned so that a faster reader cannot change it.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "surface/testing/driver.h"
#include "surface/testing/generated_words.h"

namespace surface::testing {

struct PinnedDraw {
    GeneratedWords file;
    std::string tail;  // bytes after the generated ones
    float r;           // the random number New Game draws with
    std::string word;  // the word it must draw, or "" for none
};

// For each case: `write` puts the file's bytes where the game reads them, `make_driver` gives
// a window, New Game is clicked with the case's random number next, and `drawn` must give the word.
template <typename Write, typename MakeDriver, typename Drawn>
void expect_pinned_draws(std::span<const PinnedDraw> cases, Write write, MakeDriver make_driver,
                         std::string_view new_game, Drawn drawn) {
    for (const PinnedDraw& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.file.seed << " tail " << c.tail.size() << " r " << c.r);
        write(generate_words(c.file) + c.tail);
        Driver driver = make_driver();
        driver.start();
        driver.random().push(c.r);
        ASSERT_TRUE(driver.click(new_game));
        EXPECT_EQ(drawn(driver), c.word);
    }
}

}  // namespace surface::testing
