// The Latin letters a text holds outside the names it may quote, for checking that a Greek box is Greek.
#pragma once

#include <string>
#include <vector>

namespace surface::testing {

// The ASCII letters of `text` once every occurrence of each of `quoted` (paths, file names) is
// taken out, in their order; empty for a text written wholly in another script.
inline std::string latin_letters_outside(std::string text, const std::vector<std::string>& quoted) {
    for (const std::string& name : quoted) {
        if (name.empty()) continue;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
            text.replace(at, name.size(), " ");
    }
    std::string letters;
    for (const char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letters += c;
    return letters;
}

}  // namespace surface::testing
