// Where the games' fixed drive-letter paths lie on this machine, and the program's own folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace surface::paths {

// The folder that plays drive `letter` (either case): $GALLIX_DRIVE_<LETTER> when set and
// not empty, else $XDG_DATA_HOME/gallix/drive_<letter>, with ~/.local/share standing in
// for an unset, empty or relative XDG_DATA_HOME. Throws std::invalid_argument for a
// character that is not an ASCII letter.
std::filesystem::path drive_folder(char letter);

// "C:\Mydocs\Words.dat" -> drive_folder('C')/Mydocs/Words.dat. Names keep their case;
// "." and ".." are resolved by name and never climb out of the drive folder. Any other
// path only has its backslashes turned into slashes; a relative one stays relative.
std::filesystem::path resolve(std::string_view game_path);

// The folder holding the running executable, symlinks resolved.
std::filesystem::path program_folder();

// Where a presenter keeps the program when there is no executable file to find it by (in the
// browser, say); once set, program_folder() answers it. The desktop never sets it.
void set_program_folder(std::filesystem::path folder);

// Where a presenter brings the program's files in only once they are needed (the browser reads
// them from its own storage): bring_in runs once, before the program first opens a file. The
// desktop never sets it.
void set_before_first_file(void (*bring_in)());

// Runs what set_before_first_file() named, the first time only; every opening of a file calls it.
void before_file();

// The resolved path made absolute, as text for messages.
std::string where(std::string_view game_path);

}  // namespace surface::paths
