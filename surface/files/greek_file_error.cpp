// The Greek words for each way a reading of a game's file can fail.
#include "surface/files/greek_file_error.h"

#include <cerrno>
#include <cstring>

namespace surface::greek {

namespace {

// The detail of a failed call is the system's own sentence for its errno.
bool system_said(const FileError& error, int err) { return error.detail == std::strerror(err); }

}  // namespace

// The kind decides first, and only kinds without a case of their own are told apart by error
// number. `put_in_place` is added as a sentence of its own, whereas `try_again` follows «και» and
// so must carry on a sentence and bring its full stop.
FileTrouble reading_trouble(const FileError& error, const std::string& put_in_place, const std::string& try_again) {
    switch (error.kind) {
    case FileErrorKind::NotFound:
        return {"δεν βρέθηκε", put_in_place};
    case FileErrorKind::NotAFile:
        // Compared word for word, so a folder described in other words would get the device
        // sentence below.
        if (error.detail == "a folder")
            return {"δεν είναι αρχείο: με αυτό το όνομα υπάρχει εκεί φάκελος",
                    "Μετακινήστε από εκεί τον φάκελο. " + put_in_place};
        return {"δεν είναι αρχείο: με αυτό το όνομα υπάρχει εκεί συσκευή ή άλλο ειδικό αρχείο",
                "Μετακινήστε από εκεί τη συσκευή ή το ειδικό αρχείο. " + put_in_place};
    case FileErrorKind::AccessDenied:
        return {"δεν ανοίγει: δεν επιτρέπεται η ανάγνωσή του",
                "Δώστε στον χρήστη σας δικαίωμα ανάγνωσης του αρχείου και " + try_again};
    // ReadFailed comes here, as do the kinds that belong to writing; the detail now picks the
    // words.
    default:
        break;
    }
    if (system_said(error, EIO))
        return {"δεν διαβάστηκε: ο δίσκος όπου βρίσκεται ανέφερε σφάλμα ανάγνωσης",
                "Ελέγξτε τον δίσκο ή βάλτε εκεί ένα καινούριο αντίγραφο του αρχείου, και " + try_again};
    if (system_said(error, ESTALE))
        return {"άλλαξε ή σβήστηκε την ώρα που διαβαζόταν",
                "Περιμένετε να τελειώσει όποιο πρόγραμμα το αλλάζει και " + try_again};
    if (system_said(error, ENOMEM))
        return {"δεν διαβάστηκε: δεν φτάνει η μνήμη", "Κλείστε κάποια άλλα προγράμματα και " + try_again};
    // EMFILE is the limit of this process and ENFILE that of the whole system; closing programs is
    // the advice for both.
    if (system_said(error, EMFILE) || system_said(error, ENFILE))
        return {"δεν ανοίγει: είναι ήδη ανοιχτά όσα αρχεία επιτρέπει το σύστημα",
                "Κλείστε κάποια άλλα προγράμματα και " + try_again};
    if (system_said(error, ELOOP))
        return {"δεν ανοίγει: οι συμβολικοί σύνδεσμοι στη διαδρομή του κάνουν κύκλο",
                "Διορθώστε τους συνδέσμους ώστε να οδηγούν σε αρχείο, και " + try_again};
    // Trying again with the same path would fail the same way, so this advice is complete without
    // `try_again`.
    if (system_said(error, ENAMETOOLONG))
        return {"δεν ανοίγει: η διαδρομή του είναι πολύ μεγάλη",
                "Βάλτε το παιχνίδι και το αρχείο του σε φάκελο με πιο σύντομη διαδρομή."};
    // Takes every detail that matched none of the above, an empty one included, so the player gets
    // a problem and an advice whatever the error holds.
    return {"δεν διαβάστηκε εξαιτίας σφάλματος του συστήματος",
            "Ελέγξτε το αρχείο και τον δίσκο όπου βρίσκεται, και " + try_again};
}

}  // namespace surface::greek
