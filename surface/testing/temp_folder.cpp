// Test folders, environment and current directory that tidy up after themselves.
#include "surface/testing/temp_folder.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

#include "surface/text/code_page.h"

namespace surface::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view name) {
    // The process id and this running count keep folders apart, within one test program and
    // between programs running at once: the third folder made as "words" by process 812 is
    // words_812_2.
    static std::atomic<int> made{0};
    m_path = fs::temp_directory_path() /
             (std::string(name) + "_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
    // Process ids come round again, so a run that died early may have left a folder of this very
    // name; its files must not show up in a new test.
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

TempFolder::~TempFolder() {
    // Errors go into a code instead of being thrown, since an exception leaving a destructor would
    // end the whole test program.
    std::error_code ignored;
    // A test may have locked a folder away; give it back before removing it.
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_path, ignored);
}

void TempFolder::write(const fs::path& relative, std::string_view bytes) const {
    const fs::path file = m_path / relative;
    fs::create_directories(file.parent_path());
    // Binary mode keeps CR LF and bytes above 0x7F as given, and an older, longer file leaves no
    // tail behind.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::read(const fs::path& relative) const { return file_bytes(m_path / relative); }

std::string file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A stream that failed to open equals the end iterator at once, which gives the empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value) : m_name(std::move(name)) {
    // The value is copied before set() runs, because setenv may invalidate the pointer getenv
    // returned. Null leaves m_previous empty, so a variable that was unset is later removed, while
    // one that was set to "" gets "" back.
    if (const char* previous = std::getenv(m_name.c_str())) m_previous = previous;
    set(value);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (m_previous)
        ::setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

void ScopedEnvironment::set(const std::string& value) const { ::setenv(m_name.c_str(), value.c_str(), 1); }

// The old directory is recorded before the change; if the change throws, no destructor runs and
// none is needed.
ScopedCurrentDirectory::ScopedCurrentDirectory(const fs::path& folder) : m_previous(fs::current_path()) {
    fs::current_path(folder);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
}

std::string windows1253_lines(const std::vector<std::string>& lines) {
    std::string bytes;
    // The last line gets its ending too: {"A", "B"} becomes "A\r\nB\r\n", and no lines give no
    // bytes.
    for (const std::string& line : lines) bytes += windows1253_line(line) + "\r\n";
    return bytes;
}

std::string windows1253_line(const std::string& line) {
    const auto encoded = cp1253::encode_text(line);
    if (!encoded) throw std::invalid_argument("not in Windows-1253: " + line);
    return *encoded;
}

}  // namespace surface::testing
