// The games' files in the browser: a folder kept in the browser's database, read back at start and
// written back after every flush, so that a line the game reports added is stored.
#pragma once

#include <filesystem>
#include <string_view>

namespace surface::web::storage {

// The folders of one program's files. Each program has a database of its own, so two games'
// pages never write over each other's files.
struct Folders {
    std::filesystem::path root;     // what the database holds
    std::filesystem::path drive_c;  // the folder that plays drive C
    std::filesystem::path current;  // the folder the program starts in
    std::filesystem::path program;  // the program's own folder
};

Folders folders_of(std::string_view program);

// The files a first visit finds where the game reads them, laid out as under root; the build puts
// the game's sample word file there.
inline const std::filesystem::path first_visit = "/first-visit";

// Mounts root and starts reading the stored files back, while the window is built.
void open(const Folders& folders);

// Waits until the stored files are back, makes the program's folders and puts every first-visit
// file that is missing in its place. False when the browser's database could not be read: the
// game then plays on the files of this visit alone.
bool load(const Folders& folders);

// Writes root to the browser's database; false when it could not be written.
bool save();

}  // namespace surface::web::storage
