// The framed game's word-file boxes: Greek throughout for every way a reading fails, naming the file and what to do.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "gallix_frames/messages.h"
#include "gallix_frames/tests/word_folder_fixture.h"
#include "gallix_frames/words.h"
#include "surface/files/paths.h"
#include "surface/files/system_file.h"
#include "surface/testing/latin_letters.h"

namespace gallix_frames::testing {
namespace {

using surface::FileErrorKind;

class MessagesTest : public WordFolderTest {
public:
    const std::string m_path = word_file_path(m_folder);

    // What of a box is not Greek, once the file's name and place are taken out.
    std::string latin(const std::string& box) const {
        return surface::testing::latin_letters_outside(
            box, {surface::paths::where(m_path), word_file().string(), word_file().parent_path().string(),
                  std::string(word_file_name)});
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
        {"missing", errno_error(FileErrorKind::NotFound, m_path, ENOENT), "δεν βρέθηκε",
         "Βάλτε εκεί το αρχείο «File.txt»"},
        {"a folder in its place", error(FileErrorKind::NotAFile, m_path, "a folder"),
         "με αυτό το όνομα υπάρχει εκεί φάκελος", "Μετακινήστε από εκεί τον φάκελο"},
        {"a pipe in its place", error(FileErrorKind::NotAFile, m_path, "a named pipe"),
         "συσκευή ή άλλο ειδικό αρχείο", "Μετακινήστε από εκεί τη συσκευή ή το ειδικό αρχείο"},
        {"no permission", errno_error(FileErrorKind::AccessDenied, m_path, EACCES),
         "δεν επιτρέπεται η ανάγνωσή του", "Δώστε στον χρήστη σας δικαίωμα ανάγνωσης"},
        {"a read error", errno_error(FileErrorKind::ReadFailed, m_path, EIO), "σφάλμα ανάγνωσης",
         "Ελέγξτε τον δίσκο"},
        {"changed while it was read", errno_error(FileErrorKind::ReadFailed, m_path, ESTALE),
         "άλλαξε ή σβήστηκε την ώρα που διαβαζόταν", "Περιμένετε"},
        {"out of memory", errno_error(FileErrorKind::ReadFailed, m_path, ENOMEM), "δεν φτάνει η μνήμη",
         "Κλείστε κάποια άλλα προγράμματα"},
        {"a path too long", errno_error(FileErrorKind::ReadFailed, m_path, ENAMETOOLONG), "πολύ μεγάλη",
         "πιο σύντομη διαδρομή"},
        {"a cause with no words of its own", errno_error(FileErrorKind::ReadFailed, m_path, EOVERFLOW),
         "σφάλματος του συστήματος", "Ελέγξτε το αρχείο"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string box = messages::unreadable_word_file(c.error);
        EXPECT_EQ(box.rfind("Δεν μπορεί να αρχίσει νέο παιχνίδι: το αρχείο λέξεων «File.txt» ", 0), 0u) << box;
        EXPECT_NE(box.find(c.problem), std::string::npos) << box;
        EXPECT_NE(box.find("στον φάκελο του προγράμματος:\n" + word_file().parent_path().string() + "\n"),
                  std::string::npos) << box;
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
        {"empty", messages::empty_word_file(m_path), "είναι άδειο"},
        {"no playable line", messages::no_playable_word(m_path), "δεν έχει καμία λέξη που να μπορεί να παιχτεί"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.box.find(c.problem), std::string::npos) << c.box;
        EXPECT_NE(c.box.find("Το αρχείο είναι το\n" + word_file().string() + "\n"), std::string::npos) << c.box;
        EXPECT_NE(c.box.find("τουλάχιστον τριών γραμμάτων"), std::string::npos) << c.box;
        // The file is in place already: the box asks for words in it, not for the file.
        EXPECT_EQ(c.box.find("Βάλτε εκεί το αρχείο"), std::string::npos) << c.box;
        EXPECT_EQ(latin(c.box), "") << c.box;
    }
}

}  // namespace
}  // namespace gallix_frames::testing
