// Opening, locking and reading a game's file with the system calls, every failure as a FileError.
#include "surface/files/system_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "surface/files/paths.h"

namespace surface::system_file {

namespace {

// pread from `offset` that goes on after a signal: the bytes read, or -1 with errno set.
ssize_t read_at(int fd, char* buffer, std::size_t size, std::uint64_t offset) {
    ssize_t n;
    do {
        n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    return n;
}

}  // namespace

FdGuard::~FdGuard() {
    if (m_fd >= 0) ::close(m_fd);
}

FileError error(FileErrorKind kind, std::string_view game_path, std::string detail) {
    return FileError{kind, std::string(game_path), paths::where(game_path), std::move(detail)};
}

FileError errno_error(FileErrorKind kind, std::string_view game_path, int err) {
    return error(kind, game_path, std::strerror(err));
}

std::string kind_of_non_file(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

FileError open_error(std::string_view game_path, int err, FileErrorKind fallback) {
    switch (err) {
        case ENOENT:
            return errno_error(FileErrorKind::NotFound, game_path, err);
        case ENOTDIR:
            // A name on the way is a file; for writing that means its folder cannot exist.
            return errno_error(fallback == FileErrorKind::WriteFailed ? FileErrorKind::CannotCreateFolder
                                                                      : FileErrorKind::NotFound,
                               game_path, err);
        case EACCES:
        case EPERM:
        case EROFS:
            return errno_error(FileErrorKind::AccessDenied, game_path, err);
        case EISDIR:
            return error(FileErrorKind::NotAFile, game_path, "a folder");
        case ENXIO:
        case ENODEV:
            return error(FileErrorKind::NotAFile, game_path, "a device or a pipe");
        default:
            return errno_error(fallback, game_path, err);
    }
}

bool take_lock(int fd, int operation, useconds_t patience_us) {
    useconds_t pause = 20;
    for (useconds_t waited = 0;; waited += pause, pause = std::min<useconds_t>(pause * 2, 1000)) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (waited >= patience_us) {
            errno = EWOULDBLOCK;
            return false;
        }
        ::usleep(pause);
    }
}

int read_until(int fd, std::string& out, std::uint64_t offset, std::uint64_t end) {
    while (offset < end) {
        const std::size_t before = out.size();
        out.resize(before + static_cast<std::size_t>(end - offset));
        const ssize_t n = read_at(fd, out.data() + before, out.size() - before, offset);
        out.resize(before + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0) return errno;
        if (n == 0) return 0;
        offset += static_cast<std::uint64_t>(n);
    }
    return 0;
}

Result<OpenedFile> open_for_reading(std::string_view game_path, Appends appends) {
    paths::before_file();
    const std::string resolved = paths::resolve(game_path).string();
    // Without waiting: a named pipe opens at once this way (and is refused below), and a terminal
    // does not become the program's own.
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        // A socket cannot be opened at all; the error then says what the name is.
        if (err == ENXIO && ::stat(resolved.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return error(FileErrorKind::NotAFile, game_path, kind_of_non_file(st.st_mode));
        return open_error(game_path, err, FileErrorKind::ReadFailed);
    }
    FdGuard guard(fd);
    // Appends write under an exclusive lock, so a shared one means no line is read half written.
    // Past a second the file is read without it.
    if (appends == Appends::Awaited) take_lock(fd, LOCK_SH, 1000000);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno_error(FileErrorKind::ReadFailed, game_path, errno);
    if (!S_ISREG(st.st_mode)) return error(FileErrorKind::NotAFile, game_path, kind_of_non_file(st.st_mode));
    return OpenedFile{guard.release(), static_cast<std::uint64_t>(st.st_size)};
}

}  // namespace surface::system_file
