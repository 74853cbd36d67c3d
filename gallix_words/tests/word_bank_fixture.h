// A private drive C for each test, holding the word bank as raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace gallix_words::testing {

class WordBankTest : public ::testing::Test {
public:
    void SetUp() override {
        m_drive = std::filesystem::temp_directory_path() /
                  ("gallix_words_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_drive);
        std::filesystem::create_directories(m_drive);
        ::setenv("GALLIX_DRIVE_C", m_drive.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(m_drive, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_drive, ignored);
        ::unsetenv("GALLIX_DRIVE_C");
    }

    std::filesystem::path bank() const { return m_drive / "Words.dat"; }
    void write_bank(const std::string& bytes) const {
        std::ofstream out(bank(), std::ios::binary);
        out << bytes;
    }
    std::string bank_bytes() const {
        std::ifstream in(bank(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_drive;
};

}  // namespace gallix_words::testing
