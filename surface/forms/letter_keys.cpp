// The keys of each letter, found from the Unicode data of the Greek blocks rather than listed by hand.
#include "surface/forms/letter_keys.h"

#include <utility>

#include "surface/text/text.h"

namespace surface::keys {

const std::array<GreekKey, 24> greek_keyboard = {{
    {'A', U'Α'}, {'B', U'Β'}, {'G', U'Γ'}, {'D', U'Δ'}, {'E', U'Ε'}, {'Z', U'Ζ'}, {'H', U'Η'}, {'U', U'Θ'},
    {'I', U'Ι'}, {'K', U'Κ'}, {'L', U'Λ'}, {'M', U'Μ'}, {'N', U'Ν'}, {'J', U'Ξ'}, {'O', U'Ο'}, {'P', U'Π'},
    {'R', U'Ρ'}, {'S', U'Σ'}, {'T', U'Τ'}, {'Y', U'Υ'}, {'F', U'Φ'}, {'X', U'Χ'}, {'C', U'Ψ'}, {'V', U'Ω'},
}};

namespace {

char latin_small(char capital) { return static_cast<char>(capital - 'A' + 'a'); }

// Every letter of the Greek and the extended Greek blocks with the plain capital it stands for.
// A Greek layout types the monotonic ones, a polytonic layout the extended ones.
const std::vector<std::pair<char32_t, char32_t>>& greek_forms() {
    static const std::vector<std::pair<char32_t, char32_t>> forms = [] {
        std::vector<std::pair<char32_t, char32_t>> found;
        for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x0370, 0x03FF}, {0x1F00, 0x1FFF}})
            for (char32_t c = first; c <= last; ++c)
                if (const char32_t base = text::base_letter(c); base >= U'Α' && base <= U'Ω')
                    found.emplace_back(c, base);
        return found;
    }();
    return forms;
}

}  // namespace

std::vector<char32_t> latin_letter(char32_t capital) {
    return {capital, static_cast<char32_t>(latin_small(static_cast<char>(capital)))};
}

std::vector<char32_t> greek_letter(char32_t capital) {
    std::vector<char32_t> keys;
    for (const auto& [form, base] : greek_forms())
        if (base == capital) keys.push_back(form);
    for (const GreekKey& key : greek_keyboard)
        if (key.greek == capital) {
            keys.push_back(static_cast<char32_t>(key.latin));
            keys.push_back(static_cast<char32_t>(latin_small(key.latin)));
        }
    return keys;
}

}  // namespace surface::keys
