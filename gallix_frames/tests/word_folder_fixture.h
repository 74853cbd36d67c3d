// A private program folder for each test, with the word file written as Windows-1253 bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gallix_frames/form1.h"
#include "surface/testing/driver.h"
#include "surface/testing/temp_folder.h"

namespace gallix_frames::testing {

class WordFolderTest : public ::testing::Test {
public:
    std::filesystem::path word_file() const { return m_folder / "File.txt"; }
    // Raw bytes, for files the encoder would refuse to make.
    void write_bytes(const std::string& bytes) const { m_temp.write("File.txt", bytes); }
    // Each UTF-8 line in Windows-1253, ended by CR LF.
    void write_lines(const std::vector<std::string>& lines) const {
        write_bytes(surface::testing::windows1253_lines(lines));
    }

    surface::testing::TempFolder m_temp{"gallix_frames_test"};
    const std::filesystem::path m_folder = m_temp.path();
};

// The driver's window reads its words from the test's own folder, never from the program's.
inline surface::testing::Driver driver_in(const std::filesystem::path& folder) {
    return surface::testing::Driver([folder](surface::Host& host, surface::RandomSource& random) {
        return std::make_unique<Form1>(host, random, folder);
    });
}

}  // namespace gallix_frames::testing
