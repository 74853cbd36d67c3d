// Word files no one should have to read: huge, binary, ill-encoded, pipes and devices, made at test time.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "surface/testing/driver.h"
#include "surface/testing/random_play.h"

namespace surface::testing {

// What a game must do with a hostile word file at New Game: start a game, or say in a box what
// is wrong with the file. Never crash, never hang.
enum class Outcome { Plays, Reports, Either };

struct HostileFile {
    std::string name;
    Outcome outcome;
    std::function<void(const std::filesystem::path&)> make;
};

// The cases, built around `word`: one line the game can play, in the file's own bytes.
std::vector<HostileFile> hostile_files(const std::string& word);

// `line` and CR LF over and over, to at least `bytes` bytes, written in large pieces.
void write_repeated(const std::filesystem::path& file, const std::string& line, std::size_t bytes);

// What a child gives back from trying a New Game on a hostile file.
enum ChildVerdict { played = 0, reported = 1, unclear_box = 2, no_game_no_box = 3, ended = 4 };

// Another process that appends `line` to `file` as fast as it can, from now until stop_writer,
// or for `lifetime` at most; gives once the file holds at least `head_start` bytes.
class EndlessWriter {
public:
    EndlessWriter(const std::filesystem::path& file, const std::string& line, std::size_t head_start = 1u << 20,
                  std::chrono::seconds lifetime = std::chrono::seconds(30));
    ~EndlessWriter();
    EndlessWriter(const EndlessWriter&) = delete;
    EndlessWriter& operator=(const EndlessWriter&) = delete;
    bool running() const { return m_pid > 0; }

private:
    int m_pid = -1;
};

// How the cases play a game: a fresh window, its New Game button, what the one box that reports a
// file must say, how many boxes a New Game that plays shows first, whether a game is on, and the
// letter buttons to click through.
struct HostileGame {
    std::function<Driver()> window;
    std::string new_game;
    std::string file_named;
    std::size_t boxes_before_play = 0;
    std::function<bool(Driver&)> playing;
    std::vector<ControlRef> letters;
};

// New Game with `r` as the random number, then every letter: a ChildVerdict. A Stop box reports
// the file when it is the only box and names the file; any other box beyond those a game shows
// first is unclear.
int try_new_game(const HostileGame& game, float r = 0.5f);

// Puts each case at `file` in turn and runs `try_game` in a child that must end within `limit`;
// the cases that went wrong, each in a sentence, so that none hides another.
std::vector<std::string> run_hostile_cases(const std::filesystem::path& file, const std::string& word,
                                           const std::function<int()>& try_game,
                                           std::chrono::milliseconds limit = std::chrono::seconds(60));
// The same, each case tried by try_new_game(game).
std::vector<std::string> run_hostile_cases(const std::filesystem::path& file, const std::string& word,
                                           const HostileGame& game);

}  // namespace surface::testing
