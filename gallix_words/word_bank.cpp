// Word bank reading and appending through the layer's numbered text files.
#include "gallix_words/word_bank.h"

#include "surface/text.h"
#include "surface/text_file.h"

namespace gallix_words {

surface::Result<std::vector<std::string>> read_word_bank() {
    surface::FileTable files;
    const int number = files.free_file();
    if (auto opened = files.open_input(number, word_bank_path); !opened) return opened.error();
    std::vector<std::string> entries;
    while (!files.eof(number)) {
        auto line = files.line_input(number);
        if (!line) {
            files.close(number);
            return line.error();
        }
        entries.push_back(surface::text::trim_spaces(line.value()));
    }
    files.close(number);
    return entries;
}

surface::Status append_to_word_bank(std::string_view typed) {
    // One line-write of CR LF and the text, which itself adds the closing CR LF. It opens,
    // writes and closes in one step, so that a failed write leaves no file it created behind.
    return surface::append_line(word_bank_path, "\r\n" + std::string(typed));
}

}  // namespace gallix_words
