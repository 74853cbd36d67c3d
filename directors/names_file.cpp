// Reading the first lines of the names file, and the shape of a playable name.
#include "directors/names_file.h"

#include "surface/files/file_lines.h"
#include "surface/text/code_page.h"
#include "surface/text/text.h"

namespace directors {

surface::Result<std::vector<std::string>> read_names_file() {
    auto read = surface::read_lines(names_file_path, max_names);
    if (!read) return read.error();
    return read.value().texts();
}

bool playable(std::string_view name) {
    // Blanks at the ends take their slots like any blank and need no guess, so only what lies
    // between them has to be letters in words.
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view words = name.substr(first, name.find_last_not_of(' ') + 1 - first);
    // The game counts a name's characters, blanks included, in 16 bits; a longer line could only
    // overflow them.
    long characters = static_cast<long>(name.size() - words.size());
    char32_t before = 0;
    for (std::size_t pos = 0; pos < words.size();) {
        const char32_t c = surface::utf8::next(words, pos);
        if (++characters > 32767) return false;
        if (c == U' ') {
            if (before == U' ') return false;
        } else if (const char32_t base = surface::text::base_letter(c); base < U'A' || base > U'Z') {
            return false;
        }
        before = c;
    }
    return true;
}

}  // namespace directors
