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
