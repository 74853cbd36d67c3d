// The word New Game draws from large generated word files, pinned so that a faster reader cannot change it.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "gallix_board/form1.h"
#include "gallix_board/tests/word_folder_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/pinned_draws.h"

namespace gallix_board::testing {
namespace {

using surface::Encoding;
using surface::testing::Alphabet;
using surface::testing::PinnedDraw;

class PinnedDraws : public WordFolderTest {
protected:
    // New Game on each case's file with its random number, and the word it drew.
    void expect_draws(std::span<const PinnedDraw> cases) {
        surface::testing::expect_pinned_draws(
            cases, [&](const std::string& bytes) { write_bytes(bytes); },
            [] { return surface::testing::Driver::of<Form1>(); }, "Command2",
            [](surface::testing::Driver& driver) { return driver.window<Form1>().word(); });
    }
};

TEST_F(PinnedDraws, SameWordForSameRandomNumber) {
    const PinnedDraw cases[] = {
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 1}, "", 0.0f, "λαεήϊέίδμί"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 1}, "", 0.125f, "ωίζ"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 2}, "", 0.9999f, "Οκ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 3}, "", 0.5f, "δίέτεςτεή"},
        {{Alphabet::Greek, Encoding::Utf8, true, 3000, 4}, "\xFF\r\n", 0.7f, "απτύα"},
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "", 0.3f, "χέηχηώ"},
        // One stray byte at the very end makes the whole file Windows-1253.
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "\xFF", 0.3f, "ΞΊ"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 6}, "", 0.61f, "ώϊφγκϊά"},
        {{Alphabet::Latin, Encoding::Utf8, false, 3000, 7}, "", 0.45f, ""},
    };
    expect_draws(cases);
}

// Files small enough to come whole in one read, each drawn from twice in a row, as New Game after
// New Game on the same file draws, and then once more after other files.
TEST_F(PinnedDraws, SameWordForSameRandomNumberInSmallFiles) {
    const PinnedDraw cases[] = {
        {{Alphabet::Greek, Encoding::Windows1253, false, 100, 11}, "", 0.25f, "άυόπυώξοζθ"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 100, 11}, "", 0.75f, "υ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 100, 12}, "", 0.5f, "ΐμγξτυνυ"},
        {{Alphabet::Greek, Encoding::Utf8, true, 60, 13}, "\xFF\r\n", 0.7f, "Ζθώπέ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 100, 14}, "", 0.3f, "Ωθμβΐ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 100, 14}, "\xFF", 0.3f, ""},
        {{Alphabet::Greek, Encoding::Windows1253, false, 100, 11}, "", 0.25f, "άυόπυώξοζθ"},
    };
    expect_draws(cases);
}

}  // namespace
}  // namespace gallix_board::testing
