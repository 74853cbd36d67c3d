// The Greek reasons of a failed reading: the problem and the advice for each kind of failure and each error number.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "surface/files/greek_file_error.h"
#include "surface/files/system_file.h"

namespace {

using surface::FileErrorKind;
using surface::system_file::errno_error;
using surface::system_file::error;

// A whole sentence, with its capital and full stop, so it can stand as advice by itself: the
// "missing" row expects the advice both to open and to end with it.
const std::string put_in_place = "Βάλτε εκεί το αρχείο.";
// Starts in lower case because it finishes a sentence that the advice has begun, as after the "και
// " that closes the opening in the "no permission" row.
const std::string try_again = "πατήστε ξανά «Νέο Παιχνίδι».";

// What the advice ends with: the game's way to make the file anew, its way to try again, or neither.
enum class Ending { PutInPlace, TryAgain, Neither };

TEST(GreekFileError, EachFailureHasItsOwnProblemAndAdvice) {
    // Rows fill these fields by position, and problem and advice_opening are both strings, so
    // swapping the two would still compile. The problem is the full text expected, while
    // advice_opening is only how the advice starts.
    struct Case {
        const char* name;
        surface::FileError error;
        std::string problem;
        std::string advice_opening;
        Ending ending;
    };
    // Every row has the same path, so a difference in wording can come only from the kind, the
    // error number or the reason text.
    const std::string path = "words.txt";
    // The kind alone does not settle the words. NotAFile rows differ by their reason text, with a
    // device and a named pipe sharing one answer, and ReadFailed rows differ by error number, with
    // EMFILE and ENFILE sharing one. EOVERFLOW and the reason "cut short" both expect the general
    // system error wording.
    const Case cases[] = {
        {"missing", errno_error(FileErrorKind::NotFound, path, ENOENT), "δεν βρέθηκε", put_in_place,
         Ending::PutInPlace},
        {"a folder in its place", error(FileErrorKind::NotAFile, path, "a folder"),
         "δεν είναι αρχείο: με αυτό το όνομα υπάρχει εκεί φάκελος", "Μετακινήστε από εκεί τον φάκελο. ",
         Ending::PutInPlace},
        {"a device in its place", error(FileErrorKind::NotAFile, path, "a device"),
         "δεν είναι αρχείο: με αυτό το όνομα υπάρχει εκεί συσκευή ή άλλο ειδικό αρχείο",
         "Μετακινήστε από εκεί τη συσκευή ή το ειδικό αρχείο. ", Ending::PutInPlace},
        {"a pipe in its place", error(FileErrorKind::NotAFile, path, "a named pipe"),
         "δεν είναι αρχείο: με αυτό το όνομα υπάρχει εκεί συσκευή ή άλλο ειδικό αρχείο",
         "Μετακινήστε από εκεί τη συσκευή ή το ειδικό αρχείο. ", Ending::PutInPlace},
        {"no permission", errno_error(FileErrorKind::AccessDenied, path, EACCES),
         "δεν ανοίγει: δεν επιτρέπεται η ανάγνωσή του", "Δώστε στον χρήστη σας δικαίωμα ανάγνωσης του αρχείου και ",
         Ending::TryAgain},
        {"a read error", errno_error(FileErrorKind::ReadFailed, path, EIO),
         "δεν διαβάστηκε: ο δίσκος όπου βρίσκεται ανέφερε σφάλμα ανάγνωσης", "Ελέγξτε τον δίσκο", Ending::TryAgain},
        {"changed while it was read", errno_error(FileErrorKind::ReadFailed, path, ESTALE),
         "άλλαξε ή σβήστηκε την ώρα που διαβαζόταν", "Περιμένετε να τελειώσει όποιο πρόγραμμα το αλλάζει",
         Ending::TryAgain},
        {"out of memory", errno_error(FileErrorKind::ReadFailed, path, ENOMEM), "δεν διαβάστηκε: δεν φτάνει η μνήμη",
         "Κλείστε κάποια άλλα προγράμματα", Ending::TryAgain},
        {"too many files open in the program", errno_error(FileErrorKind::ReadFailed, path, EMFILE),
         "δεν ανοίγει: είναι ήδη ανοιχτά όσα αρχεία επιτρέπει το σύστημα", "Κλείστε κάποια άλλα προγράμματα",
         Ending::TryAgain},
        {"too many files open in the system", errno_error(FileErrorKind::ReadFailed, path, ENFILE),
         "δεν ανοίγει: είναι ήδη ανοιχτά όσα αρχεία επιτρέπει το σύστημα", "Κλείστε κάποια άλλα προγράμματα",
         Ending::TryAgain},
        {"a loop of links", errno_error(FileErrorKind::ReadFailed, path, ELOOP),
         "δεν ανοίγει: οι συμβολικοί σύνδεσμοι στη διαδρομή του κάνουν κύκλο", "Διορθώστε τους συνδέσμους",
         Ending::TryAgain},
        {"a path too long", errno_error(FileErrorKind::ReadFailed, path, ENAMETOOLONG),
         "δεν ανοίγει: η διαδρομή του είναι πολύ μεγάλη",
         "Βάλτε το παιχνίδι και το αρχείο του σε φάκελο με πιο σύντομη διαδρομή.", Ending::Neither},
        {"a cause with no words of its own", errno_error(FileErrorKind::ReadFailed, path, EOVERFLOW),
         "δεν διαβάστηκε εξαιτίας σφάλματος του συστήματος", "Ελέγξτε το αρχείο και τον δίσκο", Ending::TryAgain},
        {"a reason that is not an error number", error(FileErrorKind::ReadFailed, path, "cut short"),
         "δεν διαβάστηκε εξαιτίας σφάλματος του συστήματος", "Ελέγξτε το αρχείο και τον δίσκο", Ending::TryAgain},
    };
    for (const Case& c : cases) {
        // The checks below don't stop the loop, so one run can report several failing rows; the
        // name tells them apart.
        SCOPED_TRACE(c.name);
        const surface::greek::FileTrouble trouble = surface::greek::reading_trouble(c.error, put_in_place, try_again);
        EXPECT_EQ(trouble.problem, c.problem);
        // Text between the opening and the ending is not compared, so it may change without
        // failing here; the advice is printed when a check fails.
        EXPECT_TRUE(trouble.advice.starts_with(c.advice_opening)) << trouble.advice;
        // Comparing two truth values checks both directions: an ending must be there when the row
        // names it and absent when it doesn't. For EIO, marked TryAgain, this line needs false and
        // the next needs true; for ENAMETOOLONG, marked Neither, both must be false.
        EXPECT_EQ(trouble.advice.ends_with(put_in_place), c.ending == Ending::PutInPlace) << trouble.advice;
        EXPECT_EQ(trouble.advice.ends_with(try_again), c.ending == Ending::TryAgain) << trouble.advice;
    }
}

}  // namespace
