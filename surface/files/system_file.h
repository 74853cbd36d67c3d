// The system calls under reading and appending: opening a game's file safely, locks, and errors as values.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "surface/files/result.h"

namespace surface::system_file {

// Closes a descriptor when it goes out of scope, unless it was released first; closing also
// drops a lock taken on it.
class FdGuard {
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    ~FdGuard();
    int fd() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

FileError error(FileErrorKind kind, std::string_view game_path, std::string detail);
FileError errno_error(FileErrorKind kind, std::string_view game_path, int err);
// Maps a failed stat or open; `fallback` is the kind for reasons that fit no other.
FileError open_error(std::string_view game_path, int err, FileErrorKind fallback);
// What a path is when it is not a regular file, in the words describe() builds on.
std::string kind_of_non_file(mode_t mode);

// Takes a flock of the given kind, waiting at most `patience_us` for whoever holds one in the way,
// so that a program that holds a lock for ever cannot hang the game. False with errno set
// (EWOULDBLOCK when the wait ran out).
bool take_lock(int fd, int operation, useconds_t patience_us);

// Appends the bytes from `offset` up to `end`, or fewer if the file has shrunk; 0 or the errno.
// Never past `end`, so that a file another program keeps writing still has an end.
int read_until(int fd, std::string& out, std::uint64_t offset, std::uint64_t end);

// Whether a reading waits for an append under way to end, so that it reads no line half written.
// A file no game appends to need not wait.
enum class Appends { Awaited, None };

struct OpenedFile {
    int fd = -1;            // the caller's to close
    std::uint64_t size = 0;  // what the file held once the lock was taken
};

// Opens a regular file for reading without blocking: a folder, device, pipe or socket is refused.
Result<OpenedFile> open_for_reading(std::string_view game_path, Appends appends);

}  // namespace surface::system_file
