// Appending a line to a game's file under an exclusive lock, leaving the file as it was on any failure.
#include "surface/files/append_line.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "surface/files/paths.h"
#include "surface/files/system_file.h"
#include "surface/text/code_page.h"
#include "surface/text/encoding.h"

namespace surface {

namespace {

using system_file::FdGuard;

// A write past RLIMIT_FSIZE raises SIGXFSZ, which by default kills the process; ignored,
// the write fails with EFBIG instead and can be undone. A handler someone installed on
// purpose is kept.
void ignore_file_size_signal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGXFSZ, &ignore, nullptr);
        }
    });
}

// Names the first character the code page cannot hold, for the error's detail.
std::string first_unencodable(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (!cp1253::encode(utf8::next(text, pos))) {
            return std::string(text.substr(start, pos - start));
        }
    }
    return {};
}

struct LockedFile {
    int fd = -1;
    bool created = false;  // this call made the file, so undoing means removing it
    off_t size = 0;        // size when the lock was taken
};

// Opens the file for appending under an exclusive lock, making folders and the file as needed.
Result<LockedFile> open_locked(std::string_view game_path, const std::filesystem::path& resolved) {
    // Another process may remove or replace the file while this one waits for the lock;
    // then the lock guards a file nobody will read, and the open is done again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        struct stat st {};
        if (::stat(resolved.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                return system_file::error(FileErrorKind::NotAFile, game_path, system_file::kind_of_non_file(st.st_mode));
            }
        } else if (errno != ENOENT) {
            return system_file::open_error(game_path, errno, FileErrorKind::WriteFailed);
        }

        constexpr int flags = O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        int fd = ::open(resolved.c_str(), flags);
        bool created = false;
        if (fd < 0 && errno == ENOENT) {
            const auto folder = resolved.parent_path();
            if (!folder.empty()) {
                std::error_code ec;
                std::filesystem::create_directories(folder, ec);
                if (ec) {
                    return system_file::error(FileErrorKind::CannotCreateFolder, game_path, ec.message());
                }
            }
            fd = ::open(resolved.c_str(), flags | O_CREAT | O_EXCL, 0644);
            if (fd < 0 && errno == EEXIST) continue;  // made by someone else meanwhile
            created = fd >= 0;
        }
        if (fd < 0) {
            return system_file::open_error(game_path, errno, FileErrorKind::WriteFailed);
        }
        FdGuard guard(fd);

        if (::fstat(fd, &st) != 0) {
            return system_file::errno_error(FileErrorKind::WriteFailed, game_path, errno);
        }
        if (!S_ISREG(st.st_mode)) {
            return system_file::error(FileErrorKind::NotAFile, game_path, system_file::kind_of_non_file(st.st_mode));
        }
        if (!system_file::take_lock(fd, LOCK_EX, 2000000)) {
            if (errno == EWOULDBLOCK) return system_file::error(FileErrorKind::WriteFailed, game_path, std::string(locked_by_another_program));
            return system_file::errno_error(FileErrorKind::WriteFailed, game_path, errno);
        }
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) != 0) {
            return system_file::errno_error(FileErrorKind::WriteFailed, game_path, errno);
        }
        if (::stat(resolved.c_str(), &named) != 0 || named.st_dev != locked.st_dev ||
            named.st_ino != locked.st_ino) {
            continue;
        }
        return LockedFile{guard.release(), created, locked.st_size};
    }
    return system_file::error(FileErrorKind::WriteFailed, game_path, "the file kept being replaced");
}

}  // namespace

Status append_line(std::string_view game_path, std::string_view text_utf8, LineStart start) {
    // Checked before anything is opened, so that a refused text makes neither folder nor file.
    if (text_utf8.find_first_of("\r\n") != std::string_view::npos) {
        return system_file::error(FileErrorKind::NotOneLine, game_path, "the text holds a line end");
    }
    paths::before_file();
    const std::filesystem::path resolved = paths::resolve(game_path);
    auto opened = open_locked(game_path, resolved);
    if (!opened) {
        return opened.error();
    }
    const LockedFile file = opened.value();
    FdGuard guard(file.fd);

    // Leaves no trace of a file this call made; its lock is still held here, and anyone
    // waiting on it notices the file is gone.
    const auto undo_creation = [&] {
        if (file.created && file.size == 0) ::unlink(resolved.c_str());
    };

    std::string existing;
    if (const int err = system_file::read_until(file.fd, existing, 0, static_cast<std::uint64_t>(file.size))) {
        undo_creation();
        return system_file::errno_error(FileErrorKind::ReadFailed, game_path, err);
    }

    const std::string_view lead = start == LineStart::LineEnd ? "\r\n" : "";
    // Re-encoded so that stray bytes cannot turn a UTF-8 file into one that is not.
    const auto as_utf8 = [&] { return utf8::from_u32(utf8::to_u32(text_utf8)); };
    std::string line;
    if (detect_encoding(existing) == Encoding::Utf8) {
        line = as_utf8();
    } else if (is_ascii(existing)) {
        // Nothing here says Greek yet. Code-page bytes can pass for UTF-8 ("ΒΆ" is C2 A2, which
        // reads as "¢"), and a character the code page lacks has no bytes there at all; either
        // way the line goes in as UTF-8, which the file then reads as, ASCII and all.
        auto bytes = cp1253::encode_text(text_utf8);
        if (bytes && detect_encoding(existing + std::string(lead) + *bytes + "\r\n") != Encoding::Utf8) {
            line = std::move(*bytes);
        } else {
            line = as_utf8();
        }
    } else {
        auto bytes = cp1253::encode_text(text_utf8);
        if (!bytes) {
            return system_file::error(FileErrorKind::Unencodable, game_path, first_unencodable(text_utf8));
        }
        line = std::move(*bytes);
        // Continuing a last line that stops inside what would be a UTF-8 sequence could make the
        // whole file read as UTF-8, and every Greek word in it as other characters.
        if (detect_encoding(existing + std::string(lead) + line + "\r\n") == Encoding::Utf8) {
            return system_file::error(FileErrorKind::WriteFailed, game_path,
                                      "with this line the file would read as UTF-8, not as the Greek code page");
        }
    }
    // A line that starts an empty file with U+FEFF would be read back as a byte-order mark, so a
    // mark goes before it and the character stays part of the line.
    if (existing.empty() && lead.empty() && line.starts_with(utf8_mark)) line.insert(0, utf8_mark);
    // The text goes on from the very end of the file, as a sequential append always has:
    // a last line without its line end is continued, and stored files rely on those bytes.
    const std::string payload = std::string(lead) + line + "\r\n";

    ignore_file_size_signal();
    // One write under the lock: other appenders see the whole line or none of it.
    ssize_t written;
    do {
        written = ::write(file.fd, payload.data(), payload.size());
    } while (written < 0 && errno == EINTR);

    int err = 0;
    if (written == static_cast<ssize_t>(payload.size())) {
        // A line the game reports as added must be on the disk, not only in the system's cache.
        int synced;
        do {
            synced = ::fdatasync(file.fd);
        } while (synced != 0 && errno == EINTR);
        if (synced == 0) {
            return Done{};
        }
        err = errno;
    } else if (written < 0) {
        err = errno;
    } else {
        // A short write does not say why; writing the rest does (disk full, size limit),
        // and whatever it writes is cut off below with the rest.
        const ssize_t more = ::write(file.fd, payload.data() + written, payload.size() - written);
        err = more < 0 ? errno : EIO;
    }
    std::string detail = std::strerror(err);
    if (::ftruncate(file.fd, file.size) != 0) {
        detail += "; the part already written could not be removed: ";
        detail += std::strerror(errno);
    } else {
        undo_creation();
    }
    return system_file::error(FileErrorKind::WriteFailed, game_path, detail);
}

}  // namespace surface
