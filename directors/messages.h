// The boxes of the directors game that say why no game can start from its names file and what to do.
#pragma once

#include <string>

#include "surface/files/file_error.h"

namespace directors::messages {

// A names file that could not be opened or read.
std::string unreadable_names_file(const surface::FileError& error);

// A names file that holds no line at all.
std::string empty_names_file();

// A names file whose first lines hold no name the game can play.
std::string no_playable_name();

}  // namespace directors::messages
