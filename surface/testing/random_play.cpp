// Seeded random play with a ring of the last actions and a watch on modal boxes.
#include "surface/testing/random_play.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace surface::testing {

namespace {

// Enough actions to see how a game got where it failed, few enough to read.
constexpr std::size_t kept_actions = 60;

// The whole text must be a decimal number: "500" gives 500, while in "500x" strtoull stops at the
// x, so `end` is not at the terminator and the fallback is used.
template <typename T>
T from_env(const char* name, T fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return end && *end == '\0' ? static_cast<T>(value) : fallback;
}

// The entries are listed from both layers together, so the two counts in front are what shows an
// entry that moved from one layer to the other.
void describe_surface(std::ostringstream& out, const DrawingSurface& surface) {
    out << " drawing " << surface.persistent().size() << "+" << surface.transient().size();
    for (const DisplayEntry& entry : surface.all_entries()) {
        out << " [" << static_cast<int>(entry.kind) << " " << entry.x1 << "," << entry.y1 << " " << entry.x2 << ","
            << entry.y2 << " " << entry.text << "]";
    }
}

}  // namespace

PlaySettings play_settings(std::uint64_t default_seed, long default_actions) {
    return PlaySettings{from_env<std::uint64_t>("GALLIX_PLAY_SEED", default_seed),
                        from_env<long>("GALLIX_PLAY_ACTIONS", default_actions)};
}

// The hook captures `this`, so the destructor takes it off the host again, and the driver must
// outlive the player. `controls` must not be empty, because on_box() draws one of them for every
// box.
RandomPlayer::RandomPlayer(Driver& driver, PlaySettings settings, std::vector<ControlRef> controls)
    : m_driver(driver), m_settings(settings), m_controls(std::move(controls)), m_engine(settings.seed) {
    m_driver.host().on_box = [this](const BoxRecord& box) { on_box(box); };
}

RandomPlayer::~RandomPlayer() { m_driver.host().on_box = nullptr; }

// `n` must be above zero, as it is the divisor. The engine's sequence is fixed by the standard, so
// a seed gives the same choices with any library.
int RandomPlayer::below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(n)); }

bool RandomPlayer::chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine) < p; }

float RandomPlayer::draw() {
    // Each end comes up once in 20 draws; the other 18 values of below(20) give an ordinary
    // number.
    switch (below(20)) {
    case 0: return 0.0f;
    case 1: return 0.99999994f;  // the largest single below 1
    default: return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_engine);
    }
}

PlayAction RandomPlayer::action(int weight, std::string what, std::function<std::string()> act) {
    // begin() runs before `act`, so the boxes that `act` opens are logged under this action and
    // are the only ones in boxes() when it looks.
    return {weight, [this, what = std::move(what), act = std::move(act)](long step) {
                begin(step, what);
                return act();
            }};
}

PlayAction RandomPlayer::choice(int weight, int count, std::function<std::string(int)> what,
                                std::function<std::string(int)> act) {
    return {weight, [this, count, what = std::move(what), act = std::move(act)](long step) {
                // Drawn once and before begin(), so that the log names the very choice that is
                // then carried out.
                const int chosen = below(count);
                begin(step, what(chosen));
                return act(chosen);
            }};
}

PlayAction RandomPlayer::swap_file(int weight, std::string file, int count, std::function<void(int)> put) {
    return choice(
        weight, count, [file = std::move(file)](int v) { return file + " swapped for variant " + std::to_string(v); },
        [put = std::move(put)](int v) {
            put(v);
            return std::string();
        });
}

void RandomPlayer::begin(long step, std::string what) {
    m_step = step;
    // Only the boxes start afresh: m_box_problem stays until play() has read it. The log is
    // trimmed here and counts lines, not actions; an action with one box takes four lines, so 60
    // lines can hold as few as 15 such actions.
    m_boxes.clear();
    m_log.push_back(std::to_string(step) + ": " + std::move(what));
    while (m_log.size() > kept_actions) m_log.pop_front();
}

bool RandomPlayer::click(const ControlRef& control) {
    return m_driver.click(control.name, control.index);
}

// Runs inside the driver call that opened the box, while the action is still under way. It can't
// return a fault from there, so it leaves it in m_box_problem for play() to find once the action
// is over.
void RandomPlayer::on_box(const BoxRecord& box) {
    m_boxes.push_back(box);
    std::string line = "   box \"" + box.title + "\"";
    if (box.kind == BoxRecord::Kind::Input) line += " answered \"" + box.answer + "\"";
    m_log.push_back(line);
    // A box is modal: a click on the window behind it must not reach any control.
    const ControlRef& target = m_controls[static_cast<std::size_t>(below(static_cast<int>(m_controls.size())))];
    // Taken with the box already open, so what the game changed before showing it is not held
    // against the click or the key.
    const std::string before = window_state(m_driver.form());
    if (m_driver.click(target.name, target.index)) {
        m_box_problem = "a click of " + target.name + "(" + std::to_string(target.index) + ") was handled while the box \"" +
                        box.title + "\" was open";
    } else if (window_state(m_driver.form()) != before) {
        m_box_problem = "a refused click of " + target.name + " changed the window while a box was open";
    }
    m_log.push_back("   clicked " + target.name + "(" + std::to_string(target.index) + ") behind the box");
    // Nor may a key press the focused button behind it.
    m_driver.press(below(2) == 0 ? KeyPress{Key::Space} : KeyPress{Key::Enter});
    // Compared with the state from before the click, so it is looked at only when no fault is
    // noted yet; otherwise a change the click made would be blamed on the key.
    if (m_box_problem.empty() && window_state(m_driver.form()) != before) {
        m_box_problem = "a key pressed while the box \"" + box.title + "\" was open changed the window";
    }
    m_log.push_back("   pressed a key behind the box");
}

std::string RandomPlayer::report(const std::string& problem) const {
    std::ostringstream out;
    out << problem << "\nat action " << m_step << " of a run with GALLIX_PLAY_SEED=" << m_settings.seed
        << " GALLIX_PLAY_ACTIONS=" << m_settings.actions << "; the last actions:\n";
    for (const std::string& line : m_log) out << "  " << line << "\n";
    return out.str();
}

std::string RandomPlayer::play(const std::vector<PlayAction>& actions, const std::function<std::string()>& check) {
    // The weights must add up to more than zero, since below() divides by the total.
    int total = 0;
    for (const PlayAction& action : actions) total += action.weight;
    for (long step = 1; step <= m_settings.actions; ++step) {
        // Walks the weights until the roll falls inside one. With weights 3, 1 and 2 a roll of 4
        // becomes 1, then 0, and lands on the third action; rolls 0 to 2 take the first and 3 the
        // second. A weight of 0 is passed over every time, and a roll below the total stops before
        // the end.
        int roll = below(total);
        auto chosen = actions.begin();
        while (roll >= chosen->weight) roll -= (chosen++)->weight;
        std::string problem = chosen->act(step);
        // The first fault found is the one reported, so `check` is not asked about a game that has
        // already gone wrong.
        if (problem.empty()) problem = m_box_problem;
        if (problem.empty()) problem = check();
        if (problem.empty() && m_driver.ended()) problem = "the program ended";
        if (!problem.empty()) return report(problem);
    }
    return "";
}

std::string new_game_on(RandomPlayer& player, Driver& driver, const WordFileVariant& file, const NewGameRule& rule) {
    const std::string before = window_state(driver.form());
    const std::string hidden_before = rule.hidden_state ? rule.hidden_state() : "";
    // Queued before the click, because New Game draws its number while the click is being handled.
    driver.random().push(player.draw());
    if (!player.click({rule.button})) return "New Game was not taken";
    // A reference to the player's live list, which holds this click's boxes alone only if begin()
    // was called for the current action.
    const std::vector<BoxRecord>& boxes = player.boxes();
    if (file.words.empty()) {
        // The count is tested first, so boxes[0] is read only when there is exactly one box.
        if (boxes.size() != 1 || boxes[0].icon != MessageIcon::Stop || boxes[0].text.find(rule.file_named) == std::string::npos)
            return rule.no_box;
        if (window_state(driver.form()) != before) return "a refused New Game changed the window";
        if (rule.hidden_state && rule.hidden_state() != hidden_before) return "a refused New Game changed the window";
        return "";
    }
    // The boxes are judged before the word, so an unexpected message is reported with its text and
    // not as a wrong word.
    if (rule.game_boxes) {
        if (std::string fault = rule.game_boxes(boxes); !fault.empty()) return fault;
    } else if (!boxes.empty()) {
        return "New Game with a usable file showed a box: " + boxes[0].text;
    }
    const std::string word = rule.drawn();
    if (std::find(file.words.begin(), file.words.end(), word) == file.words.end())
        return "the word \"" + word + "\" is not a playable word of the file";
    return "";
}

// Controls are written in the form's own order, one to a line, so equal texts mean that nothing
// recorded here differs.
std::string window_state(Form& form) {
    std::ostringstream out;
    out << form.caption();
    describe_surface(out, form.surface());
    out << "\n";
    for (Control* control : form.controls()) {
        // The two flags are written side by side as digits: "10" is a control that is visible but
        // disabled.
        out << control->name() << "(" << control->index() << ") " << control->visible() << control->enabled() << " "
            << control->caption();
        // The kind is checked first because the cast itself checks nothing.
        if (control->kind() == ControlKind::PictureBox) describe_surface(out, static_cast<PictureBox*>(control)->surface());
        out << "\n";
    }
    return out.str();
}

}  // namespace surface::testing
