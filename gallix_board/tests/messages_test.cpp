// The board game's word-file boxes: Greek throughout, naming the file, where it lies and what to do.
#include <gtest/gtest.h>

#include <string>

#include "gallix_board/messages.h"
#include "gallix_board/tests/word_folder_fixture.h"
#include "gallix_board/words.h"
#include "surface/files/paths.h"
#include "surface/testing/latin_letters.h"

namespace gallix_board::testing {
namespace {

using surface::testing::latin_letters_outside;

class MessagesTest : public WordFolderTest {
public:
    // What of a box is not Greek, once the file's name and the places it names are taken out.
    std::string latin(const std::string& box) const {
        return latin_letters_outside(box, {surface::paths::where(word_file_path), m_folder.string(),
                                           std::string(word_file_path)});
    }
};

// The reasons themselves are the shared Greek table's; the box around them is the game's own.
TEST_F(MessagesTest, AFailedReadingIsToldInGreekWithTheFolderAndWhatToDo) {
    const auto read = Words::read();
    ASSERT_FALSE(read.ok());
    const std::string box = messages::unreadable_word_file(read.error());
    EXPECT_EQ(box.rfind("Δεν μπορεί να αρχίσει παιχνίδι: το αρχείο λέξεων «words.txt» δεν βρέθηκε.\n\n", 0), 0u)
        << box;
    EXPECT_NE(box.find("Το παιχνίδι το αναζητά στον τρέχοντα φάκελο:\n" + m_folder.string() + "\n\n"),
              std::string::npos)
        << box;
    EXPECT_NE(box.find("Βάλτε εκεί το αρχείο «words.txt»: ένα αρχείο απλού κειμένου με μία λέξη σε κάθε γραμμή. "
                       "Μια γραμμή παίζεται όταν έχει μόνο μία λέξη από 1 έως 10 ελληνικά γράμματα"),
              std::string::npos)
        << box;
    EXPECT_TRUE(box.ends_with(" Έπειτα πατήστε ξανά «Καινούριο Παιχνίδι».")) << box;
    EXPECT_EQ(latin(box), "") << box;
    EXPECT_EQ(box.find(read.error().detail), std::string::npos) << box;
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
