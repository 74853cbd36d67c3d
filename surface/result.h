// Result<T>: a value or the error that kept it from being made; errors travel as values at the edges.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace surface {

// What went wrong with a file, in words a player can act on.
enum class FileErrorKind {
    NotFound,            // the file (or a folder on its way) does not exist
    NotAFile,            // the path names a folder, a device or a pipe
    AccessDenied,        // permissions forbid reading or writing
    ReadFailed,          // the read itself failed
    WriteFailed,         // the write failed (disk full, size limit, I/O error)
    CannotCreateFolder,  // the folder for a new file could not be made
    Unencodable,         // the text holds a character the file's encoding cannot hold
    PastEnd,             // a line was asked for after the end of the file
    BadFileNumber,       // no file is open under that number, or it is open in another mode
    AlreadyOpen,         // a file is already open under that number
};

struct FileError {
    FileErrorKind kind{};
    std::string path;           // the path as the game names it, e.g. "C:\Words.dat"
    std::string resolved_path;  // where that path lies on this machine
    std::string detail;         // the system's reason, when there is one
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(FileError error) : m_data(std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_data); }
    const T& value() const& { return std::get<0>(m_data); }
    T&& value() && { return std::get<0>(std::move(m_data)); }
    const FileError& error() const { return std::get<1>(m_data); }

private:
    std::variant<T, FileError> m_data;
};

// A result that carries nothing when it succeeds.
struct Done {};
using Status = Result<Done>;

}  // namespace surface
