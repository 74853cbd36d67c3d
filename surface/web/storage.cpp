// Sync-in and sync-out of the stored folder, and the flush that the appending of a line waits on.
#include "surface/web/storage.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "surface/web/browser.h"

namespace surface::web::storage {

namespace {

// Copies every first-visit file that root lacks; true when it copied any.
bool place_first_visit_files(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(first_visit, ec)) return false;
    bool placed = false;
    for (auto it = fs::recursive_directory_iterator(first_visit, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path target = root / fs::relative(it->path(), first_visit, ec);
        if (ec || fs::exists(target, ec)) continue;
        fs::create_directories(target.parent_path(), ec);
        if (!ec && fs::copy_file(it->path(), target, ec)) placed = true;
    }
    return placed;
}

}  // namespace

Folders folders_of(std::string_view program) {
    const std::filesystem::path root = std::filesystem::path("/gallix") / std::string(program);
    return {root, root / "drive_c", root / "current", root / "program"};
}

void open(const Folders& folders) {
    std::error_code ec;
    std::filesystem::create_directories(folders.root, ec);
    gx_storage_open(folders.root.c_str());
}

bool load(const Folders& folders) {
    const bool loaded = gx_storage_loaded() == 0;
    if (!loaded) std::fprintf(stderr, "the stored files could not be read back; this visit keeps its own\n");
    std::error_code ec;
    for (const auto& folder : {folders.drive_c, folders.current, folders.program})
        std::filesystem::create_directories(folder, ec);
    if (place_first_visit_files(folders.root) && loaded) save();
    return loaded;
}

bool save() { return gx_storage_save() == 0; }

}  // namespace surface::web::storage

// The flush of the appending of a line: the line is reported added only once the browser's
// database holds it, and a database that refuses it fails the append as a disk would.
extern "C" int fdatasync(int) {
    if (surface::web::storage::save()) return 0;
    errno = EIO;
    return -1;
}
