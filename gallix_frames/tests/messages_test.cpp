// The framed game's word-file boxes: Greek throughout, naming the file or its folder and what to do.
#include <gtest/gtest.h>

#include <string>

#include "gallix_frames/messages.h"
#include "gallix_frames/tests/word_folder_fixture.h"
#include "gallix_frames/words.h"
#include "surface/files/paths.h"
#include "surface/testing/driver.h"
#include "surface/testing/latin_letters.h"

namespace gallix_frames::testing {
namespace {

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

// The box of a file that is not there, as New Game shows it: the problem first, then the folder
// looked in, then how to put the file in place, and nothing but Greek beside the file's name and place.
TEST_F(MessagesTest, AMissingFileIsToldInGreekWithTheFolderAndWhatToDo) {
    surface::testing::Driver driver = driver_in(m_folder);
    driver.start();
    ASSERT_TRUE(driver.click("Run"));
    const auto boxes = driver.host().take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& box = boxes[0].text;
    const std::string opening = "Δεν μπορεί να αρχίσει νέο παιχνίδι: το αρχείο λέξεων «File.txt» δεν βρέθηκε.\n\n";
    const std::string folder = "Το παιχνίδι το αναζητά στον φάκελο του προγράμματος:\n" +
                               word_file().parent_path().string() + "\n\n";
    const std::string advice = "Βάλτε εκεί το αρχείο «File.txt» ως απλό κείμενο, με μία λέξη σε κάθε γραμμή.";
    EXPECT_EQ(box.rfind(opening, 0), 0u) << box;
    EXPECT_EQ(box.find(folder), opening.size()) << box;
    EXPECT_EQ(box.find(advice), opening.size() + folder.size()) << box;
    EXPECT_NE(box.find("τουλάχιστον τριών γραμμάτων"), std::string::npos) << box;
    EXPECT_TRUE(box.ends_with(" Έπειτα πατήστε ξανά «Νέο Παιχνίδι».")) << box;
    EXPECT_EQ(latin(box), "") << box;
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
