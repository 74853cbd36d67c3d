// The word New Game draws from large generated word files, pinned so that a faster reader cannot change it.
#include <gtest/gtest.h>

#include <string>

#include "directors/frm_directors.h"
#include "directors/tests/names_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/generated_words.h"

namespace directors::testing {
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

class PinnedDraw : public NamesFileTest {};

TEST_F(PinnedDraw, SameWordForSameRandomNumber) {
    const Case cases[] = {
        {{Alphabet::Latin, Encoding::Windows1253, false, 3000, 1}, "", 0.0f, "yb"},
        {{Alphabet::Latin, Encoding::Windows1253, false, 3000, 1}, "", 0.125f, "Vozf Eqywxk"},
        {{Alphabet::Latin, Encoding::Windows1253, false, 3000, 2}, "", 0.9999f, "Am"},
        {{Alphabet::Latin, Encoding::Utf8, false, 3000, 3}, "", 0.5f, "bcflxrhnm"},
        {{Alphabet::Latin, Encoding::Utf8, true, 3000, 4}, "\xFF\r\n", 0.7f, "Ikyvduz Eikn"},
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "", 0.3f, ""},
        // One stray byte at the very end makes the whole file Windows-1253.
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "\xFF", 0.3f, ""},
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 6}, "", 0.61f, ""},
        {{Alphabet::Latin, Encoding::Utf8, false, 3000, 7}, "", 0.45f, "Lqndzxvzm Eihav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.file.seed << " tail " << c.tail.size() << " r " << c.r);
        write_names(surface::testing::generate_words(c.file) + c.tail);
        auto driver = surface::testing::Driver::of<Frm_Directors>();
        driver.start();
        driver.random().push(c.r);
        ASSERT_TRUE(driver.click("Cmd_NewGame"));
        EXPECT_EQ(driver.window<Frm_Directors>().fullName(), c.word);
    }
}

}  // namespace
}  // namespace directors::testing
