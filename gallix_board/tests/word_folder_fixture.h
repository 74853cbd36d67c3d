// A private current directory for each test, holding "words.txt" as Windows-1253 bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "surface/code_page.h"

namespace gallix_board::testing {

class WordFolderTest : public ::testing::Test {
public:
    void SetUp() override {
        m_previous = std::filesystem::current_path();
        m_folder = std::filesystem::temp_directory_path() /
                   ("gallix_board_test_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        std::filesystem::current_path(m_folder);
    }
    void TearDown() override {
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path words() const { return m_folder / "words.txt"; }
    void write_bytes(const std::string& bytes) const {
        std::ofstream out(words(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The lines in Windows-1253, each ended by CR LF.
    void write_lines(const std::vector<std::string>& lines) const {
        std::string bytes;
        for (const std::string& line : lines) {
            const auto encoded = surface::cp1253::encode_text(line);
            ASSERT_TRUE(encoded.has_value()) << line;
            bytes += *encoded + "\r\n";
        }
        write_bytes(bytes);
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};

}  // namespace gallix_board::testing
