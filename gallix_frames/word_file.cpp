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

surface::Result<WordFileContent> read_word_file(const std::string& path) {
    auto read = surface::read_text_file(path);
    if (!read) return read.error();
    WordFileContent content;
    content.line_count = read.value().lines.size();
    for (std::string& line : read.value().lines)
        if (can_make_game(line)) content.words.push_back(std::move(line));
    return content;
}

std::size_t draw_position(float r, std::size_t count) {
    const auto k = static_cast<std::size_t>(surface::numbers::to_long(static_cast<double>(r) * static_cast<double>(count)));
    return k == 0 ? count - 1 : k - 1;
}

}  // namespace gallix_frames
