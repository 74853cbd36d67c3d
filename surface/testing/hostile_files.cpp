// The hostile word files: each case makes its file, pipe or link where the game will look.
#include "surface/testing/hostile_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include <fstream>
#include <iostream>

#include "surface/testing/child_process.h"

namespace surface::testing {

namespace {

// Puts awkward files where a game reads its words and judges how the game copes. For each case,
// run_hostile_cases clears the path, makes the file, plays one attempt in a forked child and
// compares the child's exit code with the outcome the case allows. The usual attempt is
// try_new_game, whose return value becomes that exit code. EndlessWriter stands apart from the
// cases: its own child process keeps a file growing while a test reads it.
void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The target need not exist, but `file` must not, since create_symlink throws on a path already
// taken.
void link_to(const std::filesystem::path& file, const char* target) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(target, file);
}

}  // namespace

// Writes whole chunks of at least 1 MiB, so no line is cut and the file may run past `bytes`. A
// 5-byte word makes 7-byte lines and chunks of 1,048,579 bytes; asked for 7,000,000 bytes, it
// writes 7 chunks, 7,340,053 bytes.
void write_repeated(const std::filesystem::path& file, const std::string& line, std::size_t bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::string chunk;
    while (chunk.size() < (1u << 20)) chunk += line + "\r\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (std::size_t written = 0; written < bytes; written += chunk.size()) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

std::vector<HostileFile> hostile_files(const std::string& word) {
    using std::filesystem::path;
    return {
        {"a single line of 10 MB", Outcome::Either,
         [word](const path& f) {
             std::string line;
             while (line.size() < 10u * 1024 * 1024) line += word;
             write(f, line);
         }},
        {"1,000,000 lines", Outcome::Plays,
         [word](const path& f) { write_repeated(f, word, 1000000 * (word.size() + 2)); }},
        {"NUL bytes between the lines", Outcome::Plays,
         [word](const path& f) { write(f, std::string("\0\0\r\n", 4) + word + "\r\n" + std::string("A\0B\r\n", 5) + word); }},
        {"nothing but NUL bytes", Outcome::Either, [](const path& f) { write(f, std::string(4096, '\0')); }},
        {"invalid UTF-8", Outcome::Plays,
         [word](const path& f) { write(f, "\xC3\x28\r\n\xED\xA0\x80\r\n\xF8\x88\x80\x80\x80\r\n" + word + "\r\n\xFF\xFE\r\n"); }},
        {"a UTF-8 mark before invalid bytes", Outcome::Either,
         [word](const path& f) { write(f, "\xEF\xBB\xBF\xC3\x28\xFF\r\n" + word + "\r\n"); }},
        {"a named pipe with no writer", Outcome::Reports,
         [](const path& f) {
             // A plain blocking open for reading waits here until a writer comes, so a game that
             // opens the pipe that way is killed at the time limit and counted as hung.
             std::filesystem::create_directories(f.parent_path());
             ::mkfifo(f.c_str(), 0644);
         }},
        {"a link to /dev/zero", Outcome::Reports, [](const path& f) { link_to(f, "/dev/zero"); }},
        {"a link to /dev/urandom", Outcome::Reports, [](const path& f) { link_to(f, "/dev/urandom"); }},
        {"a link to /dev/null", Outcome::Reports, [](const path& f) { link_to(f, "/dev/null"); }},
        {"a link to nowhere", Outcome::Reports, [](const path& f) { link_to(f, "/nonexistent/words"); }},
        {"a folder", Outcome::Reports, [](const path& f) { std::filesystem::create_directories(f); }},
    };
}

EndlessWriter::EndlessWriter(const std::filesystem::path& file, const std::string& line, std::size_t head_start,
                             std::chrono::seconds lifetime) {
    std::string chunk;
    while (chunk.size() < (1u << 16)) chunk += line + "\r\n";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(static_cast<unsigned>(lifetime.count()));  // never outlives a test that forgot it
        std::ofstream out(file, std::ios::binary | std::ios::app);
        // Flushing each chunk makes the growth visible to the waiting parent and to readers. The
        // child leaves this loop only by a signal.
        for (;;) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size())).flush();
    }
    m_pid = pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code ec;
    // Waits until the file holds the head start, but for ten seconds at most; a failed fork skips
    // the wait.
    while (m_pid > 0 && std::chrono::steady_clock::now() < deadline &&
           (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) < head_start)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

EndlessWriter::~EndlessWriter() {
    // After a failed fork the pid is -1, and kill(-1) would signal every process this user may
    // signal.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

int try_new_game(const HostileGame& game, float r) {
    Driver driver = game.window();
    driver.start();
    // Queued after the load event, so that draws made while loading cannot use it up.
    driver.random().push(r);
    // False covers both a program that ended while loading and a click that did not reach its
    // control. A click that itself ends the program returns true, so its boxes are still judged
    // below.
    if (!driver.click(game.new_game)) return ended;
    const std::vector<BoxRecord> boxes = driver.host().take_boxes();
    if (!boxes.empty() && boxes.back().icon == MessageIcon::Stop)
        return boxes.size() == 1 && boxes.back().text.find(game.file_named) != std::string::npos ? reported : unclear_box;
    // Boxes shown before play must match the expected number exactly: with 1 expected, 2 are
    // unclear and 0 mean that no game started.
    if (boxes.size() > game.boxes_before_play) return unclear_box;
    if (boxes.size() < game.boxes_before_play || !game.playing(driver)) return no_game_no_box;
    for (const ControlRef& letter : game.letters) driver.click(letter.name, letter.index);
    return driver.ended() ? ended : played;
}

std::vector<std::string> run_hostile_cases(const std::filesystem::path& file, const std::string& word,
                                           const HostileGame& game) {
    return run_hostile_cases(file, word, [game] { return try_new_game(game); });
}

std::vector<std::string> run_hostile_cases(const std::filesystem::path& file, const std::string& word,
                                           const std::function<int()>& try_game, std::chrono::milliseconds limit) {
    // Indexed by the result codes, so the order here must follow their values.
    static const char* const verdicts[] = {"played", "reported the file", "showed a box that does not name the file",
                                           "started no game and said nothing", "ended the program"};
    std::vector<std::string> failures;
    for (const HostileFile& c : hostile_files(word)) {
        std::error_code ec;
        // Removes a link itself, not its target; otherwise write() would follow a leftover link
        // and write to what it points at.
        std::filesystem::remove_all(file, ec);
        c.make(file);
        const int code = run_in_child(try_game, limit);
        std::string what;
        // Negative codes come from run_in_child and must be sorted out before `code` indexes the
        // verdicts. Outcome::Either accepts both played and reported.
        if (code == -1) what = "hung and was killed";
        else if (code == -2) what = "crashed";
        else if (code < 0 || code > ended) what = "failed with code " + std::to_string(code);
        else if (code >= unclear_box) what = verdicts[code];
        else if ((c.outcome == Outcome::Plays && code != played) || (c.outcome == Outcome::Reports && code != reported))
            what = std::string(verdicts[code]) + ", which it should not have";
        if (!what.empty()) failures.push_back(c.name + ": " + what);
        // What each game made of each case, for anyone reading the log.
        std::cout << "HOSTILE " << c.name << ": "
                  << (what.empty() ? verdicts[code] : what.c_str()) << "\n";
        std::filesystem::remove_all(file, ec);
    }
    return failures;
}

}  // namespace surface::testing
