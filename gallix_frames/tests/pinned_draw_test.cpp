// The word New Game draws from large generated word files, pinned so that a faster reader cannot change it.
#include <gtest/gtest.h>

#include <string>

#include "gallix_frames/form1.h"
#include "gallix_frames/tests/word_folder_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/generated_words.h"

namespace gallix_frames::testing {
namespace {

using surface::Encoding;
using surface::testing::Alphabet;
using surface::testing::GeneratedWords;

struct Case {
    GeneratedWords file;
    std::string tail;  // bytes after the generated ones
    float r;
    std::string word;
};

class PinnedDraw : public WordFolderTest {};

TEST_F(PinnedDraw, SameWordForSameRandomNumber) {
    const Case cases[] = {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.file.seed << " tail " << c.tail.size() << " r " << c.r);
        write_bytes(surface::testing::generate_words(c.file) + c.tail);
        auto driver = driver_in(m_folder);
        driver.start();
        driver.random().push(c.r);
        ASSERT_TRUE(driver.click("Run"));
        EXPECT_EQ(driver.window<Form1>().wantedWord(), c.word);
    }
}

}  // namespace
}  // namespace gallix_frames::testing
