// A private program folder for each test, with the word file written as Windows-1253 bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "gallix_frames/form1.h"
#include "surface/code_page.h"
#include "surface/testing/driver.h"

namespace gallix_frames::testing {

class WordFolderTest : public ::testing::Test {
public:
    WordFolderTest() {
        m_folder = std::filesystem::temp_directory_path() /
                   ("gallix_frames_test_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    ~WordFolderTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path word_file() const { return m_folder / "File.txt"; }

    // Raw bytes, for files the encoder would refuse to make.
    void write_bytes(const std::string& bytes) const {
        std::ofstream out(word_file(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Each UTF-8 line in Windows-1253, ended by CR LF.
    void write_lines(const std::vector<std::string>& lines) const {
        std::string bytes;
        for (const std::string& line : lines) {
            auto encoded = surface::cp1253::encode_text(line);
            ASSERT_TRUE(encoded.has_value()) << line;
            bytes += *encoded + "\r\n";
        }
        write_bytes(bytes);
    }

    std::filesystem::path m_folder;
};

// The driver's window reads its words from the test's own folder, never from the program's.
inline surface::testing::Driver driver_in(const std::filesystem::path& folder) {
    return surface::testing::Driver([folder](surface::Host& host, surface::RandomSource& random) {
        return std::make_unique<Form1>(host, random, folder);
    });
}

}  // namespace gallix_frames::testing
