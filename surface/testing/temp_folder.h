// Test folders: a fresh folder per test, a drive or current directory pointed at it, word files as bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace surface::testing {

// A fresh folder of its own under the system's temporary folder, removed with all it holds.
class TempFolder {
public:
    explicit TempFolder(std::string_view name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes the bytes to a file below the folder, making the folders on its way.
    void write(const std::filesystem::path& relative, std::string_view bytes) const;
    std::string read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path m_path;
};

// Sets an environment variable while it lives and then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    void set(const std::string& value) const;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// Makes a folder the current directory while it lives.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::filesystem::path& folder);
    ~ScopedCurrentDirectory();
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

private:
    std::filesystem::path m_previous;
};

// The bytes of a file the tests are given, such as a sample word file; "" when it cannot be read.
std::string file_bytes(const std::filesystem::path& file);

// The lines in Windows-1253, each ended by CR LF; a character the code page cannot hold is a
// fault of the test and throws std::invalid_argument.
std::string windows1253_lines(const std::vector<std::string>& lines);
// One line in Windows-1253, without a line end.
std::string windows1253_line(const std::string& line);

}  // namespace surface::testing
