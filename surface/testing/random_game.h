// The random play every game shares: the word file in place, New Game, file swaps, the counts and the report.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "surface/testing/driver.h"
#include "surface/testing/play_report.h"
#include "surface/testing/random_play.h"

namespace surface::testing {

// One game's window played at random. The game brings its rules check, its letter action and its
// own actions; this does the rest, which is the same for every game.
class RandomGame {
public:
    // `files` are the word files the play swaps in, the first in place when the window starts;
    // `file_name` is what the log calls them, and `replace_file` puts bytes in place (nullopt: no file).
    RandomGame(std::string game, Driver& driver, std::vector<ControlRef> controls, std::string file_name,
               std::vector<WordFileVariant> files, std::function<void(const std::optional<std::string>&)> replace_file);

    RandomPlayer& player() { return m_player; }
    // The word file in place as the play knows it; an action that writes to it says so here.
    WordFileVariant& file() { return m_file; }
    // Counts a game a letter ended.
    void count_end(bool won) { ++(won ? m_wins : m_losses); }

    // New Game under `rule`, counted as a game or a refusal; once a game began, `began` gets its
    // word to start the game's expectations afresh.
    PlayAction new_game(int weight, NewGameRule rule, std::function<void(const std::string& word)> began);

    // Puts the first file in place, starts the window and plays `actions` with a file swap of
    // weight 1 after them. The report of the first fault, or "".
    std::string play(std::vector<PlayAction> actions, const std::function<std::string()>& check);

    const std::string& game() const { return m_game; }
    long games() const { return m_games; }
    // Won, lost and refused, as every game's report begins.
    std::vector<PlayCount> counts() const { return {{"won", m_wins}, {"lost", m_losses}, {"refused", m_refused}}; }

private:
    void put_file(const WordFileVariant& variant);

    std::string m_game;
    Driver& m_driver;
    RandomPlayer m_player;
    std::string m_file_name;
    std::vector<WordFileVariant> m_files;
    std::function<void(const std::optional<std::string>&)> m_replace_file;
    WordFileVariant m_file;
    long m_games = 0, m_wins = 0, m_losses = 0, m_refused = 0;
};

// Plays `game` and fails with the report of the first fault, or prints what the play reached with
// the counts `own` gives at the end.
inline void play_and_report(RandomGame& game, std::vector<PlayAction> actions, const std::function<std::string()>& check,
                            const std::function<std::vector<PlayCount>()>& own = nullptr) {
    const std::string failure = game.play(std::move(actions), check);
    if (!failure.empty()) FAIL() << failure;
    std::vector<PlayCount> counts = game.counts();
    if (own) {
        for (const PlayCount& count : own()) counts.push_back(count);
    }
    report_play(game.game(), game.player().settings(), game.games(), counts);
}

}  // namespace surface::testing
