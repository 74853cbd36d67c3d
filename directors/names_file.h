// The names file "c:\Mydocs\directors.txt": reading its lines and telling which names can be played.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "surface/files/result.h"

namespace directors {

inline constexpr std::string_view names_file_path = "c:\\Mydocs\\directors.txt";

// The table of names holds slots 1 to 100, so at most that many lines are names.
inline constexpr int max_names = 100;

// The first `max_names` lines of the names file, in file order, as text.
surface::Result<std::vector<std::string>> read_names_file();

// Whether a name can be completed with the 26 letter buttons: words of letters whose plain
// form is A to Z (any case, any accents), separated by single spaces, with or without blanks
// at either end.
bool playable(std::string_view name);

}  // namespace directors
