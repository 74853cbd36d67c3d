// The random play every game shares: the word file in place, New Game, file swaps and the counts.
#include "surface/testing/random_game.h"

#include <utility>

namespace surface::testing {

RandomGame::RandomGame(std::string game, Driver& driver, std::vector<ControlRef> controls, std::string file_name,
                       std::vector<WordFileVariant> files,
                       std::function<void(const std::optional<std::string>&)> replace_file)
    : m_game(std::move(game)),
      m_driver(driver),
      m_player(driver, play_settings(), std::move(controls)),
      m_file_name(std::move(file_name)),
      m_files(std::move(files)),
      m_replace_file(std::move(replace_file)) {}

void RandomGame::put_file(const WordFileVariant& variant) {
    m_replace_file(variant.bytes);
    // The play keeps its own copy, so an action that changes file() leaves m_files alone, and
    // swapping the variant in again restores both bytes and words.
    m_file = variant;
}

PlayAction RandomGame::new_game(int weight, NewGameRule rule, std::function<void(const std::string& word)> began) {
    return m_player.action(weight, "New Game", [this, rule = std::move(rule), began = std::move(began)] {
        // Judged when the action runs and not when it is built, so the last swap or write decides
        // whether this click must start a game or be refused.
        const bool usable = !m_file.words.empty();
        ++(usable ? m_games : m_refused);
        const std::string fault = new_game_on(m_player, m_driver, m_file, rule);
        if (fault.empty() && usable) began(rule.drawn());
        return fault;
    });
}

std::string RandomGame::play(std::vector<PlayAction> actions, const std::function<std::string()>& check) {
    actions.push_back(m_player.swap_file(1, m_file_name, static_cast<int>(m_files.size()),
                                         [this](int v) { put_file(m_files[static_cast<std::size_t>(v)]); }));
    // The file must be in place before start(), and m_file with it: a default m_file has no words,
    // so a first New Game would be expected to be refused.
    put_file(m_files.front());
    m_driver.start();
    return m_player.play(actions, check);
}

}  // namespace surface::testing
