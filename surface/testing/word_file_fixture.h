// A fresh folder for each test, holding a game's one word file where the game looks for it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "surface/testing/temp_folder.h"

namespace surface::testing {

// How the game finds the folder: as its drive C (GALLIX_DRIVE_C), as the current directory, or
// handed to its window by the test.
enum class FolderRole { DriveC, CurrentDirectory, Given };

class WordFileTest : public ::testing::Test {
public:
    std::filesystem::path word_file() const { return m_folder / m_relative; }
    // Raw bytes, for files an encoder would refuse to make.
    void write_bytes(std::string_view bytes) const { m_temp.write(m_relative, bytes); }
    std::string read_bytes() const { return m_temp.read(m_relative); }
    // The lines in Windows-1253, each ended by CR LF.
    void write_lines(const std::vector<std::string>& lines) const { write_bytes(windows1253_lines(lines)); }
    // The file taken away, then written anew with `bytes` unless they are nullopt, which leaves no file.
    void replace_file(const std::optional<std::string>& bytes) const {
        std::filesystem::remove_all(word_file());
        if (bytes) write_bytes(*bytes);
    }

    TempFolder m_temp;
    const std::filesystem::path m_folder = m_temp.path();

protected:
    // `relative` is the word file's place below the folder.
    WordFileTest(std::string_view name, std::filesystem::path relative, FolderRole role)
        : m_temp(name), m_relative(std::move(relative)) {
        if (role == FolderRole::DriveC) m_drive_c.emplace("GALLIX_DRIVE_C", m_folder.string());
        if (role == FolderRole::CurrentDirectory) m_current.emplace(m_folder);
    }

private:
    std::filesystem::path m_relative;
    // Declared after the folder, so that they give back what they changed before it is removed.
    std::optional<ScopedEnvironment> m_drive_c;
    std::optional<ScopedCurrentDirectory> m_current;
};

}  // namespace surface::testing
