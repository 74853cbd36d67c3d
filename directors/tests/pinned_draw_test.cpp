// The word New Game draws from large generated word files, pinned so that no change of the reader moves it.
#include <gtest/gtest.h>

#include <string>

#include "directors/frm_directors.h"
#include "directors/tests/names_fixture.h"
#include "surface/testing/driver.h"
#include "surface/testing/pinned_draws.h"

namespace directors::testing {
namespace {

using surface::Encoding;
using surface::testing::Alphabet;
using surface::testing::PinnedDraw;

class PinnedDraws : public NamesFileTest {};

TEST_F(PinnedDraws, SameWordForSameRandomNumber) {
    const PinnedDraw cases[] = {
        {{Alphabet::Latin, Encoding::Windows1253, false, 3000, 1}, "", 0.0f, "yb"},
        {{Alphabet::Latin, Encoding::Windows1253, false, 3000, 1}, "", 0.125f, "Vozf Eqywxk"},
        {{Alphabet::Latin, Encoding::Windows1253, false, 3000, 2}, "", 0.9999f, "Am"},
        {{Alphabet::Latin, Encoding::Utf8, false, 3000, 3}, "", 0.5f, "cfhdvnnoe"},
        {{Alphabet::Latin, Encoding::Utf8, true, 3000, 4}, "\xFF\r\n", 0.7f, "wagkuutgqeucponcywgbjsay"},
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "", 0.3f, ""},
        // One stray byte at the very end makes the whole file Windows-1253.
        {{Alphabet::Greek, Encoding::Utf8, false, 3000, 5}, "\xFF", 0.3f, ""},
        {{Alphabet::Greek, Encoding::Windows1253, false, 3000, 6}, "", 0.61f, ""},
        {{Alphabet::Latin, Encoding::Utf8, false, 3000, 7}, "", 0.45f, "Lqndzxvzm Eihav"},
    };
    surface::testing::expect_pinned_draws(
        cases, [&](const std::string& bytes) { write_names(bytes); },
        [] { return surface::testing::Driver::of<Frm_Directors>(); }, "Cmd_NewGame",
        [](surface::testing::Driver& driver) { return driver.window<Frm_Directors>().fullName(); });
}

}  // namespace
}  // namespace directors::testing
