// Reads the first lines of "words.txt" and keeps the playable words.
#include "gallix_board/word_file.h"

#include <array>

#include "surface/code_page.h"
#include "surface/text.h"
#include "surface/first_lines.h"

namespace gallix_board {

namespace {

constexpr char32_t first_greek = U'\u0386';
constexpr char32_t last_greek = U'\u03CE';

// The Greek block's letters, accented ones included; the micro sign and other look-alikes are not.
// Judged once for the whole range, since every line of the file asks about the same few letters.
bool is_greek_letter(char32_t c) {
    static const auto table = [] {
        std::array<bool, last_greek - first_greek + 1> letters{};
        for (char32_t letter = first_greek; letter <= last_greek; ++letter) {
            const char32_t base = surface::text::base_letter(letter);
            letters[letter - first_greek] = base >= U'Α' && base <= U'Ω' && base != U'\u03A2';
        }
        return letters;
    }();
    return c >= first_greek && c <= last_greek && table[c - first_greek];
}

}  // namespace

bool is_playable(std::string_view line) {
    // Every Greek letter takes two bytes, so a longer line holds more letters than there are slots.
    if (line.empty() || line.size() > 2 * static_cast<std::size_t>(slot_count)) return false;
    std::size_t letters = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (++letters > static_cast<std::size_t>(slot_count)) return false;
        // The Greek letters are two bytes each, led by 0xCE or 0xCF; those are read here, and
        // anything else by the decoder.
        const auto lead = static_cast<unsigned char>(line[pos]);
        const auto trail = pos + 1 < line.size() ? static_cast<unsigned char>(line[pos + 1]) : 0;
        char32_t c;
        if ((lead == 0xCE || lead == 0xCF) && (trail & 0xC0) == 0x80) {
            c = static_cast<char32_t>((lead & 0x1F) << 6 | (trail & 0x3F));
            pos += 2;
        } else {
            c = surface::utf8::next(line, pos);
        }
        if (!is_greek_letter(c)) return false;
    }
    return true;
}

namespace {

// Which Windows-1253 bytes stand for a letter a button reveals.
const std::array<bool, 256>& page_letters() {
    static const std::array<bool, 256> letters = [] {
        std::array<bool, 256> made{};
        for (int b = 0; b < 256; ++b)
            made[static_cast<std::size_t>(b)] = is_greek_letter(surface::cp1253::decode(static_cast<std::uint8_t>(b)));
        return made;
    }();
    return letters;
}

// A code-page line, one byte a character: 1 to 10 of them, each one a letter.
bool page_playable(std::string_view raw, const std::array<bool, 256>& letters) {
    if (raw.empty() || raw.size() > static_cast<std::size_t>(slot_count)) return false;
    for (const char c : raw)
        if (!letters[static_cast<unsigned char>(c)]) return false;
    return true;
}

}  // namespace

bool bytes_playable(std::string_view raw, surface::Encoding encoding) {
    if (encoding == surface::Encoding::Windows1253) return page_playable(raw, page_letters());
    return surface::utf8::is_valid(raw) ? is_playable(raw) : is_playable(surface::decode_line(raw, encoding));
}

std::string PlayableWords::operator[](std::size_t i) const {
    return surface::decode_line(m_judged->lines[m_judged->kept[i]], m_judged->lines.encoding());
}

std::vector<std::string> PlayableWords::strings() const {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < size(); ++i) all.push_back((*this)[i]);
    return all;
}

namespace {

// Which of the lines are playable, in file order.
void judge(JudgedLines& judged) {
    const surface::FirstLines& lines = judged.lines;
    judged.count = 0;
    const auto keep = [&](auto&& playable) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            judged.kept[judged.count] = static_cast<std::uint8_t>(i);
            judged.count += playable(lines[i]);
        }
    };
    if (lines.encoding() == surface::Encoding::Windows1253) {
        const std::array<bool, 256>& letters = page_letters();
        keep([&](std::string_view raw) { return page_playable(raw, letters); });
    } else {
        keep([](std::string_view raw) { return bytes_playable(raw, surface::Encoding::Utf8); });
    }
}

}  // namespace

surface::Result<WordList> read_word_file() {
    // The last reading, kept so that a New Game on the very same file judges nothing again: its
    // lines are read afresh only when the file's first bytes changed. One per thread, so that
    // no lock is needed.
    thread_local std::shared_ptr<JudgedLines> last = std::make_shared<JudgedLines>();
    // A list handed out earlier and still held keeps its lines as they are.
    if (last.use_count() > 1) last = std::make_shared<JudgedLines>(*last);
    auto read = surface::read_first_lines_again(word_file_path, lines_used, last->lines, surface::LineForm::Raw);
    if (!read) return read.error();
    if (read.value()) judge(*last);
    WordList list;
    list.lines_read = static_cast<int>(last->lines.size());
    list.playable.m_judged = last;
    return list;
}

}  // namespace gallix_board
