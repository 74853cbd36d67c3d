// The Greek texts of the framed game's word-file boxes, each naming the file, where it lies and what to do.
#include "gallix_frames/messages.h"

#include <filesystem>

#include "gallix_frames/words.h"
#include "surface/files/greek_file_error.h"
#include "surface/files/paths.h"

namespace gallix_frames::messages {

namespace {

const std::string file_name = "«" + std::string(word_file_name) + "»";
const std::string press_again = "πατήστε ξανά «Νέο Παιχνίδι».";

// What a line needs for the game to play it, as can_make_game decides.
const std::string playable_line =
    "Μια γραμμή παίζεται όταν έχει μία λέξη τουλάχιστον τριών γραμμάτων και όσα βρίσκονται ανάμεσα στο "
    "πρώτο και στο τελευταίο είναι ελληνικά γράμματα, κεφαλαία ή μικρά, με ή χωρίς τόνους, χωρίς κενά "
    "ή άλλα σημάδια (π.χ. θάλασσα).";

std::string no_game(const std::string& problem) {
    return "Δεν μπορεί να αρχίσει νέο παιχνίδι: το αρχείο λέξεων " + file_name + " " + problem + ".\n\n";
}

// The file's own place, for the boxes of a file that is there.
std::string the_file_is(const std::string& word_file) {
    return "Το αρχείο είναι το\n" + surface::paths::where(word_file) + "\n\n";
}

// How to make the file anew, for the boxes of a file that is not there.
const std::string put_in_place = "Βάλτε εκεί το αρχείο " + file_name +
                                 " ως απλό κείμενο, με μία λέξη σε κάθε γραμμή. " + playable_line + " Έπειτα " +
                                 press_again;

}  // namespace

std::string unreadable_word_file(const surface::FileError& error) {
    const surface::greek::FileTrouble trouble = surface::greek::reading_trouble(error, put_in_place, press_again);
    const std::filesystem::path where = surface::paths::where(error.path);
    return no_game(trouble.problem) + "Το παιχνίδι το αναζητά στον φάκελο του προγράμματος:\n" +
           where.parent_path().string() + "\n\n" + trouble.advice;
}

std::string empty_word_file(const std::string& word_file) {
    return no_game("είναι άδειο") + the_file_is(word_file) + "Γράψτε σε αυτό μία λέξη σε κάθε γραμμή. " +
           playable_line + " Έπειτα " + press_again;
}

std::string no_playable_word(const std::string& word_file) {
    return no_game("δεν έχει καμία λέξη που να μπορεί να παιχτεί") + the_file_is(word_file) +
           playable_line + " Γράψτε τουλάχιστον μία τέτοια λέξη στο αρχείο και " + press_again;
}

}  // namespace gallix_frames::messages
