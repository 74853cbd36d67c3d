// A private program folder for each test, with the word file written as Windows-1253 bytes.
#pragma once

#include <filesystem>
#include <memory>

#include "gallix_frames/form1.h"
#include "surface/testing/driver.h"
#include "surface/testing/word_file_fixture.h"

namespace gallix_frames::testing {

class WordFolderTest : public surface::testing::WordFileTest {
public:
    WordFolderTest() : WordFileTest("gallix_frames_test", "File.txt", surface::testing::FolderRole::Given) {}
};

// The driver's window reads its words from the test's own folder, never from the program's.
inline surface::testing::Driver driver_in(const std::filesystem::path& folder) {
    return surface::testing::Driver([folder](surface::Host& host, surface::RandomSource& random) {
        return std::make_unique<Form1>(host, random, folder);
    });
}

}  // namespace gallix_frames::testing
