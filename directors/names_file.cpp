// Reading the first lines of the names file, and the shape of a playable name.
#include "directors/names_file.h"

#include "surface/code_page.h"
#include "surface/text.h"
#include "surface/kept_lines.h"

namespace directors {

surface::Result<std::vector<std::string>> read_names_file() {
    return surface::read_first_lines(names_file_path, max_names);
}

bool playable(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    std::size_t characters = 0;
    char32_t previous = 0;
    std::size_t pos = 0;
    while (pos < name.size()) {
        const auto byte = static_cast<unsigned char>(name[pos]);
        const char32_t c = byte < 0x80 ? (++pos, byte) : surface::utf8::next(name, pos);
        // The game counts a name's characters in 16 bits; a longer line could only overflow them.
        if (++characters > 32767) return false;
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
