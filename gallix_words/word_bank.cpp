// Word bank reading, line by line or only for the word drawn, and appending.
#include "gallix_words/word_bank.h"

#include "surface/text.h"
#include "surface/line_scan.h"
#include "surface/text_file.h"

namespace gallix_words {

namespace {

// A space is the byte 0x20 in either encoding, and no other byte or sequence of bytes reads as
// one, so the line is trimmed as it stands and then decoded once.
std::string entry(std::string_view raw, surface::Encoding encoding) {
    const std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return surface::decode_line(raw.substr(first, raw.find_last_not_of(' ') - first + 1), encoding);
}

}  // namespace

surface::Result<std::vector<std::string>> read_word_bank() {
    auto opened = surface::LineScan::open(word_bank_path);
    if (!opened) return opened.error();
    std::vector<std::string> raw;
    auto scanned = opened.value().lines([&](std::string_view line, std::uint64_t) {
        raw.emplace_back(line);
        return true;
    });
    if (!scanned) return scanned.error();
    auto encoding = opened.value().encoding();
    if (!encoding) return encoding.error();
    for (std::string& line : raw) line = entry(line, encoding.value());
    return raw;
}

namespace {

// A word is an entry that is not blank: a line with a byte other than a space.
constexpr auto not_blank = [](std::string_view raw, surface::Encoding) {
    return raw.find_first_not_of(' ') != std::string_view::npos;
};

}  // namespace

surface::Result<WordBankWords> WordBankWords::scan() {
    // The last small word bank read, and the bytes of the last larger one, so that a New Game on
    // the very same file counts nothing again. One per thread, so that no lock is needed.
    thread_local std::shared_ptr<const surface::SmallFile> last;
    thread_local surface::NonBlankLines::Remembered last_lines;
    auto small = surface::SmallFile::read_again(word_bank_path, last, not_blank);
    if (!small) return small.error();
    if (!small.value()) return WordBankWords(last);
    auto lines = surface::NonBlankLines::scan(word_bank_path, *small.value(), &last_lines);
    if (!lines) return lines.error();
    return WordBankWords(std::move(lines.value()));
}

bool WordBankWords::empty() const {
    if (const auto* small = std::get_if<std::shared_ptr<const surface::SmallFile>>(&m_lines)) return (*small)->empty();
    return std::get<surface::NonBlankLines>(m_lines).empty();
}

std::size_t WordBankWords::size() const {
    if (const auto* small = std::get_if<std::shared_ptr<const surface::SmallFile>>(&m_lines)) return (*small)->size();
    return std::get<surface::NonBlankLines>(m_lines).size();
}

surface::Result<std::string> WordBankWords::word(std::size_t k) {
    if (const auto* small = std::get_if<std::shared_ptr<const surface::SmallFile>>(&m_lines))
        return entry((*small)->kept(k), (*small)->encoding());
    // The spaces before the word are left out by the reading, and those after it by the trimming.
    const auto& lines = std::get<surface::NonBlankLines>(m_lines);
    auto raw = lines.from_first_non_space(k);
    if (!raw) return raw.error();
    return entry(raw.value(), lines.encoding());
}

surface::Status append_to_word_bank(std::string_view typed) {
    // One line-write of CR LF and the text, which itself adds the closing CR LF. It opens,
    // writes and closes in one step, so that a failed write leaves no file it created behind.
    return surface::append_line(word_bank_path, "\r\n" + std::string(typed));
}

}  // namespace gallix_words
