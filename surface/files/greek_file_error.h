// Why a game's file could not be read, said in Greek, with what the player can do about it.
#pragma once

#include <string>

#include "surface/files/file_error.h"

namespace surface::greek {

struct FileTrouble {
    std::string problem;  // follows the words «το αρχείο λέξεων» and the file's name
    std::string advice;   // one or two whole sentences
};

// The system's own reason is English, so it is told by its kind and error number instead.
// `put_in_place` says how to make the file anew, `try_again` how to try once more (the end of a
// sentence, such as: πατήστε ξανά «Νέο Παιχνίδι».).
FileTrouble reading_trouble(const FileError& error, const std::string& put_in_place, const std::string& try_again);

}  // namespace surface::greek
