// A private current directory for each test, holding "words.txt" as Windows-1253 bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "surface/testing/temp_folder.h"

namespace gallix_board::testing {

class WordFolderTest : public ::testing::Test {
public:
    std::filesystem::path words() const { return m_folder / "words.txt"; }
    void write_bytes(const std::string& bytes) const { m_temp.write("words.txt", bytes); }
    // The lines in Windows-1253, each ended by CR LF.
    void write_lines(const std::vector<std::string>& lines) const {
        write_bytes(surface::testing::windows1253_lines(lines));
    }

    surface::testing::TempFolder m_temp{"gallix_board_test"};
    const std::filesystem::path m_folder = m_temp.path();
    surface::testing::ScopedCurrentDirectory m_current{m_folder};
};

}  // namespace gallix_board::testing
