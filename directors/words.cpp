// The shape of a playable name, reading the first lines of the names file, and the draw among its playable names.
#include "directors/words.h"

#include "surface/text/code_page.h"
#include "surface/text/encoding.h"
#include "surface/text/text.h"

namespace directors {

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

std::size_t draw_position(float r, std::size_t count) {
    const float product = r * static_cast<float>(count);
    return surface::nearest_draw(product, count);
}

namespace {

bool playable_line(std::string_view raw, surface::Encoding encoding) {
    return playable(surface::decode_line(raw, encoding));
}

}  // namespace

surface::Result<Names> Names::read() {
    auto words = surface::WordLines::read(names_file_path, playable_line, max_names);
    if (!words) return words.error();
    return Names(std::move(words.value()));
}

std::string Names::draw(float r) const { return m_words.text(draw_position(r, m_words.size())); }

std::string_view Names::line(std::size_t number) const {
    return number >= 1 && number <= m_texts.size() ? std::string_view(m_texts[number - 1]) : std::string_view();
}

}  // namespace directors
