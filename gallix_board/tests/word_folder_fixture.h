// A private current directory for each test, holding "words.txt" as Windows-1253 bytes.
#pragma once

#include <filesystem>

#include "surface/testing/word_file_fixture.h"

namespace gallix_board::testing {

class WordFolderTest : public surface::testing::WordFileTest {
public:
    WordFolderTest() : WordFileTest("gallix_board_test", "words.txt", surface::testing::FolderRole::CurrentDirectory) {}

    std::filesystem::path words() const { return word_file(); }
};

}  // namespace gallix_board::testing
