// Long seeded random play of the word-bank game, with its rules checked after every action.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gallix_words/form1.h"
#include "gallix_words/tests/word_bank_fixture.h"
#include "surface/text/code_page.h"
#include "surface/testing/driver.h"
#include "surface/testing/random_game.h"
#include "surface/text/text.h"
#include "surface/files/file_lines.h"

namespace gallix_words::testing {
namespace {

using surface::testing::BoxRecord;
using surface::testing::ControlRef;
using surface::testing::Driver;
using surface::testing::PlayCount;
using surface::testing::RandomGame;
using surface::testing::RandomPlayer;
using surface::testing::WordFileVariant;

// The words a New Game may draw from a bank: its lines that are more than spaces, in capitals.
std::vector<std::string> candidates(const std::optional<std::string>& bank) {
    std::vector<std::string> words;
    // No bank at all gives no words, the same answer as a bank that holds only blank lines.
    if (!bank) return words;
    for (const std::string& line : surface::FileLines::from_bytes(*bank).texts()) {
        // Trimming comes before the emptiness test, so a line of three spaces is dropped, while "
        // na\xC3\xAFve " stays as a word without its outer spaces. Repeated lines stay repeated.
        const std::string word = surface::text::trim_spaces(line);
        if (!word.empty()) words.push_back(surface::text::upper(word));
    }
    return words;
}

// The words are worked out from the same bytes that go on disk, so the two halves of a variant
// cannot drift apart.
WordFileVariant bank_file(std::optional<std::string> bytes) { return {bytes, candidates(bytes)}; }

// Word banks the player may swap in between games; nullopt is no word bank at all.
std::vector<WordFileVariant> bank_variants() {
    // The last three variants hold no word to draw, so New Game has to refuse them; the others
    // each hold at least one.
    return {
        bank_file(surface::testing::file_bytes(GALLIX_SAMPLES "/Words.dat")),
        bank_file(std::string("caf\xC3\xA9\r\n  na\xC3\xAFve \r\n\r\nNEW YORK\r\n123\r\nletter\r\n")),  // UTF-8, blanks, no letters
        bank_file(std::string("\xEB\xFD\xEA\xEF\xF2\r\nA-B\r\nzz")),                                     // Greek code page
        bank_file(std::string("")),
        bank_file(std::string("\r\n   \r\n")),
        bank_file(std::nullopt),
    };
}

// What a player might type, the odd character included, and a line break that only a box that
// let it through would give back; "" is Cancel.
std::string typed_word(RandomPlayer& player) {
    static const std::vector<std::string> pieces = {"A", "E", "Q", "z", "k", " ", "-", "7", "\xC3\xA9", "\xC3\x89",
                                                    "\xE4\xB8\xAD", "\xCE\xBB", "\r\n"};
    std::string word;
    // The length counts pieces, not bytes, and one piece may be several bytes long. A length of
    // zero leaves the word empty, which add_word() plays as Cancel.
    const int length = player.below(9);
    for (int i = 0; i < length; ++i) word += player.pick(pieces);
    return word;
}

// Gives the index of the letter button that stands for a character: a base letter of C gives 2. A
// character without a base letter from A to Z gives -1, so callers must test the sign before using
// the result as an array index.
int slot_of(char32_t c) {
    const char32_t base = surface::text::base_letter(c);
    return base >= U'A' && base <= U'Z' ? static_cast<int>(base - U'A') : -1;
}

// What the window must show, kept from the actions alone.
struct Expected {
    // Until this is set, check() wants a window without a word, though letter buttons may already
    // have been pressed away.
    bool started = false;
    std::string word;
    std::array<bool, 26> judged{};   // pressed while the game was on
    std::array<bool, 26> pressed{};  // pressed since the last New Game, so hidden
};

std::vector<ControlRef> controls() {
    std::vector<ControlRef> controls = {{"cmdNewGame"}, {"cmdAddNewWord"}, {"cmdExit"}};
    // The letter buttons share one name and differ by index, 0 for A up to 25 for Z; slot_of() and
    // the arrays in Expected use the same numbering.
    for (int k = 0; k < 26; ++k) controls.push_back({"cmdLetter", k});
    return controls;
}

// Plays random actions on the form and keeps its own account of what they must lead to. letter()
// and add_word() each perform one action, update expected or the bank's bytes, and judge the boxes
// shown; check() then compares the whole window with expected. All three return an empty string
// when the rules hold and otherwise a sentence saying what broke.
class WordsPlay : public WordBankTest {
protected:
    Driver driver = Driver::of<Form1>();
    Form1& window() { return driver.window<Form1>(); }
    Expected expected;
    // Built from driver, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    RandomGame play{"gallix_words", driver, controls(), "word bank", bank_variants(),
                    [this](const std::optional<std::string>& bytes) { replace_file(bytes); }};
    long stored = 0, refused_words = 0;

    std::optional<std::string> bank_on_disk() const {
        // A missing bank is kept apart from an empty one, so add_word() notices when a refused
        // word leaves an empty file behind.
        if (!std::filesystem::exists(bank())) return std::nullopt;
        return bank_bytes();
    }

    std::string check();
    std::string letter(int k);
    std::string add_word();
};

// Recomputes the progress line and the counts from expected.word and the judged letters alone,
// then compares them with the form. The form's own counters are never used to work out what they
// should be.
std::string WordsPlay::check() {
    const Form1& w = window();
    if (w.WrongGuesses() < 0 || w.WrongGuesses() > 7) return "WrongGuesses out of range";
    if (w.DistinctLetters() < 0 || w.DistinctLetters() > 26) return "DistinctLetters out of range";
    if (w.FoundLetters() < 0 || w.FoundLetters() > w.DistinctLetters()) return "FoundLetters out of range";
    for (int k = 0; k < 26; ++k) {
        // A button must be visible exactly when it has not been pressed, so equal values are the
        // error.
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
    // The word is walked by character, not by byte, so a letter of several UTF-8 bytes gives one
    // place in the progress line.
    for (char32_t c : surface::utf8::to_u32(expected.word)) {
        const int slot = slot_of(c);
        // A letter that occurs twice counts once, since one press uncovers both places.
        if (slot >= 0 && !in_word[static_cast<size_t>(slot)]) ++distinct, in_word[static_cast<size_t>(slot)] = true;
        // For CAT with only A judged the line is " _ A _ ". A character without a button cannot be
        // judged and so remains a blank: A-B with A judged gives "A _  _ ".
        line += slot >= 0 && expected.judged[static_cast<size_t>(slot)] ? surface::utf8::from_char(c) : " _ ";
    }
    for (int k = 0; k < 26; ++k) {
        const bool judged = expected.judged[static_cast<size_t>(k)];
        const bool in = in_word[static_cast<size_t>(k)];
        if (judged && in) ++guessed;
        if (judged && !in) ++wrong;
        // A letter is guessed when it is in the word and was judged, and still to find when it is
        // in the word and was not. A wrong letter is neither, so both answers must be false for
        // it.
        if (w.LetterGuessed(k) != (judged && in)) return "LetterGuessed(" + std::to_string(k) + ") wrong";
        if (w.LetterToFind(k) != (in && !judged)) return "LetterToFind(" + std::to_string(k) + ") wrong";
    }
    if (w.DistinctLetters() != distinct) return "DistinctLetters is not the number of letters in the word";
    if (w.FoundLetters() != guessed) return "FoundLetters is not the number of letters marked guessed";
    if (w.WrongGuesses() != wrong) return "WrongGuesses is not the number of wrong letters played";
    if (driver.caption("lblProgress") != line) return "progress line \"" + driver.caption("lblProgress") + "\", expected \"" + line + "\"";
    // The test for distinct > 0 matters for a word such as 123: it has no letters to find, so 0 ==
    // 0 would otherwise call it won at the start. Such a game can end only with the seventh wrong
    // guess.
    const bool over = (distinct > 0 && guessed == distinct) || wrong == 7;
    if (w.GameActive() == over) return "GameActive does not say whether the game is over";
    // The drawing has four items before any mistake and gains one with each, so a lost game has 4
    // + 7 = 11.
    if (driver.drawing("picGallix").size() != static_cast<size_t>(4 + wrong)) return "the gallows do not match the wrong guesses";
    return "";
}

std::string WordsPlay::letter(int k) {
    RandomPlayer& player = play.player();
    // Both values are read before the click, because the click itself hides the button and may end
    // the game.
    const bool visible = driver.visible("cmdLetter", k);
    const bool active = window().GameActive();
    if (player.click({"cmdLetter", k}) != visible) return "a letter click was taken by a hidden button or refused by a shown one";
    if (!visible) return "";
    expected.pressed[static_cast<size_t>(k)] = true;
    // A press outside a running game hides the button but judges nothing. A letter judged there
    // would make check() expect a guess the form did not count.
    if (active) expected.judged[static_cast<size_t>(k)] = true;
    std::vector<std::string> titles;
    for (const BoxRecord& box : player.boxes()) titles.push_back(box.title);
    // True only for the click that ended the game. Letters pressed after the end fall through to
    // the last branch, where a box is an error.
    const bool ended = active && !window().GameActive();
    if (ended && window().WrongGuesses() == 7) {
        play.count_end(false);
        // The titles are compared first, so the second box is read only once it is known that
        // there are exactly two.
        if (titles != std::vector<std::string>{"LOSER", "Krimeni Leksi"} || player.boxes()[1].text != expected.word)
            return "a lost game did not show the two loss boxes with the word";
    } else if (ended) {
        play.count_end(true);
        if (titles != std::vector<std::string>{"Victory"}) return "a won game did not show the victory box";
    } else if (!titles.empty()) {
        return "a letter that ended nothing showed a box";
    }
    return "";
}

std::string WordsPlay::add_word() {
    RandomPlayer& player = play.player();
    const std::string typed = typed_word(player);
    // For an empty word no answer is queued, and the input box then counts as cancelled.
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
    // A line end would split the word into two entries of the bank, so payload stays unset and the
    // branch for refused words below applies.
    if (!typed.empty() && typed.find_first_of("\r\n") == std::string::npos) {
        const std::string bank_before = play.file().bytes.value_or("");
        // The line end in front keeps the word off a last line that has none of its own: DOG
        // followed by lion must not become DOGlion. The closing line end is added when the model
        // is updated.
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
        // The input box is always the first; only a refusal adds a second, so a cancelled add
        // shows one box and a refused word two.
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
        // Going through bank_file() also renews the list of words, so the next New Game may draw
        // the one just added. This has to come before the comparison with the disk.
        play.file() = bank_file(play.file().bytes.value_or("") + *payload + "\r\n");
    }
    // Reached after a cancel, a refusal and a store alike; in the first two cases the model has
    // not moved, so the file must still be what it was.
    if (bank_on_disk() != play.file().bytes) return "the word bank's bytes are not what the adds made of it";
    return "";
}

TEST_F(WordsPlay, RandomActionsKeepEveryRule) {
    // The word and the counts behind the progress line must outlast a refused New Game too.
    const surface::testing::NewGameRule rule{
        "cmdNewGame", "C:\\Words.dat", "a word bank without words gave no single box naming it",
        [this] { return window().TargetWord(); }, nullptr, [this] {
            return std::to_string(window().WrongGuesses()) + " " + std::to_string(window().FoundLetters()) + " " +
                   window().TargetWord();
        }};
    // A successful New Game replaces expected as a whole: it takes the drawn word and clears both
    // letter arrays, since all 26 buttons must be back.
    surface::testing::play_and_report(
        play,
        {play.player().choice(
             76, 26, [](int k) { return "letter " + std::string(1, static_cast<char>('A' + k)); },
             [this](int k) { return letter(k); }),
         play.new_game(14, rule, [this](const std::string& word) { expected = Expected{true, word, {}, {}}; }),
         play.player().action(9, "Add a new word", [this] { return add_word(); })},
        [this] { return check(); },
        [this] { return std::vector<PlayCount>{{"words stored", stored, false}, {"refused", refused_words}}; });
}

}  // namespace
}  // namespace gallix_words::testing
