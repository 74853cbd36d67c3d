// Large word files made from a seed: realistic lines mixed with every kind of line a game must skip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "surface/text/encoding.h"

namespace surface::testing {

enum class Alphabet { Greek, Latin };

struct GeneratedWords {
    Alphabet alphabet = Alphabet::Greek;
    Encoding encoding = Encoding::Windows1253;
    bool bom = false;
    std::size_t lines = 1000;
    std::uint32_t seed = 1;
};

// The same description always gives the same bytes. Lines mix CR LF, LF and lone CR ends and hold
// words, names, blank and space-padded lines, overlong words, digits and signs; a
// Windows-1253 file also holds bytes the code page leaves unassigned.
std::string generate_words(const GeneratedWords& wanted);

// The decoded lines of a generated file in each alphabet and each encoding: every kind of line a
// game's rule must judge, for comparing two judgements of the same rule.
std::vector<std::string> generated_lines(std::size_t lines_each, std::uint32_t seed);

}  // namespace surface::testing
