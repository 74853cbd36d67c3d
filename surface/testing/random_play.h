// Long seeded random play of a window: the seed and length from the environment, the last actions kept for a failure report.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "surface/testing/driver.h"

namespace surface::testing {

struct PlaySettings {
    std::uint64_t seed = 0;
    long actions = 0;
};

// GALLIX_PLAY_SEED and GALLIX_PLAY_ACTIONS when they are set, else the given defaults, so that a
// plain run repeats itself and a failure can be replayed by exporting the seed it printed.
PlaySettings play_settings(std::uint64_t default_seed = 20261222, long default_actions = 100000);

// One kind of random action: its share of the draws, and the action itself, which calls begin()
// and gives a fault it noticed, or "".
struct PlayAction {
    int weight;
    std::function<std::string(long step)> act;
};

struct ControlRef {
    std::string name;
    int index = -1;
};

// Plays a driver's window at random and watches every modal box: while a box is open it tries a
// click and a key press, which the window must refuse without changing anything.
class RandomPlayer {
public:
    RandomPlayer(Driver& driver, PlaySettings settings, std::vector<ControlRef> controls);
    ~RandomPlayer();
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    const PlaySettings& settings() const { return m_settings; }
    int below(int n);
    bool chance(double p);
    // A number for the game's own random source, with the ends of its range now and then.
    float draw();
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

    // An action that logs `what` and does `act`.
    PlayAction action(int weight, std::string what, std::function<std::string()> act);
    // An action that draws one of `count` choices, logs `what(choice)` and does `act(choice)`.
    PlayAction choice(int weight, int count, std::function<std::string(int)> what, std::function<std::string(int)> act);
    // An action that puts one of `count` variants of the word file in place, logged as "`file`
    // swapped for variant N"; it checks nothing itself.
    PlayAction swap_file(int weight, std::string file, int count, std::function<void(int)> put);

    // Starts action number `step` (from 1); what the action was goes into the log.
    void begin(long step, std::string what);
    // Clicks and logs; the driver's answer, whether the click reached the control.
    bool click(const ControlRef& control);
    // Boxes shown during the current action, each logged with its title.
    const std::vector<BoxRecord>& boxes() const { return m_boxes; }
    // A fault noticed while a box was open, or "".
    const std::string& box_problem() const { return m_box_problem; }

    // The seed, the failing action and the actions that led to it, to print with a failure.
    std::string report(const std::string& problem) const;

    // Plays settings().actions actions, each drawn from `actions` by weight, and after each one
    // looks for a fault behind an open box, then asks `check`, then whether the program ended.
    // The report of the first fault, or "" when the whole run kept every rule.
    std::string play(const std::vector<PlayAction>& actions, const std::function<std::string()>& check);

private:
    void on_box(const BoxRecord& box);

    Driver& m_driver;
    PlaySettings m_settings;
    std::vector<ControlRef> m_controls;
    std::mt19937_64 m_engine;
    long m_step = 0;
    std::deque<std::string> m_log;
    std::vector<BoxRecord> m_boxes;
    std::string m_box_problem;
};

// A word file a random play may swap in between games: its bytes (nullopt: no file at all) and
// the words a New Game may draw from it (none: New Game must refuse the file).
struct WordFileVariant {
    std::optional<std::string> bytes;
    std::vector<std::string> words;
};

// How a game's New Game meets a word-file variant.
struct NewGameRule {
    std::string button;
    std::string file_named;  // what the box that refuses the file must say of it
    std::string no_box;      // the fault when a refusal is not one Stop box that says so
    // The word the window plays once a game began.
    std::function<std::string()> drawn;
    // The fault in the boxes a New Game that began a game showed, or ""; when unset it may show none.
    std::function<std::string(const std::vector<BoxRecord>&)> game_boxes;
    // Game state the window does not show, which a refused New Game must leave as it was too; when
    // unset only the window is compared.
    std::function<std::string()> hidden_state{};
};

// Clicks New Game with a random number the player draws. A variant without words must be refused
// by one Stop box that names the file, with the window and its hidden state left as they were; any
// other must begin a game on one of its words. The fault, or "".
std::string new_game_on(RandomPlayer& player, Driver& driver, const WordFileVariant& file, const NewGameRule& rule);

// Captions, visibility, enabled state and drawing of every control and of the window itself, as
// text, so that two moments can be compared for "nothing changed".
std::string window_state(Form& form);

}  // namespace surface::testing
