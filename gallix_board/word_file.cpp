// Reads the first lines of "words.txt" through the layer's numbered text files and keeps the playable words.
#include "gallix_board/word_file.h"

#include "surface/code_page.h"
#include "surface/text.h"
#include "surface/text_file.h"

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
    surface::FileTable files;
    const int number = files.free_file();
    if (auto opened = files.open_input(number, word_file_path); !opened) return opened.error();
    WordList list;
    while (list.lines_read < lines_used && !files.eof(number)) {
        auto line = files.line_input(number);
        if (!line) {
            files.close(number);
            return line.error();
        }
        ++list.lines_read;
        if (is_playable(line.value())) list.playable.push_back(std::move(line.value()));
    }
    files.close(number);
    return list;
}

}  // namespace gallix_board
