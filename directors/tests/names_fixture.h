// A private drive C for each test, holding the names file as raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "surface/testing/temp_folder.h"

namespace directors::testing {

class NamesFileTest : public ::testing::Test {
public:
    std::filesystem::path names_file() const { return m_drive / "Mydocs" / "directors.txt"; }
    void write_names(const std::string& bytes) const { m_temp.write("Mydocs/directors.txt", bytes); }
    // One name a line, CR LF after each.
    static std::string lines(const std::vector<std::string>& names) {
        std::string bytes;
        for (const std::string& name : names) bytes += name + "\r\n";
        return bytes;
    }

    surface::testing::TempFolder m_temp{"directors_test"};
    const std::filesystem::path m_drive = m_temp.path();
    surface::testing::ScopedEnvironment m_drive_c{"GALLIX_DRIVE_C", m_drive.string()};
};

}  // namespace directors::testing
