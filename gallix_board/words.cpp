// Reads the first lines of "words.txt", keeps the playable words and draws one of them.
#include "gallix_board/words.h"

#include "surface/text/code_page.h"
#include "surface/text/encoding.h"
#include "surface/text/text.h"

namespace gallix_board {

namespace {

// The Greek block's letters, accented ones included; the micro sign and other look-alikes are not.
bool is_greek_letter(char32_t c) {
    if (c < U'\u0386' || c > U'\u03CE') return false;
    const char32_t base = surface::text::base_letter(c);
    return base >= U'Α' && base <= U'Ω' && base != U'\u03A2';
}

// A line is judged as the word it gives, in whichever encoding the file turned out to be.
bool can_make_game(std::string_view raw, surface::Encoding encoding) {
    return is_playable(surface::decode_line(raw, encoding));
}

}  // namespace

bool is_playable(std::string_view word) {
    if (word.empty()) return false;
    std::size_t letters = 0;
    for (std::size_t pos = 0; pos < word.size();)
        if (++letters > static_cast<std::size_t>(slot_count) || !is_greek_letter(surface::utf8::next(word, pos)))
            return false;
    return true;
}

surface::Result<Words> Words::read() {
    auto read = surface::WordLines::read(word_file_path, can_make_game, lines_used);
    if (!read) return read.error();
    return Words(std::move(read.value()));
}

std::string Words::draw(float r) const {
    // The draw runs over the playable words only, so a short file or a stray line is never chosen.
    const std::size_t count = m_lines.size();
    return m_lines.text(surface::floor_draw(static_cast<double>(r) * static_cast<double>(count), count));
}

}  // namespace gallix_board
