// The word New Game draws from large generated word banks, pinned so that a faster reader cannot change it.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/pinned_draws.h"

namespace gallix_words::testing {
namespace {

using surface::Encoding;
using surface::testing::Alphabet;
using surface::testing::PinnedDraw;

class PinnedDraws : public WordBankTest {
protected:
    // New Game on each case's file with its random number, and the word it drew.
    void expect_draws(std::span<const PinnedDraw> cases) {
        surface::testing::expect_pinned_draws(
            cases, [&](const std::string& bytes) { write_bank(bytes); },
            [] { return surface::testing::Driver::of<Form1>(); }, "cmdNewGame",
            [](surface::testing::Driver& driver) { return driver.window<Form1>().TargetWord(); });
    }
};

TEST_F(PinnedDraws, SameWordForSameRandomNumber) {
    const PinnedDraw cases[] = {
        {{Alphabet::Latin, Encoding::Windows1253, false, 3000, 1}, "", 0.0f, "ETR.FVQU"},
        {{Alphabet::Latin, Encoding::Windows1253, false, 3000, 1}, "", 0.125f, "HODGEZHBX"},
        {{Alphabet::Latin, Encoding::Windows1253, false, 3000, 2}, "", 0.9999f, "XQGHDTZKXZNLDMKUMNXTMRZX"},
        {{Alphabet::Latin, Encoding::Utf8, false, 3000, 3}, "", 0.5f, "PODADFZMDZNXEKBPKOVFZEPJC"},
        {{Alphabet::Latin, Encoding::Utf8, true, 3000, 4}, "\xFF\r\n", 0.7f, "PPHA€"},
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "", 0.3f, "Ώ"},
        // One stray byte makes the whole file Windows-1253, so the UTF-8 letters read as pairs.
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "\xFF", 0.3f, "Ξ�"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 6}, "", 0.61f, "ΟΝΎΫΕΉΩ ΏΧ"},
    };
    expect_draws(cases);
}

// Files small enough to come whole in one read, each drawn from twice in a row, as New Game after
// New Game on the same file draws, and then once more after other files.
TEST_F(PinnedDraws, SameWordForSameRandomNumberInSmallFiles) {
    const PinnedDraw cases[] = {
        {{Alphabet::Latin, Encoding::Windows1253, false, 100, 11}, "", 0.25f, "INSR�LBCE"},
        {{Alphabet::Latin, Encoding::Windows1253, false, 100, 11}, "", 0.75f, "WTEDLAOV"},
        {{Alphabet::Latin, Encoding::Utf8, false, 100, 12}, "", 0.5f, "ZEEVOTLB"},
        {{Alphabet::Latin, Encoding::Utf8, true, 60, 13}, "\xFF\r\n", 0.7f, "HVA☃IF"},
        {{Alphabet::Greek, Encoding::Utf8, false, 100, 14}, "", 0.3f, "ΩΘΜΒΐ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 100, 14}, "\xFF", 0.3f, "Ξ©ΞΈΞΌΞ²Ξ�"},
        {{Alphabet::Latin, Encoding::Windows1253, false, 100, 11}, "", 0.25f, "INSR�LBCE"},
    };
    expect_draws(cases);
}

}  // namespace
}  // namespace gallix_words::testing
