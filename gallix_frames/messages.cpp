// The Greek texts of the framed game's word-file boxes, each naming the file, where it lies and what to do.
#include "gallix_frames/messages.h"

#include <cerrno>
#include <cstring>

#include "gallix_frames/word_file.h"
#include "surface/files/paths.h"

namespace gallix_frames::messages {

namespace {

const std::string file_name = "\"" + std::string(word_file_name) + "\"";
const std::string press_again = "πατήστε ξανά \"Νέο Παιχνίδι\".";

// What a line needs for the game to play it, as can_make_game decides.
const std::string playable_line =
    "Μια γραμμή παίζεται όταν έχει μία λέξη τουλάχιστον τριών γραμμάτων και όσα βρίσκονται ανάμεσα στο "
    "πρώτο και στο τελευταίο είναι ελληνικά γράμματα, κεφαλαία ή μικρά, με ή χωρίς τόνους, χωρίς κενά "
    "ή άλλα σημάδια (π.χ. θάλασσα).";

std::string no_game(const std::string& problem, const std::string& where) {
    return "Δεν μπορεί να αρχίσει νέο παιχνίδι: το αρχείο λέξεων " + file_name + " " + problem +
           ".\n\nΤο παιχνίδι το αναζητά στον φάκελο του προγράμματος:\n" + where + "\n\n";
}

// The detail of a failed call is the system's own sentence for its errno.
bool system_said(const surface::FileError& error, int err) { return error.detail == std::strerror(err); }

struct Trouble {
    std::string problem;  // follows «το αρχείο λέξεων "File.txt"»
    std::string advice;   // a whole sentence or two
};

Trouble reading_trouble(const surface::FileError& error) {
    using surface::FileErrorKind;
    const std::string put_in_place = "Βάλτε εκεί το αρχείο " + file_name +
                                     " ως απλό κείμενο, με μία λέξη σε κάθε γραμμή. " + playable_line + " Έπειτα " +
                                     press_again;
    switch (error.kind) {
    case FileErrorKind::NotFound:
        return {"δεν υπάρχει", put_in_place};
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
                "Εγκαταστήστε το παιχνίδι σε φάκελο με πιο σύντομη διαδρομή."};
    return {"δεν διαβάστηκε εξαιτίας σφάλματος του συστήματος",
            "Ελέγξτε το αρχείο και τον δίσκο όπου βρίσκεται, και " + press_again};
}

}  // namespace

std::string unreadable_word_file(const surface::FileError& error) {
    const Trouble trouble = reading_trouble(error);
    return no_game(trouble.problem, surface::paths::where(error.path)) + trouble.advice;
}

std::string empty_word_file(const std::string& word_file) {
    return no_game("είναι άδειο", surface::paths::where(word_file)) + "Γράψτε σε αυτό μία λέξη σε κάθε γραμμή. " +
           playable_line + " Έπειτα " + press_again;
}

std::string no_playable_word(const std::string& word_file) {
    return no_game("δεν έχει καμία λέξη που να μπορεί να παιχτεί", surface::paths::where(word_file)) +
           playable_line + " Γράψτε τουλάχιστον μία τέτοια λέξη στο αρχείο και " + press_again;
}

}  // namespace gallix_frames::messages
