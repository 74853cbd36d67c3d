// The games' files in the browser: a folder kept in the browser's database, brought in afresh under
// a lock the game's pages share before a file is changed, and written back by the flush.
#pragma once

#include <filesystem>
#include <optional>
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

// The game's word file: where the game reads it, and its sample among the first-visit files.
struct WordFile {
    std::filesystem::path stored;
    std::filesystem::path sample;
};

// The one first-visit file, which is the game's word file; nothing when the build put none there.
std::optional<WordFile> word_file(const Folders& folders);

// Mounts root, makes the program's folders in it, and asks for the lock and the stored files,
// which come in while the window is built.
void open(const Folders& folders);

// Brings the stored files in, puts every first-visit file that is missing in its place, and offers the page's controls for the word file. False when the
// browser's database could not be read: the game then plays on the files of this visit alone.
bool load(const Folders& folders);

// Takes the lock the game's pages share, waiting for it or only if it is free now, and brings the
// stored files in, so that what another page stored is there to build on. 0, or the errno of why
// not: EWOULDBLOCK while another page holds the lock, else what the database's failure is like.
int lock(bool wait);

// Writes root to the browser's database under the lock lock() took; 0 or the errno of why not.
int save();

// Gives the lock back. The page does so at the end of each of its events and before a box opens,
// so that no page waits on a player.
void unlock();

}  // namespace surface::web::storage
