// A private drive C for each test, holding the names file as raw bytes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "surface/testing/word_file_fixture.h"

namespace directors::testing {

class NamesFileTest : public surface::testing::WordFileTest {
public:
    NamesFileTest() : WordFileTest("directors_test", "Mydocs/directors.txt", surface::testing::FolderRole::DriveC) {}

    std::filesystem::path names_file() const { return word_file(); }
    void write_names(const std::string& bytes) const { write_bytes(bytes); }
    // One name a line, CR LF after each.
    static std::string lines(const std::vector<std::string>& names) {
        std::string bytes;
        for (const std::string& name : names) bytes += name + "\r\n";
        return bytes;
    }

    const std::filesystem::path m_drive = m_folder;
};

}  // namespace directors::testing
