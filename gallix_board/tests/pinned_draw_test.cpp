// The word New Game draws from large generated word files, pinned so that a faster reader cannot change it.
#include <gtest/gtest.h>

#include <string>

#include "gallix_board/form1.h"
#include "gallix_board/tests/word_folder_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/generated_words.h"

namespace gallix_board::testing {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.file.seed << " tail " << c.tail.size() << " r " << c.r);
        write_bytes(surface::testing::generate_words(c.file) + c.tail);
        auto driver = surface::testing::Driver::of<Form1>();
        driver.start();
        driver.random().push(c.r);
        ASSERT_TRUE(driver.click("Command2"));
        EXPECT_EQ(driver.window<Form1>().word(), c.word);
    }
}

}  // namespace
}  // namespace gallix_board::testing
