// The Greek texts of the board game's word-file boxes, each naming the file, where it lies and what to do.
#include "gallix_board/messages.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "gallix_board/word_file.h"
#include "surface/files/paths.h"

namespace gallix_board::messages {

namespace {

const std::string file_name = "\"" + std::string(word_file_path) + "\"";
const std::string press_again = "πατήστε ξανά «Καινούριο Παιχνίδι».";

// What a line needs for the game to play it, as is_playable decides.
const std::string playable_line =
    "Μια γραμμή παίζεται όταν έχει μόνο μία λέξη από 1 έως 10 ελληνικά γράμματα, κεφαλαία ή μικρά, "
    "με ή χωρίς τόνους, χωρίς κενά ή άλλα σημάδια (π.χ. Αθηνα ή Αθήνα).";

std::string no_game(const std::string& problem) {
    return "Δεν μπορεί να αρχίσει παιχνίδι: το αρχείο λέξεων " + file_name + " " + problem + ".\n\n";
}

// The detail of a failed call is the system's own sentence for its errno.
bool system_said(const surface::FileError& error, int err) { return error.detail == std::strerror(err); }

struct Trouble {
    std::string problem;  // follows «το αρχείο λέξεων "words.txt"»
    std::string advice;   // a whole sentence or two
};

Trouble reading_trouble(const surface::FileError& error) {
    using surface::FileErrorKind;
    const std::string put_in_place = "Βάλτε εκεί το αρχείο " + file_name +
                                     ": ένα αρχείο απλού κειμένου με μία λέξη σε κάθε γραμμή. " + playable_line +
                                     " Έπειτα " + press_again;
    switch (error.kind) {
    case FileErrorKind::NotFound:
        return {"δεν βρέθηκε", put_in_place};
    case FileErrorKind::NotAFile:
        if (error.detail == "a folder")
            return {"δεν είναι αρχείο: με αυτό το όνομα υπάρχει εκεί φάκελος",
                    "Μετακινήστε από εκεί τον φάκελο. " + put_in_place};
        return {"δεν είναι αρχείο: με αυτό το όνομα υπάρχει εκεί συσκευή ή άλλο ειδικό αρχείο",
                "Μετακινήστε από εκεί τη συσκευή ή το ειδικό αρχείο. " + put_in_place};
    case FileErrorKind::AccessDenied:
        return {"δεν ανοίγει: δεν επιτρέπεται η ανάγνωσή του",
                "Δώστε στον χρήστη σας δικαίωμα ανάγνωσης του αρχείου και " + press_again};
    default:
        break;
    }
    if (system_said(error, EIO))
        return {"δεν διαβάστηκε: ο δίσκος όπου βρίσκεται ανέφερε σφάλμα ανάγνωσης",
                "Ελέγξτε τον δίσκο ή βάλτε εκεί ένα καινούριο αντίγραφο του αρχείου, και " + press_again};
    if (system_said(error, ESTALE))
        return {"άλλαξε ή σβήστηκε την ώρα που διαβαζόταν",
                "Περιμένετε να τελειώσει όποιο πρόγραμμα το αλλάζει και " + press_again};
    if (system_said(error, ENOMEM))
        return {"δεν διαβάστηκε: δεν φτάνει η μνήμη", "Κλείστε κάποια άλλα προγράμματα και " + press_again};
    if (system_said(error, EMFILE) || system_said(error, ENFILE))
        return {"δεν ανοίγει: είναι ήδη ανοιχτά όσα αρχεία επιτρέπει το σύστημα",
                "Κλείστε κάποια άλλα προγράμματα και " + press_again};
    if (system_said(error, ELOOP))
        return {"δεν ανοίγει: οι συμβολικοί σύνδεσμοι στη διαδρομή του κάνουν κύκλο",
                "Διορθώστε τους συνδέσμους ώστε να οδηγούν σε αρχείο, και " + press_again};
    if (system_said(error, ENAMETOOLONG))
        return {"δεν ανοίγει: η διαδρομή του είναι πολύ μεγάλη",
                "Ξεκινήστε το παιχνίδι από φάκελο με πιο σύντομη διαδρομή."};
    return {"δεν διαβάστηκε εξαιτίας σφάλματος του συστήματος",
            "Ελέγξτε το αρχείο και τον δίσκο όπου βρίσκεται, και " + press_again};
}

}  // namespace

std::string unreadable_word_file(const surface::FileError& error) {
    const Trouble trouble = reading_trouble(error);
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
