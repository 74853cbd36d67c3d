// Sequential text files as the games use them: read whole at open, appended a line at a time, errors as values.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "surface/result.h"

namespace surface {

enum class Encoding { Windows1253, Utf8 };

struct TextFileContent {
    std::vector<std::string> lines;  // UTF-8, without their line ends
    Encoding encoding = Encoding::Windows1253;
    bool bom = false;
};

// A UTF-8 byte-order mark means UTF-8; so does content with non-ASCII bytes that is all
// well-formed UTF-8; anything else is Windows-1253.
Encoding detect_encoding(std::string_view bytes, bool* bom = nullptr);

// Splits at CR LF, lone LF and lone CR, and decodes. A line end at the very end adds no
// line, so "A\r\nB\r\n" and "A\r\nB" both hold A and B.
TextFileContent decode_text(std::string_view bytes);

// One line's raw bytes as text, read as a file of that encoding reads them.
std::string decode_line(std::string_view raw, Encoding encoding);

// A game's file open for reading: the descriptor is the caller's to close, and `size` is what
// the file held once the lock was taken (reads go no further, so a file another program keeps
// writing still has an end).
// Which file a name led to and when it last changed, as the file system tells it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;  // the status change time, which every write moves and no program can set

    bool operator==(const FileStamp&) const = default;
};

struct ReadableFile {
    int fd = -1;
    std::uint64_t size = 0;
    FileStamp stamp;
    // The file last changed before the clock tick in which it was opened, so that any later
    // change gives it another stamp. A file written in that very tick could change again within
    // it and keep the stamp it has, since the times move a tick at a time.
    bool settled = false;
};

// The stamp of the file a game's path names now, or nullopt when there is no regular file.
std::optional<FileStamp> stamp_of(std::string_view game_path);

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

// pread that goes on after a signal: the bytes read, or -1 with errno set.
ssize_t read_at(int fd, char* buffer, std::size_t size, std::uint64_t offset);

// Whether a reading waits for an append under way to end, so that it reads no line half written.
// A file no game appends to need not wait.
enum class Appends { Awaited, None };

// Opens a game's file for reading, with the checks and errors of read_text_file.
Result<ReadableFile> open_for_reading(std::string_view game_path, Appends appends = Appends::Awaited);

// The file open on `fd`, as a reading of the game's path would find it now, when the path still
// names that very file (the same device and file number as `opened`): its size, stamp and
// settledness as open_for_reading gives them, from one status call on the path and no open.
// nullopt when the path names another file, or none.
std::optional<ReadableFile> still_named(std::string_view game_path, int fd, const FileStamp& opened);

Result<TextFileContent> read_text_file(std::string_view game_path);

// Adds `text` and CR LF at the end of the file with a single write, under an exclusive
// lock, in the encoding the file already has (Windows-1253 for a new, empty or plain-ASCII
// file, or UTF-8 there when the code-page bytes would read back as UTF-8). A line that
// would make a Greek file read as UTF-8 is refused.
// The text goes on from the very end of the file, so a last line that lacks its line end is
// continued, as a sequential append always did. Missing folders and the file are created.
// On any failure the file is left exactly as it was, and a file this call made is removed.
Status append_line(std::string_view game_path, std::string_view text_utf8);

// The detail of a WriteFailed append that gave up waiting for a lock another program holds.
inline constexpr std::string_view locked_by_another_program = "another program keeps it locked";

// One plain sentence, without a final full stop, saying what went wrong.
std::string describe(const FileError& error);

// The classic numbered files 1..255.
class FileTable {
public:
    // The lowest number not in use, or 0 when all are taken (0 is never a valid number,
    // so opening it fails with BadFileNumber).
    int free_file() const;

    Status open_input(int number, std::string_view game_path);
    // Creates the file (and its folders) when missing, as the first append would.
    Status open_append(int number, std::string_view game_path);

    // The next line; PastEnd after the last. BadFileNumber unless open for input.
    Result<std::string> line_input(int number);
    // True when no line is left to read; also for files open for append and numbers
    // that are not open, so a reading loop always ends.
    bool eof(int number) const;
    // Appends text + CR LF; BadFileNumber unless open for append.
    Status print_line(int number, std::string_view text);

    // The encoding found at open, or nullopt for a number that is not open.
    std::optional<Encoding> encoding(int number) const;

    void close(int number);
    void close_all();

private:
    enum class Mode { Input, Append };
    struct OpenFile {
        Mode mode = Mode::Input;
        std::string game_path;
        Encoding encoding = Encoding::Windows1253;
        std::vector<std::string> lines;
        std::size_t next_line = 0;
    };

    Result<OpenFile*> find(int number, Mode mode);
    Status check_free(int number, std::string_view game_path) const;

    std::map<int, OpenFile> m_files;
};

}  // namespace surface
