// A private drive C for each test, holding the word bank as raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "surface/testing/temp_folder.h"

namespace gallix_words::testing {

class WordBankTest : public ::testing::Test {
public:
    std::filesystem::path bank() const { return m_drive / "Words.dat"; }
    void write_bank(const std::string& bytes) const { m_temp.write("Words.dat", bytes); }
    std::string bank_bytes() const { return m_temp.read("Words.dat"); }

    surface::testing::TempFolder m_temp{"gallix_words_test"};
    const std::filesystem::path m_drive = m_temp.path();
    surface::testing::ScopedEnvironment m_drive_c{"GALLIX_DRIVE_C", m_drive.string()};
};

}  // namespace gallix_words::testing
