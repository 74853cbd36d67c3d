// Reads the first lines of "words.txt" and keeps the playable words.
#include "gallix_board/word_file.h"

#include "surface/files/file_lines.h"
#include "surface/text/code_page.h"
#include "surface/text/text.h"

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
    if (line.empty()) return false;
    std::size_t letters = 0;
    for (std::size_t pos = 0; pos < line.size();)
        if (++letters > static_cast<std::size_t>(slot_count) || !is_greek_letter(surface::utf8::next(line, pos)))
            return false;
    return true;
}

surface::Result<WordList> read_word_file() {
    auto read = surface::read_lines(word_file_path, lines_used);
    if (!read) return read.error();
    const surface::FileLines& lines = read.value();
    WordList list;
    list.lines_read = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (std::string word = lines.text(i); is_playable(word)) list.playable.push_back(std::move(word));
    return list;
}

}  // namespace gallix_board
