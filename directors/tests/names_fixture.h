// A private drive C for each test, holding the names file as raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace directors::testing {

class NamesFileTest : public ::testing::Test {
public:
    void SetUp() override {
        m_drive = std::filesystem::temp_directory_path() /
                  ("directors_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_drive);
        std::filesystem::create_directories(m_drive);
        ::setenv("GALLIX_DRIVE_C", m_drive.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(m_drive / "Mydocs", std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_drive, ignored);
        ::unsetenv("GALLIX_DRIVE_C");
    }

    std::filesystem::path names_file() const { return m_drive / "Mydocs" / "directors.txt"; }
    void write_names(const std::string& bytes) const {
        std::filesystem::create_directories(names_file().parent_path());
        std::ofstream out(names_file(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // One name a line, CR LF after each.
    static std::string lines(const std::vector<std::string>& names) {
        std::string bytes;
        for (const std::string& name : names) bytes += name + "\r\n";
        return bytes;
    }

    std::filesystem::path m_drive;
};

}  // namespace directors::testing
