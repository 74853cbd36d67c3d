// A private drive C for each test, holding the word bank as raw bytes.
#pragma once

#include <filesystem>
#include <string>

#include "surface/testing/word_file_fixture.h"

namespace gallix_words::testing {

class WordBankTest : public surface::testing::WordFileTest {
public:
    WordBankTest() : WordFileTest("gallix_words_test", "Words.dat", surface::testing::FolderRole::DriveC) {}

    std::filesystem::path bank() const { return word_file(); }
    void write_bank(const std::string& bytes) const { write_bytes(bytes); }
    std::string bank_bytes() const { return read_bytes(); }

    const std::filesystem::path m_drive = m_folder;
};

}  // namespace gallix_words::testing
