// Maps drive-letter paths onto per-drive folders under the user's data folder.
#include "surface/files/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

namespace surface::paths {

namespace {

bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// As path's operator/= joins a relative name: with one separator between.
void append_name(std::string& path, std::string_view name) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

std::string home_folder() {
    std::string home = environment("HOME");
    if (!home.empty()) {
        return home;
    }
    // A session without HOME (some service managers) still has a password entry.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    return "/";
}

std::string data_home() {
    std::string xdg = environment("XDG_DATA_HOME");
    // Relative values are to be ignored, by the base-directory convention.
    if (!xdg.empty() && xdg.front() == '/') {
        return xdg;
    }
    std::string folder = home_folder();
    append_name(folder, ".local");
    append_name(folder, "share");
    return folder;
}

bool is_drive_path(std::string_view p) {
    return p.size() >= 2 && is_ascii_letter(p[0]) && p[1] == ':';
}

std::string with_slashes(std::string_view p) {
    std::string out(p);
    for (std::size_t at = out.find('\\'); at != std::string::npos; at = out.find('\\', at + 1)) out[at] = '/';
    return out;
}

}  // namespace

namespace {

// Appends the drive's folder to `out`.
void append_drive_folder(std::string& out, char letter) {
    if (!is_ascii_letter(letter)) {
        throw std::invalid_argument(std::string("not a drive letter: ") + letter);
    }
    const char upper = static_cast<char>(letter & ~0x20);
    const char lower = static_cast<char>(letter | 0x20);
    char own_name[] = "GALLIX_DRIVE_?";
    own_name[sizeof own_name - 2] = upper;
    if (const char* own = std::getenv(own_name); own && *own) {
        out.append(own);
        return;
    }
    out = data_home();
    append_name(out, "gallix");
    append_name(out, std::string("drive_") + lower);
}

std::string drive_folder_text(char letter) {
    std::string folder;
    append_drive_folder(folder, letter);
    return folder;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::filesystem::path drive_folder(char letter) { return drive_folder_text(letter); }

std::filesystem::path resolve(std::string_view game_path) {
    if (!is_drive_path(game_path)) {
        return with_slashes(game_path);
    }
    // "C:Words.dat" (no slash after the colon) is taken from the drive's root as well:
    // the games never change a drive's current folder.
    std::string out;
    append_drive_folder(out, game_path[0]);
    const std::size_t root = out.size();
    std::size_t begin = 2;
    while (begin <= game_path.size()) {
        std::size_t end = begin;
        while (end < game_path.size() && !is_separator(game_path[end])) ++end;
        const std::string_view name = game_path.substr(begin, end - begin);
        if (name == "..") {
            // Back to where the last name began: its slash, or the root when the root itself
            // ended in one. At the root, ".." stays at the root.
            if (out.size() > root) {
                const std::size_t slash = out.rfind('/');
                out.resize(slash == std::string::npos || slash < root ? root : slash);
            }
        } else if (!name.empty() && name != ".") {
            append_name(out, name);
        }
        begin = end + 1;
    }
    return out;
}

namespace {

std::filesystem::path& given_program_folder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path program_folder() {
    if (const std::filesystem::path& given = given_program_folder(); !given.empty()) return given;
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

void set_program_folder(std::filesystem::path folder) { given_program_folder() = std::move(folder); }

namespace {

void (*first_file)() = nullptr;

}  // namespace

void set_before_first_file(void (*bring_in)()) { first_file = bring_in; }

void before_file() {
    if (const auto bring_in = std::exchange(first_file, nullptr)) bring_in();
}

std::string where(std::string_view game_path) {
    const std::filesystem::path resolved = resolve(game_path);
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(resolved, ec);
    if (!ec) return absolute.string();
    // The current folder can be gone (removed while the program ran); the shell's record of it
    // still says where the player was.
    const std::string shell_folder = environment("PWD");
    if (resolved.is_relative() && !shell_folder.empty()) return (std::filesystem::path(shell_folder) / resolved).string();
    return resolved.string();
}

}  // namespace surface::paths
