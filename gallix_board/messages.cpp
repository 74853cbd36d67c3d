// The Greek texts of the board game's word-file boxes, each naming the file, where it lies and what to do.
#include "gallix_board/messages.h"

#include <filesystem>

#include "gallix_board/words.h"
#include "surface/files/greek_file_error.h"
#include "surface/files/paths.h"

namespace gallix_board::messages {

namespace {

const std::string file_name = "«" + std::string(word_file_path) + "»";
const std::string press_again = "πατήστε ξανά «Καινούριο Παιχνίδι».";

// What a line needs for the game to play it, as is_playable decides.
const std::string playable_line =
    "Μια γραμμή παίζεται όταν έχει μόνο μία λέξη από 1 έως 10 ελληνικά γράμματα, κεφαλαία ή μικρά, "
    "με ή χωρίς τόνους, χωρίς κενά ή άλλα σημάδια (π.χ. Αθηνα ή Αθήνα).";

std::string no_game(const std::string& problem) {
    return "Δεν μπορεί να αρχίσει παιχνίδι: το αρχείο λέξεων " + file_name + " " + problem + ".\n\n";
}

// How to make the file anew, for the boxes of a file that is not there.
const std::string put_in_place = "Βάλτε εκεί το αρχείο " + file_name +
                                 ": ένα αρχείο απλού κειμένου με μία λέξη σε κάθε γραμμή. " + playable_line +
                                 " Έπειτα " + press_again;

}  // namespace

std::string unreadable_word_file(const surface::FileError& error) {
    const surface::greek::FileTrouble trouble = surface::greek::reading_trouble(error, put_in_place, press_again);
    const std::filesystem::path where = surface::paths::where(word_file_path);
    return no_game(trouble.problem) + "Το παιχνίδι το αναζητά στον τρέχοντα φάκελο:\n" +
           where.parent_path().string() + "\n\n" + trouble.advice;
}

std::string empty_word_file() {
    return no_game("είναι άδειο") + "Το αρχείο είναι το\n" + surface::paths::where(word_file_path) +
           "\n\nΓράψτε σε αυτό μία λέξη σε κάθε γραμμή. " + playable_line + " Έπειτα " + press_again;
}

std::string no_playable_word() {
    return no_game("δεν έχει στις πρώτες " + std::to_string(lines_used) + " γραμμές του καμία λέξη που να παίζεται") +
           "Το αρχείο είναι το\n" + surface::paths::where(word_file_path) + "\n\n" + playable_line +
           " Γράψτε τουλάχιστον μία τέτοια λέξη στις πρώτες " + std::to_string(lines_used) +
           " γραμμές του αρχείου και " + press_again;
}

}  // namespace gallix_board::messages
