// The benchmarks' table of games, and the word files they play from.
#include "bench/games.h"

#include <cstdlib>

#include "directors/frm_directors.h"
#include "gallix_board/form1.h"
#include "gallix_frames/form1.h"
#include "gallix_words/form1.h"
#include "surface/text/text.h"

namespace bench {

// Both settings belong to the whole process, so a second call redirects games made from an earlier
// table too. Pass an absolute path: the word file paths are built from `folder`, and a relative
// one would be resolved again inside itself once the current folder has moved.
std::vector<Game> games_in(const std::filesystem::path& folder) {
    ::setenv("GALLIX_DRIVE_C", folder.c_str(), 1);
    std::filesystem::current_path(folder);
    using surface::testing::Alphabet;
    return {
        {"directors", "Cmd_NewGame", Alphabet::Latin, folder / "Mydocs" / "directors.txt",
         [](surface::Host& h, surface::RandomSource& r) { return std::make_unique<directors::Frm_Directors>(h, r); }},
        {"gallix_board", "Command2", Alphabet::Greek, folder / "words.txt",
         [](surface::Host& h, surface::RandomSource& r) { return std::make_unique<gallix_board::Form1>(h, r); }},
        {"gallix_frames", "Run", Alphabet::Greek, folder / "File.txt",
         [folder](surface::Host& h, surface::RandomSource& r) {
             // Captured by value, since `make` runs after this call has returned and its reference
             // parameter may be gone.
             return std::make_unique<gallix_frames::Form1>(h, r, folder);
         }},
        {"gallix_words", "cmdNewGame", Alphabet::Latin, folder / "Words.dat",
         [](surface::Host& h, surface::RandomSource& r) { return std::make_unique<gallix_words::Form1>(h, r); }},
    };
}

std::string word_file_for(const Game& game, std::size_t lines) {
    return surface::testing::generate_words({game.alphabet, surface::Encoding::Windows1253, false, lines, 2});
}

// Takes the first match in the order of the form's controls, so with A disabled and B still
// enabled it gives B. Null means no letter can be pressed, which the response benchmark counts as
// a failed click.
surface::Control* some_letter(surface::Form& form) {
    for (surface::Control* control : form.controls()) {
        if (control->kind() != surface::ControlKind::CommandButton || !control->visible() || !control->enabled())
            continue;
        if (surface::text::length(control->caption()) == 1) return control;
    }
    return nullptr;
}

}  // namespace bench
