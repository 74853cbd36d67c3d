// Reads the first lines of "words.txt" and keeps the playable words.
#include "gallix_board/word_file.h"

#include "surface/code_page.h"
#include "surface/text.h"
#include "surface/kept_lines.h"

namespace gallix_board {

namespace {

// The Greek block's letters, accented ones included; the micro sign and other look-alikes are not.
bool is_greek_letter(char32_t c) {
    if (c < U'\u0386' || c > U'\u03CE') return false;
    const char32_t base = surface::text::base_letter(c);
    return base >= U'Α' && base <= U'Ω' && base != U'\u03A2';
}

}  // namespace

bool is_playable(std::string_view line) {
    const std::u32string letters = surface::utf8::to_u32(line);
    if (letters.empty() || letters.size() > static_cast<size_t>(slot_count)) return false;
    for (char32_t c : letters)
        if (!is_greek_letter(c)) return false;
    return true;
}

surface::Result<WordList> read_word_file() {
    auto read = surface::read_first_lines(word_file_path, lines_used);
    if (!read) return read.error();
    WordList list;
    list.lines_read = static_cast<int>(read.value().size());
    for (std::string& line : read.value())
        if (is_playable(line)) list.playable.push_back(std::move(line));
    return list;
}

}  // namespace gallix_board
