// The word New Game draws from large generated word files, pinned so that a faster reader cannot change it.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "gallix_frames/form1.h"
#include "gallix_frames/tests/word_folder_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/pinned_draws.h"

namespace gallix_frames::testing {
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
            [&] { return driver_in(m_folder); }, "Run",
            [](surface::testing::Driver& driver) { return driver.window<Form1>().wantedWord(); });
    }
};

TEST_F(PinnedDraws, SameWordForSameRandomNumber) {
    const PinnedDraw cases[] = {
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 1}, "", 0.0f, " ΔΙΩΩΗΧΏΐ"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 1}, "", 0.125f, "\xCE\xA4\xCE\x9A\xCE\x90\xCE\xAB\t"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 2}, "", 0.9999f, "ΦΑΡΛΠΣΗΥΑΆΖΠΥΪΔΡΟΦΒΗΨΣΩΣ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 3}, "", 0.5f, "ΆΦΟΜΔΆΓΎΚ"},
        {{Alphabet::Greek, Encoding::Utf8, true, 3000, 4}, "\xFF\r\n", 0.7f, " ΓΓΉ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "", 0.3f, "ΏΟΩΡΘΫΥΙΝΣΔΣΗΎΎΊΚΖΩΥ"},
        // One stray byte at the very end makes the whole file Windows-1253.
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "\xFF", 0.3f, "ΞΏΟ‡"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 6}, "", 0.61f, "ΫΘΒΑΎΖΚΦΘΕ"},
        {{Alphabet::Latin, Encoding::Utf8, false, 3000, 7}, "", 0.45f, "TΜZ"},
    };
    expect_draws(cases);
}

// Files small enough to come whole in one read, each drawn from twice in a row, as New Game after
// New Game on the same file draws, and then once more after other files.
TEST_F(PinnedDraws, SameWordForSameRandomNumberInSmallFiles) {
    const PinnedDraw cases[] = {
        {{Alphabet::Greek, Encoding::Windows1253, false, 100, 11}, "", 0.25f, "ΆΞΘΧΆΊΊΐΜΞΪΏΐΊΔΨΦΧΤΩ"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 100, 11}, "", 0.75f, "ΡΟΕΦ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 100, 12}, "", 0.5f, "ΐΜΓΞΤΥΝΥ"},
        {{Alphabet::Greek, Encoding::Utf8, true, 60, 13}, "\xFF\r\n", 0.7f, "ΧΌΎΖΓΣΜΩΔΑΚΦΞΐΥΔΗΕΎΈΈΧΗΚΨΐΉΜΟΥΑ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 100, 14}, "", 0.3f, "ΗΓΦΆΑΚΛΕΧΫ"},
        {{Alphabet::Greek, Encoding::Utf8, false, 100, 14}, "\xFF", 0.3f, "ΞΏΒ«"},
        {{Alphabet::Greek, Encoding::Windows1253, false, 100, 11}, "", 0.25f, "ΆΞΘΧΆΊΊΐΜΞΪΏΐΊΔΨΦΧΤΩ"},
    };
    expect_draws(cases);
}

}  // namespace
}  // namespace gallix_frames::testing
