// Maps drive-letter paths onto per-drive folders under the user's data folder.
#include "surface/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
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

std::filesystem::path home_folder() {
    const std::string home = environment("HOME");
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

std::filesystem::path data_home() {
    const std::filesystem::path xdg = environment("XDG_DATA_HOME");
    // Relative values are to be ignored, by the base-directory convention.
    if (!xdg.empty() && xdg.is_absolute()) {
        return xdg;
    }
    return home_folder() / ".local" / "share";
}

bool is_drive_path(std::string_view p) {
    return p.size() >= 2 && is_ascii_letter(p[0]) && p[1] == ':';
}

std::string with_slashes(std::string_view p) {
    std::string out(p);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

}  // namespace

std::filesystem::path drive_folder(char letter) {
    if (!is_ascii_letter(letter)) {
        throw std::invalid_argument(std::string("not a drive letter: ") + letter);
    }
    const char upper = static_cast<char>(letter & ~0x20);
    const char lower = static_cast<char>(letter | 0x20);
    const std::string own = environment((std::string("GALLIX_DRIVE_") + upper).c_str());
    if (!own.empty()) {
        return own;
    }
    return data_home() / "gallix" / (std::string("drive_") + lower);
}

std::filesystem::path resolve(std::string_view game_path) {
    if (!is_drive_path(game_path)) {
        return with_slashes(game_path);
    }
    // "C:Words.dat" (no slash after the colon) is taken from the drive's root as well:
    // the games never change a drive's current folder.
    const std::string rest = with_slashes(game_path.substr(2));
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin <= rest.size()) {
        std::size_t end = rest.find('/', begin);
        if (end == std::string::npos) end = rest.size();
        const std::string name = rest.substr(begin, end - begin);
        if (name == "..") {
            if (!names.empty()) names.pop_back();  // at the root, ".." stays at the root
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        begin = end + 1;
    }
    std::filesystem::path out = drive_folder(game_path[0]);
    for (const auto& name : names) {
        out /= name;
    }
    return out;
}

std::filesystem::path program_folder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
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
