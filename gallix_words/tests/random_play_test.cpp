// Long seeded random play of the word-bank game, with its rules checked after every action.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "surface/text/code_page.h"
#include "surface/testing/driver.h"
#include "surface/testing/play_report.h"
#include "surface/testing/random_play.h"
#include "surface/text/text.h"
#include "surface/files/file_lines.h"

namespace gallix_words::testing {
namespace {

using surface::testing::BoxRecord;
using surface::testing::ControlRef;
using surface::testing::Driver;
using surface::testing::RandomPlayer;

// Word banks the player may swap in between games; nullopt is no word bank at all.
std::vector<std::optional<std::string>> bank_variants() {
    return {
        surface::testing::file_bytes(GALLIX_SAMPLES "/Words.dat"),
        std::string("caf\xC3\xA9\r\n  na\xC3\xAFve \r\n\r\nNEW YORK\r\n123\r\nletter\r\n"),  // UTF-8, blanks, no letters
        std::string("\xEB\xFD\xEA\xEF\xF2\r\nA-B\r\nzz"),                                     // Greek code page
        std::string(""),
        std::string("\r\n   \r\n"),
        std::nullopt,
    };
}

// What a player might type, the odd character included, and a line break that only a box that
// let it through would give back; "" is Cancel.
std::string typed_word(RandomPlayer& player) {
    static const std::vector<std::string> pieces = {"A", "E", "Q", "z", "k", " ", "-", "7", "\xC3\xA9", "\xC3\x89",
                                                    "\xE4\xB8\xAD", "\xCE\xBB", "\r\n"};
    std::string word;
    const int length = player.below(9);
    for (int i = 0; i < length; ++i) word += player.pick(pieces);
    return word;
}

int slot_of(char32_t c) {
    const char32_t base = surface::text::base_letter(c);
    return base >= U'A' && base <= U'Z' ? static_cast<int>(base - U'A') : -1;
}

// What the window must show, kept from the actions alone.
struct Expected {
    bool started = false;
    std::string word;
    std::array<bool, 26> judged{};   // pressed while the game was on
    std::array<bool, 26> pressed{};  // pressed since the last New Game, so hidden
    std::optional<std::string> bank;
};

class WordsPlay : public WordBankTest {
protected:
    Driver driver = Driver::of<Form1>();
    Form1& window() { return driver.window<Form1>(); }
    Expected expected;

    void put_bank(const std::optional<std::string>& bytes) {
        replace_file(bytes);
        expected.bank = bytes;
    }
    std::vector<std::string> candidates() const {
        std::vector<std::string> words;
        if (!expected.bank) return words;
        for (const std::string& line : surface::FileLines::from_bytes(*expected.bank).texts()) {
            const std::string word = surface::text::trim_spaces(line);
            if (!word.empty()) words.push_back(surface::text::upper(word));
        }
        return words;
    }
    std::optional<std::string> bank_on_disk() const {
        if (!std::filesystem::exists(bank())) return std::nullopt;
        return bank_bytes();
    }

    std::string check();
    std::string new_game(RandomPlayer& player);
    std::string letter(RandomPlayer& player, int k);
    std::string add_word(RandomPlayer& player);
    int wins = 0, losses = 0, games = 0, refused_games = 0, stored = 0, refused_words = 0;
};

std::string WordsPlay::check() {
    const Form1& w = window();
    if (w.WrongGuesses() < 0 || w.WrongGuesses() > 7) return "WrongGuesses out of range";
    if (w.DistinctLetters() < 0 || w.DistinctLetters() > 26) return "DistinctLetters out of range";
    if (w.FoundLetters() < 0 || w.FoundLetters() > w.DistinctLetters()) return "FoundLetters out of range";
    for (int k = 0; k < 26; ++k) {
        if (driver.visible("cmdLetter", k) == expected.pressed[static_cast<size_t>(k)])
            return "letter button " + std::string(1, static_cast<char>('A' + k)) + " visible when it should not be, or hidden";
    }
    if (!expected.started) {
        if (!w.TargetWord().empty() || w.GameActive() || driver.caption("lblProgress") != "") return "a game before New Game";
        return "";
    }
    if (w.TargetWord() != expected.word) return "the word changed during a game";
    std::array<bool, 26> in_word{};
    int distinct = 0;
    std::string line;
    int guessed = 0, wrong = 0;
    for (char32_t c : surface::utf8::to_u32(expected.word)) {
        const int slot = slot_of(c);
        if (slot >= 0 && !in_word[static_cast<size_t>(slot)]) ++distinct, in_word[static_cast<size_t>(slot)] = true;
        line += slot >= 0 && expected.judged[static_cast<size_t>(slot)] ? surface::utf8::from_char(c) : " _ ";
    }
    for (int k = 0; k < 26; ++k) {
        const bool judged = expected.judged[static_cast<size_t>(k)];
        const bool in = in_word[static_cast<size_t>(k)];
        if (judged && in) ++guessed;
        if (judged && !in) ++wrong;
        if (w.LetterGuessed(k) != (judged && in)) return "LetterGuessed(" + std::to_string(k) + ") wrong";
        if (w.LetterToFind(k) != (in && !judged)) return "LetterToFind(" + std::to_string(k) + ") wrong";
    }
    if (w.DistinctLetters() != distinct) return "DistinctLetters is not the number of letters in the word";
    if (w.FoundLetters() != guessed) return "FoundLetters is not the number of letters marked guessed";
    if (w.WrongGuesses() != wrong) return "WrongGuesses is not the number of wrong letters played";
    if (driver.caption("lblProgress") != line) return "progress line \"" + driver.caption("lblProgress") + "\", expected \"" + line + "\"";
    const bool over = (distinct > 0 && guessed == distinct) || wrong == 7;
    if (w.GameActive() == over) return "GameActive does not say whether the game is over";
    if (driver.drawing("picGallix").size() != static_cast<size_t>(4 + wrong)) return "the gallows do not match the wrong guesses";
    return "";
}

std::string WordsPlay::new_game(RandomPlayer& player) {
    const surface::testing::WordFileVariant bank_now{expected.bank, candidates()};
    const surface::testing::NewGameRule rule{"cmdNewGame", "C:\\Words.dat",
                                             "a word bank without words gave no single box naming it",
                                             [this] { return window().TargetWord(); }, nullptr};
    const auto game_state = [this] {
        return std::make_tuple(window().TargetWord(), window().WrongGuesses(), window().FoundLetters());
    };
    const auto state_before = game_state();
    ++(bank_now.words.empty() ? refused_games : games);
    const std::string fault = surface::testing::new_game_on(player, driver, bank_now, rule);
    if (!fault.empty()) return fault;
    if (bank_now.words.empty()) return game_state() != state_before ? "a refused New Game changed the window" : "";
    expected.started = true;
    expected.word = window().TargetWord();
    expected.judged = {};
    expected.pressed = {};
    return "";
}

std::string WordsPlay::letter(RandomPlayer& player, int k) {
    const bool visible = driver.visible("cmdLetter", k);
    const bool active = window().GameActive();
    if (player.click({"cmdLetter", k}) != visible) return "a letter click was taken by a hidden button or refused by a shown one";
    if (!visible) return "";
    expected.pressed[static_cast<size_t>(k)] = true;
    if (active) expected.judged[static_cast<size_t>(k)] = true;
    std::vector<std::string> titles;
    for (const BoxRecord& box : player.boxes()) titles.push_back(box.title);
    const bool ended = active && !window().GameActive();
    if (ended && window().WrongGuesses() == 7) {
        ++losses;
        if (titles != std::vector<std::string>{"LOSER", "Krimeni Leksi"} || player.boxes()[1].text != expected.word)
            return "a lost game did not show the two loss boxes with the word";
    } else if (ended) {
        ++wins;
        if (titles != std::vector<std::string>{"Victory"}) return "a won game did not show the victory box";
    } else if (!titles.empty()) {
        return "a letter that ended nothing showed a box";
    }
    return "";
}

std::string WordsPlay::add_word(RandomPlayer& player) {
    const std::string typed = typed_word(player);
    if (!typed.empty()) driver.host().answer_input(typed);
    const std::string before = surface::testing::window_state(driver.form());
    if (!player.click({"cmdAddNewWord"})) return "Add a new word was not taken";
    const auto& boxes = player.boxes();
    if (boxes.empty() || boxes[0].kind != BoxRecord::Kind::Input) return "Add a new word showed no input box";
    if (surface::testing::window_state(driver.form()) != before) return "adding a word changed the game on the window";
    // The word goes in the bank's own encoding. A bank that says nothing of it (none, empty, plain
    // ASCII) takes the code page where that reads back as typed, else UTF-8; a Greek one refuses
    // what the code page lacks. Text with a line end is never stored.
    std::optional<std::string> payload;
    if (!typed.empty() && typed.find_first_of("\r\n") == std::string::npos) {
        const std::string bank_before = expected.bank.value_or("");
        const std::string as_utf8 = "\r\n" + typed;
        if (surface::detect_encoding(bank_before) == surface::Encoding::Utf8) {
            payload = as_utf8;
        } else {
            payload = surface::cp1253::encode_text(as_utf8);
            if (surface::is_ascii(bank_before) &&
                (!payload || surface::detect_encoding(bank_before + *payload + "\r\n") == surface::Encoding::Utf8))
                payload = as_utf8;
        }
    }
    if (typed.empty() || !payload) {
        if (boxes.size() != (typed.empty() ? 1u : 2u)) return "a cancelled or refused word showed the wrong boxes";
        if (!typed.empty()) {
            ++refused_words;
            const std::string& text = boxes[1].text;
            if (text.find("C:\\Words.dat") == std::string::npos || text.find("unchanged") == std::string::npos)
                return "the refusal does not name the word bank or say it is unchanged: " + text;
        }
    } else {
        ++stored;
        if (boxes.size() != 1) return "a stored word brought a message: " + boxes.back().text;
        expected.bank = expected.bank.value_or("") + *payload + "\r\n";
    }
    if (bank_on_disk() != expected.bank) return "the word bank's bytes are not what the adds made of it";
    return "";
}

TEST_F(WordsPlay, RandomActionsKeepEveryRule) {
    const auto settings = surface::testing::play_settings();
    std::vector<ControlRef> controls = {{"cmdNewGame"}, {"cmdAddNewWord"}, {"cmdExit"}};
    for (int k = 0; k < 26; ++k) controls.push_back({"cmdLetter", k});
    RandomPlayer player(driver, settings, controls);
    const auto variants = bank_variants();
    put_bank(variants[0]);
    driver.start();
    const std::string failure = player.play(
        {player.choice(
             76, 26, [](int k) { return "letter " + std::string(1, static_cast<char>('A' + k)); },
             [&](int k) { return letter(player, k); }),
         player.action(14, "New Game", [&] { return new_game(player); }),
         player.action(9, "Add a new word", [&] { return add_word(player); }),
         player.swap_file(1, "word bank", static_cast<int>(variants.size()),
                          [&](int v) { put_bank(variants[static_cast<size_t>(v)]); })},
        [&] { return check(); });
    if (!failure.empty()) FAIL() << failure;
    surface::testing::report_play("gallix_words", settings, games,
                                  {{"won", wins},
                                   {"lost", losses},
                                   {"refused", refused_games},
                                   {"words stored", stored, false},
                                   {"refused", refused_words}});
}

}  // namespace
}  // namespace gallix_words::testing
