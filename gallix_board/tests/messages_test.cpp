// The board game's word-file boxes: Greek throughout for every way a reading fails, naming the file and what to do.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "gallix_board/messages.h"
#include "gallix_board/tests/word_folder_fixture.h"
#include "gallix_board/word_file.h"
#include "surface/files/paths.h"
#include "surface/files/system_file.h"
#include "surface/testing/latin_letters.h"

namespace gallix_board::testing {
namespace {

using surface::FileErrorKind;
using surface::testing::latin_letters_outside;

class MessagesTest : public WordFolderTest {
public:
    // What of a box is not Greek, once the file's name and the places it names are taken out.
    std::string latin(const std::string& box) const {
        return latin_letters_outside(box, {surface::paths::where(word_file_path), m_folder.string(),
                                           std::string(word_file_path)});
    }
};

TEST_F(MessagesTest, AFailedReadingIsToldInGreekWithAdviceForItsCause) {
    using surface::system_file::errno_error;
    using surface::system_file::error;
    struct Case {
        const char* name;
        surface::FileError error;
        std::string problem;
        std::string advice;
    };
    const Case cases[] = {
        {"missing", errno_error(FileErrorKind::NotFound, word_file_path, ENOENT), "δεν βρέθηκε",
         "Βάλτε εκεί το αρχείο «words.txt»"},
        {"a folder in its place", error(FileErrorKind::NotAFile, word_file_path, "a folder"),
         "με αυτό το όνομα υπάρχει εκεί φάκελος", "Μετακινήστε από εκεί τον φάκελο"},
        {"a device in its place", error(FileErrorKind::NotAFile, word_file_path, "a device"),
         "υπάρχει εκεί συσκευή", "Μετακινήστε από εκεί τη συσκευή"},
        {"no permission", errno_error(FileErrorKind::AccessDenied, word_file_path, EACCES),
         "δεν επιτρέπεται η ανάγνωσή του", "Δώστε στον χρήστη σας δικαίωμα ανάγνωσης"},
        {"a read error", errno_error(FileErrorKind::ReadFailed, word_file_path, EIO), "σφάλμα ανάγνωσης",
         "Ελέγξτε τον δίσκο"},
        {"changed while it was read", errno_error(FileErrorKind::ReadFailed, word_file_path, ESTALE),
         "άλλαξε ή σβήστηκε την ώρα που διαβαζόταν", "Περιμένετε"},
        {"out of memory", errno_error(FileErrorKind::ReadFailed, word_file_path, ENOMEM), "δεν φτάνει η μνήμη",
         "Κλείστε κάποια άλλα προγράμματα"},
        {"too many open files", errno_error(FileErrorKind::ReadFailed, word_file_path, EMFILE),
         "όσα αρχεία επιτρέπει το σύστημα", "Κλείστε κάποια άλλα προγράμματα"},
        {"a loop of links", errno_error(FileErrorKind::ReadFailed, word_file_path, ELOOP), "κάνουν κύκλο",
         "Διορθώστε τους συνδέσμους"},
        {"a cause with no words of its own", errno_error(FileErrorKind::ReadFailed, word_file_path, EOVERFLOW),
         "σφάλματος του συστήματος", "Ελέγξτε το αρχείο"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string box = messages::unreadable_word_file(c.error);
        EXPECT_EQ(box.rfind("Δεν μπορεί να αρχίσει παιχνίδι: το αρχείο λέξεων «words.txt» ", 0), 0u) << box;
        EXPECT_NE(box.find(c.problem), std::string::npos) << box;
        EXPECT_NE(box.find(m_folder.string()), std::string::npos) << box;
        EXPECT_NE(box.find(c.advice), std::string::npos) << box;
        EXPECT_EQ(latin(box), "") << box;
        EXPECT_EQ(box.find(c.error.detail), std::string::npos) << box;
    }
}

TEST_F(MessagesTest, AFileWithNothingToPlaySaysWhatAPlayableLineIs) {
    struct Case {
        const char* name;
        std::string box;
        std::string problem;
    };
    const Case cases[] = {
        {"empty", messages::empty_word_file(), "είναι άδειο"},
        {"no playable line", messages::no_playable_word(), "δεν έχει στις πρώτες 100 γραμμές του καμία λέξη"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.box.find(c.problem), std::string::npos) << c.box;
        EXPECT_NE(c.box.find(surface::paths::where(word_file_path)), std::string::npos) << c.box;
        EXPECT_NE(c.box.find("από 1 έως 10 ελληνικά γράμματα, κεφαλαία ή μικρά, με ή χωρίς τόνους"), std::string::npos)
            << c.box;
        // The file is in place already: the box asks for words in it, not for the file.
        EXPECT_EQ(c.box.find("Βάλτε εκεί το αρχείο"), std::string::npos) << c.box;
        EXPECT_EQ(latin(c.box), "") << c.box;
    }
}

}  // namespace
}  // namespace gallix_board::testing
