// The framed game's rule for a playable line, and the draw among the lines that keep to it.
#include "gallix_frames/words.h"

#include <array>

#include "surface/text/code_page.h"
#include "surface/text/text.h"

namespace gallix_frames {

std::string word_file_path(const std::filesystem::path& folder) {
    return (folder / std::string(word_file_name)).string();
}

char32_t button_letter(char32_t character) {
    const char32_t base = surface::text::base_letter(character);
    // Α..Ω, where U+03A2 is the unassigned place of a capital final sigma.
    return base >= U'Α' && base <= U'Ω' && base != 0x03A2 ? base : 0;
}

bool can_make_game(std::string_view line) {
    const std::u32string word = surface::utf8::to_u32(surface::text::upper(line));
    if (word.size() < 3) return false;
    // The game counts a word's letters in 16 bits; a longer line could only overflow them.
    if (word.size() > 32767) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!surface::cp1253::encode(word[i])) return false;
        const bool inner = i > 0 && i + 1 < word.size();
        if (inner && button_letter(word[i]) == 0) return false;
    }
    return true;
}

namespace {

// What each Windows-1253 byte may be in a line that can make a game: one byte is one character in
// the code page, and each character is judged on its own, so the rule asked about one character
// between two plain letters, or before them, gives the table.
struct PageRule {
    std::array<bool, 256> end{};
    std::array<bool, 256> inner{};
};

const PageRule& page_rule() {
    static const PageRule rule = [] {
        PageRule made;
        const std::string letter = "α";
        for (int b = 0; b < 256; ++b) {
            const std::string c = surface::decode_line(std::string(1, static_cast<char>(b)), surface::Encoding::Windows1253);
            made.end[static_cast<std::size_t>(b)] = can_make_game(c + letter + letter);
            made.inner[static_cast<std::size_t>(b)] = can_make_game(letter + c + letter);
        }
        return made;
    }();
    return rule;
}

bool page_line_can_make_game(std::string_view raw) {
    if (raw.size() < 3 || raw.size() > 32767) return false;
    const PageRule& rule = page_rule();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(raw[i]); };
    if (!rule.end[byte(0)] || !rule.end[byte(raw.size() - 1)]) return false;
    for (std::size_t i = 1; i + 1 < raw.size(); ++i)
        if (!rule.inner[byte(i)]) return false;
    return true;
}

}  // namespace

bool bytes_can_make_game(std::string_view raw, surface::Encoding encoding) {
    if (encoding == surface::Encoding::Windows1253) return page_line_can_make_game(raw);
    return can_make_game(surface::decode_line(raw, encoding));
}

surface::Result<Words> Words::read(const std::string& path) {
    auto lines = surface::WordLines::read(path, bytes_can_make_game);
    if (!lines) return lines.error();
    return Words(std::move(lines.value()));
}

std::vector<std::string> Words::words() const {
    std::vector<std::string> all;
    for (std::size_t k = 0; k < size(); ++k) all.push_back(word(k));
    return all;
}

std::size_t draw_position(float r, std::size_t count) {
    return surface::nearest_draw(static_cast<double>(r) * static_cast<double>(count), count);
}

}  // namespace gallix_frames
