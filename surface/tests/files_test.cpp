// Reading and appending game files against real files in a fresh folder per test.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "surface/files/append_line.h"
#include "surface/files/file_lines.h"
#include "surface/files/paths.h"
#include "surface/tests/whole_file.h"
#include "surface/testing/child_process.h"
#include "surface/testing/failing_sync.h"

namespace {

using namespace surface;
using surface::testing::become_ordinary_user;
using surface::testing::data_syncs_asked;
using surface::testing::fail_data_syncs;
using surface::testing::limit_file_size;
using surface::testing::read_whole;
using surface::testing::run_in_child;
namespace fs = std::filesystem;

// Drive C is a fresh folder for each test, so game paths like "C:\Words.dat" land there.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "files_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        if (const char* old = std::getenv("GALLIX_DRIVE_C")) m_saved_drive = old;
        ::setenv("GALLIX_DRIVE_C", m_root.c_str(), 1);
    }
    void TearDown() override {
        if (m_saved_drive) {
            ::setenv("GALLIX_DRIVE_C", m_saved_drive->c_str(), 1);
        } else {
            ::unsetenv("GALLIX_DRIVE_C");
        }
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    fs::path at(const std::string& name) const { return m_root / name; }

    void write_bytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(at(name), std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good());
    }

    std::optional<std::string> read_bytes(const std::string& name) const {
        std::ifstream in(at(name), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path m_root;

private:
    std::optional<std::string> m_saved_drive;
};

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    Encoding encoding;
};

TEST_F(FilesTest, ReadsLinesAndFindsTheEncoding) {
    const auto w = Encoding::Windows1253;
    const auto u = Encoding::Utf8;
    const ReadCase cases[] = {
        {"cr lf", "CAT\r\nDOG\r\n", {"CAT", "DOG"}, w},
        {"no final line end", "CAT\r\nDOG", {"CAT", "DOG"}, w},
        {"lf", "CAT\nDOG\n", {"CAT", "DOG"}, w},
        {"lone cr", "CAT\rDOG\r", {"CAT", "DOG"}, w},
        {"mixed", "A\r\nB\nC\rD", {"A", "B", "C", "D"}, w},
        {"lf then cr lf", "A\n\r\nB", {"A", "", "B"}, w},
        {"cr then cr lf", "A\r\r\nB\r\n", {"A", "", "B"}, w},
        {"only cr lf", "\r\n", {""}, w},
        {"two empty lines", "\n\n", {"", ""}, w},
        {"empty file", "", {}, w},
        {"bom", "\xEF\xBB\xBF\xCE\x93\xCE\x91\r\nCAT\r\n", {"ΓΑ", "CAT"}, u},
        {"bom only", "\xEF\xBB\xBF", {}, u},
        {"bom with a bad byte", "\xEF\xBB\xBF" "A\xFF" "B", {"A\uFFFDB"}, u},
        {"utf-8 greek", "ΓΑΤΑ\r\nΣΚΥΛΟΣ\r\n", {"ΓΑΤΑ", "ΣΚΥΛΟΣ"}, u},
        {"1253 greek", "\xC3\xC1\xD4\xC1\r\n\xD3\xCA\xD5\xCB\xCF\xD3\r\n", {"ΓΑΤΑ", "ΣΚΥΛΟΣ"}, w},
        {"1253 lower case", "\xEA\xE1\xEB\xDE\r\n", {"καλή"}, w},
        {"utf-8 spoilt by one byte", "\xCE\xAC\xE1\r\n", {"Ξ¬α"}, w},
        {"unassigned 1253 byte", "A\xFF" "B", {"A\uFFFDB"}, w},
        {"nul byte", std::string("A\0B\r\nC", 6), {std::string("A\0B", 3), "C"}, w},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes("case.txt", c.bytes);
        const auto read = read_whole("C:\\case.txt");
        ASSERT_TRUE(read.ok()) << describe(read.error());
        EXPECT_EQ(read.value().lines, c.lines);
        EXPECT_EQ(read.value().encoding, c.encoding);
    }
}

// A game that uses only the first lines gets those, read as the whole file would read them:
// letters whose reading depends on the rest of the file are judged with it.
TEST_F(FilesTest, FirstLinesReadAsTheWholeFileReadsThem) {
    const std::string later_greek_page = std::string(3, '\n') + "\xE1\xE2\r\n";  // not UTF-8
    const std::string many(200000, 'x');  // past the first piece read
    const struct {
        const char* name;
        std::string bytes;
        std::size_t most;
        std::vector<std::string> lines;
        Encoding encoding;
    } cases[] = {
        {"fewer lines than asked", "A\r\nB", 5, {"A", "B"}, Encoding::Windows1253},
        {"stops at the count", "A\r\nB\r\nC\r\n", 2, {"A", "B"}, Encoding::Windows1253},
        {"a CR LF just after the count", "A\rB\r\nC", 1, {"A"}, Encoding::Windows1253},
        {"ASCII lines, Greek after them", "CAT\r\n" + many + "\r\nΓΑΤΑ\r\n", 1, {"CAT"}, Encoding::Windows1253},
        {"UTF-8 lines, the same after them", "ΓΑΤΑ\r\n" + many + "\r\nΣΚΥΛΟΣ\r\n", 1, {"ΓΑΤΑ"}, Encoding::Utf8},
        {"UTF-8 lines, code page after them", "ΓΑ\r\n" + many + later_greek_page, 1, {"Ξ“Ξ‘"}, Encoding::Windows1253},
        {"code-page lines", "\xC3\xC1\r\n" + many + "\r\nΓΑΤΑ\r\n", 1, {"ΓΑ"}, Encoding::Windows1253},
        {"a mark, then the lines", "\xEF\xBB\xBFΓΑ\r\nB\r\n", 1, {"ΓΑ"}, Encoding::Utf8},
        {"one long line", many + "\r\nB", 1, {many}, Encoding::Windows1253},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes("case.txt", c.bytes);
        const auto read = read_lines("C:\\case.txt", c.most);
        ASSERT_TRUE(read.ok()) << describe(read.error());
        EXPECT_EQ(read.value().texts(), c.lines);
        EXPECT_EQ(read.value().encoding(), c.encoding);
    }
}

// The raw bytes of a line are as they stand in the file; only text() decodes.
TEST_F(FilesTest, RawLinesAreTheFilesOwnBytes) {
    write_bytes("case.txt", "\xEF\xBB\xBF\xCE\x93\r\n\xFF x\r\n");
    const auto read = read_lines("C:\\case.txt");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value().size(), 2u);
    EXPECT_EQ(read.value().raw(0), "\xCE\x93");
    EXPECT_EQ(read.value().raw(1), "\xFF x");
    EXPECT_EQ(read.value().text(1), "\uFFFD x");
}

// A presenter that brings the files in only when first needed (the browser) has them in before
// the first file is opened, whichever call opens it, and only once.
TEST_F(FilesTest, FilesAreBroughtInBeforeTheFirstOpening) {
    static int brought_in = 0;
    static fs::path bank;
    bank = at("Bank.dat");
    const auto bring_in = [] {
        ++brought_in;
        std::ofstream(bank, std::ios::binary) << "ONE\r\n";
    };
    const std::vector<std::pair<const char*, std::function<void()>>> first_calls = {
        {"reading", [] {
             const auto read = read_lines("C:\\Bank.dat");
             ASSERT_TRUE(read.ok());
             EXPECT_EQ(read.value().size(), 1u);
         }},
        {"appending", [] { ASSERT_TRUE(append_line("C:\\Bank.dat", "TWO").ok()); }},
    };
    for (const auto& [name, first_call] : first_calls) {
        SCOPED_TRACE(name);
        brought_in = 0;
        fs::remove(bank);
        paths::set_before_first_file(bring_in);
        first_call();
        EXPECT_EQ(brought_in, 1);
        ASSERT_TRUE(append_line("C:\\Bank.dat", "THREE").ok());
        EXPECT_EQ(brought_in, 1) << "brought in again";
        const auto read = read_lines("C:\\Bank.dat");
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value().text(0), "ONE");
    }
}

TEST_F(FilesTest, MissingFileIsNotFoundWithBothPaths) {
    const auto read = read_whole("C:\\Lists\\Words.dat");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, FileErrorKind::NotFound);
    EXPECT_EQ(read.error().path, "C:\\Lists\\Words.dat");
    EXPECT_EQ(read.error().resolved_path, at("Lists/Words.dat").string());
    EXPECT_EQ(read.error().detail, std::strerror(ENOENT));
}

TEST_F(FilesTest, FoldersAndDevicesAreNotFiles) {
    fs::create_directory(at("Words.dat"));
    const auto folder = read_whole("C:\\Words.dat");
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().kind, FileErrorKind::NotAFile);
    EXPECT_EQ(describe(folder.error()), "C:\\Words.dat (" + at("Words.dat").string() + ") is a folder, not a file");

    const auto device = read_whole("/dev/null");
    ASSERT_FALSE(device.ok());
    EXPECT_EQ(device.error().kind, FileErrorKind::NotAFile);

    // A socket cannot even be opened; the message still says what the name is.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = at("Socket.dat").string();
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket_path.c_str());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto socket = read_whole("C:\\Socket.dat");
    ::close(listening);
    ASSERT_FALSE(socket.ok());
    EXPECT_EQ(socket.error().kind, FileErrorKind::NotAFile);
    EXPECT_EQ(socket.error().detail, "a socket");
}

// A pipe with no writer would hold a plain open forever; each call must come back at once.
TEST_F(FilesTest, PipeIsNotAFileAndNeverBlocks) {
    ASSERT_EQ(::mkfifo(at("pipe.txt").c_str(), 0644), 0);
    const struct {
        const char* name;
        std::function<FileErrorKind()> call;
    } cases[] = {
        {"read", [] { return read_whole("C:\\pipe.txt").error().kind; }},
        {"append", [] { return append_line("C:\\pipe.txt", "X").error().kind; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = run_in_child([&] { return c.call() == FileErrorKind::NotAFile ? 0 : 1; });
        EXPECT_EQ(code, 0) << (code == -1 ? "blocked" : "wrong error");
    }
}

TEST_F(FilesTest, UnreadableFileIsAccessDenied) {
    write_bytes("secret.txt", "X\r\n");
    fs::permissions(at("secret.txt"), fs::perms::none);
    // Permissions do not bind the superuser, so as root the reading is done by an ordinary user.
    const int code = run_in_child([] {
        if (!become_ordinary_user()) return 3;
        const auto read = read_whole("C:\\secret.txt");
        return !read.ok() && read.error().kind == FileErrorKind::AccessDenied ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "1: not reported as access denied; 3: could not drop root";
}

struct AppendCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no such file
    std::string text;
    std::string after;
    LineStart start = LineStart::Text;
};

TEST_F(FilesTest, AppendWritesInTheFilesOwnEncoding) {
    const AppendCase cases[] = {
        {"after a line end", "CAT\r\nDOG\r\n", "ΠΟΝΤΙΚΙ", "CAT\r\nDOG\r\n\xD0\xCF\xCD\xD4\xC9\xCA\xC9\r\n"},
        {"continues a last line without its end", "CAT\r\nDOG", "EMU", "CAT\r\nDOGEMU\r\n"},
        {"after a lone lf", "CAT\n", "EMU", "CAT\nEMU\r\n"},
        {"new file", std::nullopt, "ΓΑΤΑ", "\xC3\xC1\xD4\xC1\r\n"},
        {"empty file", "", "ά", "\xDC\r\n"},
        {"utf-8 file", "ΓΑΤΑ\r\n", "σκύλος", "ΓΑΤΑ\r\nσκύλος\r\n"},
        {"utf-8 file takes any character", "ΓΑΤΑ\r\n", "café 中", "ΓΑΤΑ\r\ncafé 中\r\n"},
        {"bom file", "\xEF\xBB\xBF" "CAT\r\n", "ΣΚΥΛΟΣ", "\xEF\xBB\xBF" "CAT\r\nΣΚΥΛΟΣ\r\n"},
        {"bom only", "\xEF\xBB\xBF", "Ω", "\xEF\xBB\xBFΩ\r\n"},
        {"1253 file", "\xC3\xC1\xD4\xC1\r\n", "ΣΚΥΛΟΣ", "\xC3\xC1\xD4\xC1\r\n\xD3\xCA\xD5\xCB\xCF\xD3\r\n"},
        {"empty text", "A\r\n", "", "A\r\n\r\n"},
        // Code-page bytes that would pass for UTF-8 (ΒΆ is C2 A2, which reads as ¢) go into a
        // file that nothing marks as Greek yet in UTF-8, so that they read back as written.
        {"new file, code-page bytes that pass for utf-8", std::nullopt, "ΒΆ", "ΒΆ\r\n"},
        {"plain ascii file, code-page bytes that pass for utf-8", "CAT\r\n", "ΒΆ ΟΎ", "CAT\r\nΒΆ ΟΎ\r\n"},
        // What the code page cannot hold goes in as UTF-8 where nothing says Greek yet, and the
        // ASCII already there reads the same.
        {"plain ascii file, a character the code page lacks", "CAT\r\nDOG\r\n", "café", "CAT\r\nDOG\r\ncafé\r\n"},
        {"plain ascii file continued in utf-8", "CAT\r\nDOG", "né", "CAT\r\nDOGné\r\n"},
        {"new file, characters the code page lacks", std::nullopt, "naïve 中", "naïve 中\r\n"},
        {"empty file, a character the code page lacks", "", "ß", "ß\r\n"},
        // U+FEFF first in a new file would read as a byte-order mark, so a mark goes before it.
        {"new file, a line that starts with U+FEFF", std::nullopt, "\xEF\xBB\xBF;", "\xEF\xBB\xBF\xEF\xBB\xBF;\r\n"},
        {"a line end first", "DOG", "EMU", "DOG\r\nEMU\r\n", LineStart::LineEnd},
        {"a line end first, into a new file", std::nullopt, "ΓΑΤΑ", "\r\n\xC3\xC1\xD4\xC1\r\n", LineStart::LineEnd},
        {"a line end first, in utf-8", "DOG\r\n", "naïve", "DOG\r\n\r\nnaïve\r\n", LineStart::LineEnd},
        {"a line end first, in a greek file", "\xC3\xC1\xD4\xC1", "Ω", "\xC3\xC1\xD4\xC1\r\n\xD9\r\n", LineStart::LineEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove(at("list.txt"), ec);
        if (c.before) write_bytes("list.txt", *c.before);
        const auto status = append_line("C:\\list.txt", c.text, c.start);
        ASSERT_TRUE(status.ok()) << describe(status.error());
        EXPECT_EQ(read_bytes("list.txt"), c.after);
    }
}

// A Greek file whose last line lacks its end and stops inside what would be a UTF-8 sequence:
// continuing it would make the whole file read as UTF-8, so nothing is written.
TEST_F(FilesTest, AppendThatWouldTurnAGreekFileIntoUtf8IsRefused) {
    write_bytes("list.txt", "\xCC\xA2\xC3");  // ΜΆΓ: in UTF-8 a combining mark and half a character
    const auto refused = append_line("C:\\list.txt", "Ά");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, FileErrorKind::WriteFailed);
    EXPECT_EQ(read_bytes("list.txt"), "\xCC\xA2\xC3");
}

TEST_F(FilesTest, AppendCreatesMissingFoldersAndTheFile) {
    const mode_t old_mask = ::umask(022);
    const auto status = append_line("C:\\Games\\HangMan\\Lists.txt", "ΛΕΞΗ");
    ::umask(old_mask);
    ASSERT_TRUE(status.ok()) << describe(status.error());
    EXPECT_EQ(read_bytes("Games/HangMan/Lists.txt"), "\xCB\xC5\xCE\xC7\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(at("Games/HangMan/Lists.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A Greek code-page file keeps its encoding: a character the code page lacks is refused, and
// named, whatever else the text holds.
TEST_F(FilesTest, AppendRefusingTheTextLeavesEverythingAsItWas) {
    const struct {
        const char* text;
        LineStart start;
        const char* named;
    } cases[] = {
        {"café", LineStart::Text, "é"},
        {"ΓΑΤΑ 中 é", LineStart::LineEnd, "中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_bytes("list.txt", "\xC3\xC1\xD4\xC1\r\nDOG");
        const auto refused = append_line("C:\\list.txt", c.text, c.start);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().kind, FileErrorKind::Unencodable);
        EXPECT_EQ(refused.error().detail, c.named);
        EXPECT_EQ(read_bytes("list.txt"), "\xC3\xC1\xD4\xC1\r\nDOG");
    }
}

// An append adds one line: text that holds a line end of any kind is refused before anything is
// opened, so neither the file nor a folder for it is made.
TEST_F(FilesTest, AppendOfTextThatIsNotOneLineIsRefused) {
    const std::string texts[] = {"dog\r\nfox", "dog\nfox", "dog\rfox", "dog\r\n", "\nfox", "\r"};
    for (const std::string& text : texts) {
        for (const LineStart start : {LineStart::Text, LineStart::LineEnd}) {
            SCOPED_TRACE(::testing::PrintToString(text) + (start == LineStart::LineEnd ? ", a line end first" : ""));
            write_bytes("list.txt", "CAT\r\nDOG");
            const auto refused = append_line("C:\\list.txt", text, start);
            ASSERT_FALSE(refused.ok());
            EXPECT_EQ(refused.error().kind, FileErrorKind::NotOneLine);
            EXPECT_EQ(read_bytes("list.txt"), "CAT\r\nDOG");

            const auto nothing_made = append_line("C:\\New\\list.txt", text, start);
            ASSERT_FALSE(nothing_made.ok());
            EXPECT_EQ(nothing_made.error().kind, FileErrorKind::NotOneLine);
            EXPECT_FALSE(fs::exists(at("New")));
        }
    }
}

TEST_F(FilesTest, AppendToWhatIsNotAFileFails) {
    fs::create_directory(at("folder"));
    write_bytes("plain.txt", "X");
    const struct {
        const char* game_path;
        FileErrorKind kind;
    } cases[] = {
        {"C:\\folder", FileErrorKind::NotAFile},
        {"/dev/full", FileErrorKind::NotAFile},
        {"C:\\plain.txt\\inside.txt", FileErrorKind::CannotCreateFolder},
        {"C:\\plain.txt\\deeper\\inside.txt", FileErrorKind::CannotCreateFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game_path);
        const auto status = append_line(c.game_path, "X");
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().kind, c.kind);
        EXPECT_EQ(status.error().path, c.game_path);
    }
    EXPECT_EQ(read_bytes("plain.txt"), "X");
}

struct FaultCase {
    const char* name;
    std::optional<std::string> before;
    rlim_t size_limit;
};

// The size limit makes the write fail part way or at once, as a full disk would; the child
// would die of SIGXFSZ unless the append guards against it.
TEST_F(FilesTest, FailedWriteLeavesTheFileByteForByte) {
    const FaultCase cases[] = {
        {"cut part way", "CAT\r\nDOG\r\n", 13},
        {"no room at all", "CAT\r\nDOG\r\n", 10},
        {"cut part way after a last line without its end", "CAT\r\nDOG", 9},
        {"new file", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove(at("list.txt"), ec);
        if (c.before) write_bytes("list.txt", *c.before);
        const int code = run_in_child([&] {
            if (!limit_file_size(c.size_limit)) return 10;
            const auto status = append_line("C:\\list.txt", "HORSE");
            if (status.ok()) return 11;
            if (status.error().kind != FileErrorKind::WriteFailed) return 12;
            if (status.error().detail != std::strerror(EFBIG)) return 13;
            return 0;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(read_bytes("list.txt"), c.before);
    }
}

// Turns every flush of this test program into a failure with `error` while it lives.
class FailingSyncs {
public:
    explicit FailingSyncs(int error) { fail_data_syncs(error); }
    ~FailingSyncs() { fail_data_syncs(0); }
    FailingSyncs(const FailingSyncs&) = delete;
    FailingSyncs& operator=(const FailingSyncs&) = delete;
};

// A line reported as added has been flushed to the disk, once, after it was written.
TEST_F(FilesTest, AppendFlushesTheLineBeforeItReportsIt) {
    write_bytes("list.txt", "CAT\r\n");
    const int before = data_syncs_asked();
    const auto status = append_line("C:\\list.txt", "DOG");
    ASSERT_TRUE(status.ok()) << describe(status.error());
    EXPECT_EQ(data_syncs_asked() - before, 1);

    // A refused line asks for no flush.
    ASSERT_FALSE(append_line("C:\\list.txt", "A\nB").ok());
    EXPECT_EQ(data_syncs_asked() - before, 1);
}

// A flush the disk does not take is reported like a failed write, and the line is taken back:
// the game must not say a word was added that a power cut could lose.
TEST_F(FilesTest, FailedFlushIsReportedAndTakenBack) {
    const std::optional<std::string> befores[] = {"CAT\r\nDOG\r\n", "CAT\r\nDOG", "", std::nullopt};
    for (const int error : {EIO, ENOSPC}) {
        for (const auto& before : befores) {
            SCOPED_TRACE(std::string(std::strerror(error)) + ", " + ::testing::PrintToString(before));
            std::error_code ec;
            fs::remove(at("list.txt"), ec);
            if (before) write_bytes("list.txt", *before);
            std::optional<Status> status;
            {
                const FailingSyncs failing(error);
                status = append_line("C:\\list.txt", "HORSE", LineStart::LineEnd);
            }
            ASSERT_FALSE(status->ok());
            EXPECT_EQ(status->error().kind, FileErrorKind::WriteFailed);
            EXPECT_EQ(status->error().detail, std::strerror(error));
            EXPECT_EQ(read_bytes("list.txt"), before);
            EXPECT_EQ(fs::exists(at("list.txt")), before.has_value());
        }
    }
    // Flushes that work again store the line.
    write_bytes("list.txt", "CAT\r\n");
    ASSERT_TRUE(append_line("C:\\list.txt", "HORSE").ok());
    EXPECT_EQ(read_bytes("list.txt"), "CAT\r\nHORSE\r\n");
}

// Lines from processes appending at once arrive whole and none is lost.
TEST_F(FilesTest, ConcurrentAppendsNeverInterleave) {
    write_bytes("shared.txt", "START\r\n");
    constexpr int writers = 4;
    constexpr int lines_each = 150;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0; i < lines_each; ++i) {
                const std::string line = "ΓΡΑΦΕΑΣ" + std::to_string(w) + "-" + std::to_string(i) + std::string(200, 'x');
                if (!append_line("C:\\shared.txt", line).ok()) ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto read = read_whole("C:\\shared.txt");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().encoding, Encoding::Windows1253);
    const auto& lines = read.value().lines;
    ASSERT_EQ(lines.size(), std::size_t{writers * lines_each + 1});
    EXPECT_EQ(lines.front(), "START");
    std::set<std::string> expected;
    for (int w = 0; w < writers; ++w) {
        for (int i = 0; i < lines_each; ++i) {
            expected.insert("ΓΡΑΦΕΑΣ" + std::to_string(w) + "-" + std::to_string(i) + std::string(200, 'x'));
        }
    }
    EXPECT_EQ(std::set<std::string>(lines.begin() + 1, lines.end()), expected);
}

TEST(DescribeFileError, SaysWhatHappenedInOneSentence) {
    const struct {
        FileError error;
        std::string sentence;
    } cases[] = {
        {{FileErrorKind::NotFound, "C:\\W.dat", "/d/W.dat", "No such file or directory"}, "C:\\W.dat (/d/W.dat) was not found"},
        {{FileErrorKind::NotFound, "w.txt", "w.txt", ""}, "w.txt was not found"},
        {{FileErrorKind::NotAFile, "C:\\W", "/d/W", "a folder"}, "C:\\W (/d/W) is a folder, not a file"},
        {{FileErrorKind::WriteFailed, "C:\\W", "/d/W", std::strerror(ENOSPC)}, "the disk is full"},
        {{FileErrorKind::WriteFailed, "C:\\W", "/d/W", std::strerror(EIO)},
         std::string("C:\\W (/d/W) could not be written: ") + std::strerror(EIO)},
        {{FileErrorKind::AccessDenied, "C:\\W", "C:\\W", ""}, "permission to use C:\\W was denied"},
        {{FileErrorKind::Unencodable, "w.txt", "w.txt", "é"}, "w.txt cannot hold the character é"},
        {{FileErrorKind::NotOneLine, "w.txt", "w.txt", ""}, "the text to add to w.txt holds a line end, so it is not one line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(describe(c.error), c.sentence);
    }
}

}  // namespace
