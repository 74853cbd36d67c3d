// Reading the word file and choosing among the lines that can make a game.
#include "gallix_frames/word_file.h"

#include "surface/code_page.h"
#include "surface/numbers.h"
#include "surface/text.h"
#include "surface/text_file.h"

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

// What a Windows-1253 byte may be in a line that can make a game. Each character is judged on
// its own, so asking the rule about one character between two plain letters gives the tables.
const surface::PageRule& page_rule() {
    static const surface::PageRule rule = [] {
        surface::PageRule made;
        const std::string letter = "α";
        for (int b = 0; b < 256; ++b) {
            const std::string c = surface::decode_line(std::string(1, static_cast<char>(b)), surface::Encoding::Windows1253);
            made.end[static_cast<std::size_t>(b)] = can_make_game(c + letter + letter);
            made.inner[static_cast<std::size_t>(b)] = can_make_game(letter + c + letter);
        }
        // One byte is one character in the code page, and upper-casing keeps the count.
        made.shortest = 3;
        made.longest = 32767;
        return made;
    }();
    return rule;
}

}  // namespace

bool bytes_can_make_game(std::string_view raw, surface::Encoding encoding) {
    if (encoding == surface::Encoding::Utf8) return can_make_game(surface::decode_line(raw, encoding));
    return page_rule().fits(raw);
}

surface::Result<WordFileContent> read_word_file(const std::string& path) {
    auto read = surface::read_text_file(path);
    if (!read) return read.error();
    WordFileContent content;
    content.line_count = read.value().lines.size();
    for (std::string& line : read.value().lines)
        if (can_make_game(line)) content.words.push_back(std::move(line));
    return content;
}

namespace {

// A lambda, so that the scan can inline the rule.
constexpr auto makes_game = [](std::string_view raw, surface::Encoding encoding) {
    return bytes_can_make_game(raw, encoding);
};

}  // namespace

surface::Result<GameWords> GameWords::scan(const std::string& path) {
    // The last small file read, so that a New Game on the very same file judges nothing again.
    // One per thread, so that no lock is needed.
    thread_local std::shared_ptr<const surface::SmallFile> last;
    auto small = surface::SmallFile::read_again(path, last, makes_game);
    if (!small) return small.error();
    if (!small.value()) return GameWords(last);
    // A larger file that shows itself Windows-1253 at once is counted in bulk; any other line by
    // line. What the bulk count judged last is kept, so that New Game on the same file again only
    // compares its bytes.
    thread_local surface::PageLines::Remembered last_page;
    auto page = surface::PageLines::scan(path, page_rule(), *small.value(), &last_page);
    if (!page) return page.error();
    if (page.value()) return GameWords(std::move(*page.value()));
    auto lines = surface::KeptLines::scan(path, makes_game);
    if (!lines) return lines.error();
    return GameWords(std::move(lines.value()));
}

bool GameWords::empty() const {
    if (const auto* small = std::get_if<std::shared_ptr<const surface::SmallFile>>(&m_lines)) return (*small)->empty();
    if (const auto* page = std::get_if<surface::PageLines>(&m_lines)) return page->empty();
    return std::get<surface::KeptLines>(m_lines).lines() == 0;
}

std::size_t GameWords::size() const {
    if (const auto* small = std::get_if<std::shared_ptr<const surface::SmallFile>>(&m_lines)) return (*small)->size();
    if (const auto* page = std::get_if<surface::PageLines>(&m_lines)) return page->size();
    return std::get<surface::KeptLines>(m_lines).size();
}

surface::Result<std::string> GameWords::word(std::size_t k) {
    if (const auto* small = std::get_if<std::shared_ptr<const surface::SmallFile>>(&m_lines))
        return surface::decode_line((*small)->kept(k), (*small)->encoding());
    if (const auto* page = std::get_if<surface::PageLines>(&m_lines)) {
        auto raw = page->raw(k, page_rule());
        if (!raw) return raw.error();
        return surface::decode_line(raw.value(), surface::Encoding::Windows1253);
    }
    auto& lines = std::get<surface::KeptLines>(m_lines);
    auto raw = lines.raw(k, makes_game);
    if (!raw) return raw.error();
    return surface::decode_line(raw.value(), lines.encoding());
}

std::size_t draw_position(float r, std::size_t count) {
    const auto k = static_cast<std::size_t>(surface::numbers::to_long(static_cast<double>(r) * static_cast<double>(count)));
    return k == 0 ? count - 1 : k - 1;
}

}  // namespace gallix_frames
