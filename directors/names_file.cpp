// Reading the names file through the layer's numbered text files, and the shape of a playable name.
#include "directors/names_file.h"

#include "surface/code_page.h"
#include "surface/text.h"
#include "surface/text_file.h"

namespace directors {

surface::Result<std::vector<std::string>> read_names_file() {
    surface::FileTable files;
    // The names file has always been read under file number 2.
    constexpr int number = 2;
    if (auto opened = files.open_input(number, names_file_path); !opened) return opened.error();
    std::vector<std::string> lines;
    while (!files.eof(number) && static_cast<int>(lines.size()) < max_names) {
        auto line = files.line_input(number);
        if (!line) {
            files.close(number);
            return line.error();
        }
        lines.push_back(std::move(line.value()));
    }
    files.close(number);
    return lines;
}

bool playable(std::string_view name) {
    const std::u32string characters = surface::utf8::to_u32(name);
    if (characters.empty() || characters.front() == U' ' || characters.back() == U' ') return false;
    // The game counts a name's characters in 16 bits; a longer line could only overflow them.
    if (characters.size() > 32767) return false;
    char32_t previous = 0;
    for (const char32_t c : characters) {
        if (c == U' ') {
            if (previous == U' ') return false;
        } else {
            const char32_t base = surface::text::base_letter(c);
            if (base < U'A' || base > U'Z') return false;
        }
        previous = c;
    }
    return true;
}

}  // namespace directors
