// What went wrong with a game's file, as a value that names the file, where it lies and why.
#pragma once

#include <string>
#include <string_view>

namespace surface {

enum class FileErrorKind {
    NotFound,            // the file (or a folder on its way) does not exist
    NotAFile,            // the path names a folder, a device or a pipe
    AccessDenied,        // permissions forbid reading or writing
    ReadFailed,          // the read itself failed
    WriteFailed,         // the write failed (disk full, size limit, I/O error)
    CannotCreateFolder,  // the folder for a new file could not be made
    Unencodable,         // the text holds a character the file's encoding cannot hold
    NotOneLine,          // the text to add as one line holds a line end
};

struct FileError {
    FileErrorKind kind{};
    std::string path;           // the path as the game names it, e.g. "C:\Words.dat"
    std::string resolved_path;  // where that path lies on this machine
    std::string detail;         // the system's reason, when there is one
};

// The detail of a WriteFailed append that gave up waiting for a lock another program holds.
inline constexpr std::string_view locked_by_another_program = "another program keeps it locked";

// One plain sentence, without a final full stop, saying what went wrong.
std::string describe(const FileError& error);

}  // namespace surface
