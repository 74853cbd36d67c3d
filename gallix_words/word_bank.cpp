// Word bank reading, and appending a word.
#include "gallix_words/word_bank.h"

#include "surface/files/append_line.h"

namespace gallix_words {

namespace {

// A space is the byte 0x20 in either encoding, and no other byte or sequence of bytes reads as
// one, so a line is trimmed as it stands and then decoded.
std::string entry(std::string_view raw, surface::Encoding encoding) {
    const std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return surface::decode_line(raw.substr(first, raw.find_last_not_of(' ') - first + 1), encoding);
}

// Another program may be adding a word as the bank is read: the reading waits for it to finish.
surface::Result<surface::FileLines> read_bank_lines() {
    return surface::read_lines(word_bank_path, surface::every_line, surface::Appends::Awaited);
}

}  // namespace

surface::Result<std::vector<std::string>> read_word_bank() {
    auto read = read_bank_lines();
    if (!read) return read.error();
    const surface::FileLines& lines = read.value();
    std::vector<std::string> entries;
    entries.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) entries.push_back(entry(lines.raw(i), lines.encoding()));
    return entries;
}

BankWords::BankWords(surface::FileLines lines) : m_lines(std::move(lines)) {
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines.raw(i).find_first_not_of(' ') != std::string_view::npos) m_words.push_back(i);
}

surface::Result<BankWords> BankWords::read() {
    auto lines = read_bank_lines();
    if (!lines) return lines.error();
    return BankWords(std::move(lines.value()));
}

std::string BankWords::word(std::size_t k) const { return entry(m_lines.raw(m_words[k]), m_lines.encoding()); }

surface::Status append_to_word_bank(std::string_view typed) {
    // One line-write of CR LF and the text, which itself adds the closing CR LF, so that a failed
    // write leaves nothing behind; the text itself must be one line.
    return surface::append_line(word_bank_path, typed, surface::LineStart::LineEnd);
}

}  // namespace gallix_words
