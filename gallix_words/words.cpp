// Reading the word bank's words, drawing one, and appending a word the player typed.
#include "gallix_words/words.h"

#include <cassert>

#include "surface/files/append_line.h"

namespace gallix_words {

namespace {

// Only a line of spaces, or none at all, is blank; a tab or any other character is part of a word.
bool holds_a_word(std::string_view raw, surface::Encoding /*encoding*/) {
    return raw.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace

surface::Result<Words> Words::read() {
    auto lines = surface::WordLines::read(word_bank_path, holds_a_word, surface::every_line, surface::Appends::Awaited);
    if (!lines) return lines.error();
    return Words(std::move(lines.value()));
}

std::string Words::word(std::size_t k) const {
    // A space is the byte 0x20 in either encoding, and no other byte or sequence of bytes reads
    // as one, so a line is trimmed as it stands and then decoded.
    const std::string_view raw = m_lines.raw(k);
    const std::size_t first = raw.find_first_not_of(' ');
    return surface::decode_line(raw.substr(first, raw.find_last_not_of(' ') - first + 1), m_lines.encoding());
}

std::string Words::draw(double r) const {
    assert(!shortage());
    return word(surface::floor_draw(r * static_cast<double>(size()), size()));
}

surface::Status append_to_word_bank(std::string_view typed) {
    // One line-write of CR LF and the text, which itself adds the closing CR LF, so that a failed
    // write leaves nothing behind; the text itself must be one line.
    return surface::append_line(word_bank_path, typed, surface::LineStart::LineEnd);
}

}  // namespace gallix_words
