// Reading and appending the games' text files safely: no blocking on odd files, no torn or partial lines.
#include "surface/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "surface/code_page.h"
#include "surface/paths.h"

namespace surface {

FdGuard::~FdGuard() {
    if (m_fd >= 0) ::close(m_fd);
}

ssize_t read_at(int fd, char* buffer, std::size_t size, std::uint64_t offset) {
    ssize_t n;
    do {
        n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    return n;
}

namespace {

FileError make_error(FileErrorKind kind, std::string_view game_path, std::string detail) {
    return FileError{kind, std::string(game_path), paths::where(game_path), std::move(detail)};
}

FileError errno_error(FileErrorKind kind, std::string_view game_path, int err) {
    return make_error(kind, game_path, std::strerror(err));
}

// What a path is when it is not a regular file, in the words describe() builds on.
std::string kind_of_non_file(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Maps a failed stat or open. `fallback` is the kind for reasons that fit no other.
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
            return make_error(FileErrorKind::NotAFile, game_path, "a folder");
        case ENXIO:
        case ENODEV:
            return make_error(FileErrorKind::NotAFile, game_path, "a device or a pipe");
        default:
            return errno_error(fallback, game_path, err);
    }
}

// Reads `size` bytes from the start, or fewer if the file has shrunk; returns 0 or the errno.
// Never more: a file another program keeps writing would otherwise be read for ever.
int read_from_start(int fd, std::string& out, off_t size) {
    out.clear();
    out.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    off_t offset = 0;
    while (offset < size) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(sizeof buffer), size - offset));
        const ssize_t n = read_at(fd, buffer, want, static_cast<std::uint64_t>(offset));
        if (n < 0) return errno;
        if (n == 0) return 0;
        out.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
    return 0;
}

// Takes a lock of the given kind, waiting at most `patience` for whoever holds one in the way:
// appends hold theirs for microseconds, and a program that holds one for ever must not hang the
// game. False with errno set (EWOULDBLOCK when the wait ran out).
bool take_lock(int fd, int operation, useconds_t patience) {
    useconds_t pause = 20;
    for (useconds_t waited = 0;; waited += pause, pause = std::min<useconds_t>(pause * 2, 1000)) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (waited >= patience) {
            errno = EWOULDBLOCK;
            return false;
        }
        ::usleep(pause);
    }
}

// Appends write under an exclusive lock; a shared lock while reading means no line is read half
// written. Past a second, what the file holds is read without it.
void wait_for_appenders(int fd) { take_lock(fd, LOCK_SH, 1000000); }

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

bool is_ascii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

bool detect_bom(std::string_view bytes) {
    return bytes.substr(0, 3) == "\xEF\xBB\xBF";
}

struct LockedFile {
    int fd = -1;
    bool created = false;  // this call made the file, so undoing means removing it
    off_t size = 0;        // size when the lock was taken
};

// Opens the file for appending under an exclusive lock, making folders and the file as
// needed. With `text`, a file that does not exist yet is only made when the text fits
// the encoding a new file gets, so a refused line leaves nothing behind.
Result<LockedFile> open_locked(std::string_view game_path, const std::filesystem::path& resolved,
                               const std::string_view* text) {
    // Another process may remove or replace the file while this one waits for the lock;
    // then the lock guards a file nobody will read, and the open is done again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        struct stat st {};
        if (::stat(resolved.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                return make_error(FileErrorKind::NotAFile, game_path, kind_of_non_file(st.st_mode));
            }
        } else if (errno != ENOENT) {
            return open_error(game_path, errno, FileErrorKind::WriteFailed);
        }

        constexpr int flags = O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        int fd = ::open(resolved.c_str(), flags);
        bool created = false;
        if (fd < 0 && errno == ENOENT) {
            if (text && !cp1253::encode_text(*text)) {
                return make_error(FileErrorKind::Unencodable, game_path, first_unencodable(*text));
            }
            const auto folder = resolved.parent_path();
            if (!folder.empty()) {
                std::error_code ec;
                std::filesystem::create_directories(folder, ec);
                if (ec) {
                    return make_error(FileErrorKind::CannotCreateFolder, game_path, ec.message());
                }
            }
            fd = ::open(resolved.c_str(), flags | O_CREAT | O_EXCL, 0644);
            if (fd < 0 && errno == EEXIST) continue;  // made by someone else meanwhile
            created = fd >= 0;
        }
        if (fd < 0) {
            return open_error(game_path, errno, FileErrorKind::WriteFailed);
        }
        FdGuard guard(fd);

        if (::fstat(fd, &st) != 0) {
            return errno_error(FileErrorKind::WriteFailed, game_path, errno);
        }
        if (!S_ISREG(st.st_mode)) {
            return make_error(FileErrorKind::NotAFile, game_path, kind_of_non_file(st.st_mode));
        }
        if (!take_lock(fd, LOCK_EX, 2000000)) {
            if (errno == EWOULDBLOCK) return make_error(FileErrorKind::WriteFailed, game_path, std::string(locked_by_another_program));
            return errno_error(FileErrorKind::WriteFailed, game_path, errno);
        }
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) != 0) {
            return errno_error(FileErrorKind::WriteFailed, game_path, errno);
        }
        if (::stat(resolved.c_str(), &named) != 0 || named.st_dev != locked.st_dev ||
            named.st_ino != locked.st_ino) {
            continue;
        }
        return LockedFile{guard.release(), created, locked.st_size};
    }
    return make_error(FileErrorKind::WriteFailed, game_path, "the file kept being replaced");
}

}  // namespace

Encoding detect_encoding(std::string_view bytes, bool* bom) {
    const bool has_bom = detect_bom(bytes);
    if (bom) *bom = has_bom;
    if (has_bom) return Encoding::Utf8;
    // Plain ASCII reads the same either way; it counts as the games' own code page, so
    // that lines appended later keep the file in one encoding.
    if (!is_ascii(bytes) && utf8::is_valid(bytes)) return Encoding::Utf8;
    return Encoding::Windows1253;
}

std::string decode_line(std::string_view raw, Encoding encoding) {
    if (encoding == Encoding::Windows1253) return cp1253::decode_bytes(raw);
    // Only a file with a BOM can hold ill-formed UTF-8 here.
    return utf8::is_valid(raw) ? std::string(raw) : utf8::from_u32(utf8::to_u32(raw));
}

TextFileContent decode_text(std::string_view bytes) {
    TextFileContent content;
    content.encoding = detect_encoding(bytes, &content.bom);
    if (content.bom) bytes.remove_prefix(3);

    const auto decode = [&](std::string_view raw) { return decode_line(raw, content.encoding); };

    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            content.lines.push_back(decode(bytes.substr(start, i - start)));
            i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size()) {
        content.lines.push_back(decode(bytes.substr(start)));
    }
    return content;
}

namespace {

std::int64_t nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

FileStamp stamp_from(const struct stat& st) {
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

// The clock tick a reading starts in. The coarse clock is the one the file system stamps changes
// with; read before the open (or the status call), it is at most the tick of the status asked.
timespec tick_now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

}  // namespace

std::optional<FileStamp> stamp_of(std::string_view game_path) {
    struct stat st {};
    if (::stat(paths::resolve_text(game_path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return stamp_from(st);
}

std::optional<ReadableFile> still_named(std::string_view game_path, int fd, const FileStamp& opened) {
    if (fd < 0) return std::nullopt;
    const timespec before = tick_now();
    const std::optional<FileStamp> stamp = stamp_of(game_path);
    if (!stamp || stamp->device != opened.device || stamp->inode != opened.inode) return std::nullopt;
    return ReadableFile{fd, stamp->size, *stamp, stamp->changed_ns < nanoseconds(before)};
}

Result<ReadableFile> open_for_reading(std::string_view game_path, Appends appends) {
    const std::string resolved = paths::resolve_text(game_path);
    const timespec before = tick_now();
    // Without waiting: a named pipe opens at once this way (and is refused below), a terminal
    // does not become the program's own.
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        // A socket cannot be opened at all; the error then says what the name is.
        if (err == ENXIO && ::stat(resolved.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            return make_error(FileErrorKind::NotAFile, game_path, kind_of_non_file(st.st_mode));
        }
        return open_error(game_path, err, FileErrorKind::ReadFailed);
    }
    FdGuard guard(fd);
    if (appends == Appends::Awaited) wait_for_appenders(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return errno_error(FileErrorKind::ReadFailed, game_path, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return make_error(FileErrorKind::NotAFile, game_path, kind_of_non_file(st.st_mode));
    }
    const FileStamp stamp = stamp_from(st);
    return ReadableFile{guard.release(), stamp.size, stamp, stamp.changed_ns < nanoseconds(before)};
}

Result<TextFileContent> read_text_file(std::string_view game_path) {
    auto opened = open_for_reading(game_path);
    if (!opened) {
        return opened.error();
    }
    FdGuard guard(opened.value().fd);
    std::string bytes;
    if (const int err = read_from_start(guard.fd(), bytes, static_cast<off_t>(opened.value().size))) {
        return errno_error(FileErrorKind::ReadFailed, game_path, err);
    }
    return decode_text(bytes);
}

Status append_line(std::string_view game_path, std::string_view text_utf8) {
    const std::filesystem::path resolved = paths::resolve(game_path);
    auto opened = open_locked(game_path, resolved, &text_utf8);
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
    if (const int err = read_from_start(file.fd, existing, file.size)) {
        undo_creation();
        return errno_error(FileErrorKind::ReadFailed, game_path, err);
    }

    std::string payload;
    if (detect_encoding(existing) == Encoding::Utf8) {
        // Re-encoded so that stray bytes cannot turn a UTF-8 file into one that is not.
        payload = utf8::from_u32(utf8::to_u32(text_utf8));
    } else {
        auto bytes = cp1253::encode_text(text_utf8);
        if (!bytes) {
            undo_creation();
            return make_error(FileErrorKind::Unencodable, game_path, first_unencodable(text_utf8));
        }
        payload = std::move(*bytes);
        // Code-page bytes can pass for UTF-8 ("ΒΆ" is C2 A2), and then the file would read
        // back as other characters. A file of plain ASCII holds nothing that says Greek, so
        // the line goes in as UTF-8; a Greek file is left as it is.
        if (detect_encoding(existing + payload + "\r\n") == Encoding::Utf8) {
            if (!is_ascii(existing)) {
                undo_creation();
                return make_error(FileErrorKind::WriteFailed, game_path,
                                  "with this line the file would read as UTF-8, not as the Greek code page");
            }
            payload = utf8::from_u32(utf8::to_u32(text_utf8));
        }
    }
    // The text goes on from the very end of the file, as a sequential append always has:
    // a last line without its line end is continued, and stored files rely on those bytes.
    payload += "\r\n";

    ignore_file_size_signal();
    // One write under the lock: other appenders see the whole line or none of it.
    ssize_t written;
    do {
        written = ::write(file.fd, payload.data(), payload.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(payload.size())) {
        return Done{};
    }

    int err = written < 0 ? errno : 0;
    if (err == 0) {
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
    return make_error(FileErrorKind::WriteFailed, game_path, detail);
}

std::string describe(const FileError& error) {
    std::string name = error.path.empty() ? "the file" : error.path;
    if (!error.resolved_path.empty() && error.resolved_path != error.path) {
        name += " (" + error.resolved_path + ")";
    }
    const std::string reason = error.detail.empty() ? "" : ": " + error.detail;
    switch (error.kind) {
        case FileErrorKind::NotFound:
            return name + " was not found";
        case FileErrorKind::NotAFile:
            if (error.detail.empty() || error.detail == "not a regular file") {
                return name + " is not a regular file";
            }
            return name + " is " + error.detail + ", not a file";
        case FileErrorKind::AccessDenied:
            return "permission to use " + name + " was denied";
        case FileErrorKind::ReadFailed:
            return name + " could not be read" + reason;
        case FileErrorKind::WriteFailed:
            if (error.detail == std::strerror(ENOSPC)) return "the disk is full";
            if (error.detail == std::strerror(EDQUOT)) return "the disk quota is used up";
            if (error.detail == std::strerror(EFBIG)) return name + " has grown as large as it may";
            return name + " could not be written" + reason;
        case FileErrorKind::CannotCreateFolder:
            return "the folder for " + name + " could not be created" + reason;
        case FileErrorKind::Unencodable:
            if (error.detail.empty()) return name + " cannot hold a character of the text";
            return name + " cannot hold the character " + error.detail;
        case FileErrorKind::PastEnd:
            return "there is nothing more to read in " + name;
        case FileErrorKind::BadFileNumber:
            return (error.detail.empty() ? std::string("that file number") : error.detail) +
                   " is not open for this use";
        case FileErrorKind::AlreadyOpen:
            return (error.detail.empty() ? std::string("that file number") : error.detail) +
                   " is already open";
    }
    return name + ": unknown error";
}

namespace {

std::string number_text(int number) {
    return "file number " + std::to_string(number);
}

}  // namespace

int FileTable::free_file() const {
    for (int number = 1; number <= 255; ++number) {
        if (m_files.find(number) == m_files.end()) return number;
    }
    return 0;
}

Status FileTable::check_free(int number, std::string_view game_path) const {
    if (number < 1 || number > 255) {
        return FileError{FileErrorKind::BadFileNumber, std::string(game_path), paths::where(game_path),
                         number_text(number)};
    }
    if (m_files.find(number) != m_files.end()) {
        return FileError{FileErrorKind::AlreadyOpen, std::string(game_path), paths::where(game_path),
                         number_text(number)};
    }
    return Done{};
}

Result<FileTable::OpenFile*> FileTable::find(int number, Mode mode) {
    const auto it = m_files.find(number);
    if (it == m_files.end() || it->second.mode != mode) {
        FileError error{FileErrorKind::BadFileNumber, "", "", number_text(number)};
        if (it != m_files.end()) {
            error.path = it->second.game_path;
            error.resolved_path = paths::where(error.path);
        }
        return error;
    }
    return &it->second;
}

Status FileTable::open_input(int number, std::string_view game_path) {
    if (auto free = check_free(number, game_path); !free) {
        return free;
    }
    auto content = read_text_file(game_path);
    if (!content) {
        return content.error();
    }
    OpenFile file;
    file.mode = Mode::Input;
    file.game_path = std::string(game_path);
    file.encoding = content.value().encoding;
    file.lines = std::move(content.value().lines);
    m_files.emplace(number, std::move(file));
    return Done{};
}

Status FileTable::open_append(int number, std::string_view game_path) {
    if (auto free = check_free(number, game_path); !free) {
        return free;
    }
    const std::filesystem::path resolved = paths::resolve(game_path);
    auto opened = open_locked(game_path, resolved, nullptr);
    if (!opened) {
        return opened.error();
    }
    FdGuard guard(opened.value().fd);
    std::string existing;
    if (const int err = read_from_start(guard.fd(), existing, opened.value().size)) {
        return errno_error(FileErrorKind::ReadFailed, game_path, err);
    }
    OpenFile file;
    file.mode = Mode::Append;
    file.game_path = std::string(game_path);
    file.encoding = detect_encoding(existing);
    m_files.emplace(number, std::move(file));
    return Done{};
}

Result<std::string> FileTable::line_input(int number) {
    auto found = find(number, Mode::Input);
    if (!found) {
        return found.error();
    }
    OpenFile& file = *found.value();
    if (file.next_line >= file.lines.size()) {
        return FileError{FileErrorKind::PastEnd, file.game_path, paths::where(file.game_path), ""};
    }
    return file.lines[file.next_line++];
}

bool FileTable::eof(int number) const {
    const auto it = m_files.find(number);
    if (it == m_files.end() || it->second.mode != Mode::Input) return true;
    return it->second.next_line >= it->second.lines.size();
}

Status FileTable::print_line(int number, std::string_view text) {
    auto found = find(number, Mode::Append);
    if (!found) {
        return found.error();
    }
    return append_line(found.value()->game_path, text);
}

std::optional<Encoding> FileTable::encoding(int number) const {
    const auto it = m_files.find(number);
    if (it == m_files.end()) return std::nullopt;
    return it->second.encoding;
}

void FileTable::close(int number) {
    m_files.erase(number);
}

void FileTable::close_all() {
    m_files.clear();
}

}  // namespace surface
