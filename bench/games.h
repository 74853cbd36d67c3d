// The four games as the benchmarks start them: their windows, New Game buttons and word files.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "surface/forms/form.h"
#include "surface/forms/random_source.h"
#include "surface/testing/generated_words.h"

namespace bench {

struct Game {
    std::string name;
    std::string new_game;  // the name of its New Game button
    surface::testing::Alphabet alphabet;
    // Where the game reads its word file, when the drive, the current folder and the
    // program's folder are all `folder`.
    std::filesystem::path word_file;
    std::function<std::unique_ptr<surface::Form>(surface::Host&, surface::RandomSource&)> make;
};

// Points the drive and the current folder at `folder`, where every game then finds its file.
std::vector<Game> games_in(const std::filesystem::path& folder);

// A word file of `lines` lines for the game, in the encoding its own files have always had.
std::string word_file_for(const Game& game, std::size_t lines);

// The letter button a player would press: the first visible, enabled one-letter button.
surface::Control* some_letter(surface::Form& form);

}  // namespace bench
