// Reading the first lines of the names file, and the shape of a playable name.
#include "directors/names_file.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "surface/code_page.h"
#include "surface/text.h"

namespace directors {

surface::Result<surface::FirstLines> read_names_file() {
    return surface::read_first_lines(names_file_path, max_names);
}

surface::Result<bool> read_names_file(surface::FirstLines& names, surface::Rereading how) {
    return surface::read_first_lines_again(names_file_path, max_names, names, surface::LineForm::Decoded, how);
}

namespace {

constexpr std::uint64_t each_byte(std::uint8_t byte) { return 0x0101010101010101u * byte; }

// Eight bytes of a name at once: the high bit of each byte that is not an ASCII letter. Carries
// run only from a byte with its high bit set towards later bytes, so the first byte marked is
// always the first one that is not a letter.
std::uint64_t not_letters(const char* p) {
    static_assert(std::endian::native == std::endian::little, "the first byte in memory is the lowest");
    std::uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    // With the case bit set, a letter lies in 'a' to 'z'.
    const std::uint64_t small = bytes | each_byte(0x20);
    const std::uint64_t from_a = small + each_byte(0x80 - 'a');
    const std::uint64_t past_z = small + each_byte(0x80 - 'z' - 1);
    return (~from_a | past_z | bytes) & each_byte(0x80);
}

}  // namespace

bool playable(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    // The game counts a name's characters in 16 bits; a longer line could only overflow them.
    // No character is shorter than a byte, so only a long line needs counting.
    constexpr std::size_t most_characters = 32767;
    if (name.size() > most_characters && surface::text::length(name) > static_cast<long>(most_characters)) return false;
    std::size_t pos = 0;
    while (pos < name.size()) {
        // Most names are plain ASCII, whose only letters are A to Z and a to z: runs of them are
        // passed eight at a time, and the Unicode tables are asked only about other characters.
        if (name.size() - pos >= 8) {
            const std::uint64_t others = not_letters(name.data() + pos);
            if (others == 0) {
                pos += 8;
                continue;
            }
            pos += static_cast<std::size_t>(std::countr_zero(others) / 8);
        }
        const auto byte = static_cast<unsigned char>(name[pos]);
        if (static_cast<unsigned char>((byte | 0x20) - 'a') < 26) {
            ++pos;
        } else if (byte == ' ') {
            // A space is one byte, and no other character ends in that byte.
            if (name[pos - 1] == ' ') return false;
            ++pos;
        } else if (byte < 0x80) {
            return false;
        } else {
            const char32_t base = surface::text::base_letter(surface::utf8::next(name, pos));
            if (base < U'A' || base > U'Z') return false;
        }
    }
    return true;
}

}  // namespace directors
