// Bringing the stored folder in and writing it back, and the lock and flush the game's file calls take.
#include "surface/web/storage.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "surface/web/browser.h"

namespace surface::web::storage {

namespace {

// Copies one file with the C library's own calls; the standard library's copy goes through its
// streams there, and would bring their locales into every page.
bool copy_stored_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return false;
    std::FILE* out = std::fopen(to.c_str(), "wb");
    bool copied = out != nullptr;
    char buffer[4096];
    for (std::size_t n; copied && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        copied = std::fwrite(buffer, 1, n, out) == n;
    copied = copied && !std::ferror(in);
    if (out && std::fclose(out) != 0) copied = false;
    std::fclose(in);
    return copied;
}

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
        if (!ec && copy_stored_file(it->path(), target)) placed = true;
    }
    return placed;
}

// The browser edge tells how a use of the database went by these numbers; the game's file calls
// fail as they would on a disk that failed the same way.
int errno_of(int outcome) {
    switch (outcome) {
    case 0: return 0;
    case 1: return EWOULDBLOCK;  // another page holds the lock
    case 3: return ENOSPC;       // the browser's storage for the site is full
    case 4: return EACCES;       // the browser refuses to keep files for the site
    default: return EIO;         // the database failed, or is missing
    }
}

}  // namespace

Folders folders_of(std::string_view program) {
    const std::filesystem::path root = std::filesystem::path("/gallix") / std::string(program);
    return {root, root / "drive_c", root / "current", root / "program"};
}

std::optional<WordFile> word_file(const Folders& folders) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(first_visit, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path place = fs::relative(it->path(), first_visit, ec);
        if (!ec) return WordFile{folders.root / place, it->path()};
    }
    return std::nullopt;
}

void open(const Folders& folders) {
    std::error_code ec;
    std::filesystem::create_directories(folders.root, ec);
    gx_storage_open(folders.root.c_str());
    for (const auto& folder : {folders.drive_c, folders.current, folders.program})
        std::filesystem::create_directories(folder, ec);
}

bool load(const Folders& folders) {
    const bool loaded = lock(true) == 0;
    if (!loaded) std::fprintf(stderr, "the stored files could not be read back; this visit keeps its own\n");
    // Nothing of this visit waits on storing the samples: this page has them, and the next page
    // of the game reads them only once they are stored, since the lock is held until then.
    if (place_first_visit_files(folders.root) && loaded) gx_storage_save_later();
    unlock();
    if (const auto file = word_file(folders)) gx_files_offer(file->stored.c_str(), file->sample.c_str());
    return loaded;
}

int lock(bool wait) { return errno_of(gx_storage_lock(wait ? 1 : 0)); }

int save() { return errno_of(gx_storage_save()); }

void unlock() { gx_storage_unlock(); }

}  // namespace surface::web::storage

// The game's file calls take the lock between the game's pages where they take the file's lock
// (the link sends their flock here), and store what they wrote where they flush it. The desktop's
// lock is dropped when the file is closed; here it is held until the page's event is over
// (storage::unlock), so that a reading or an appending is never split, and the stored files are
// brought in once for it.
extern "C" int __wrap_flock(int, int operation) {
    if (operation & LOCK_UN) return 0;
    if (const int err = surface::web::storage::lock((operation & LOCK_NB) == 0)) {
        errno = err;
        return -1;
    }
    return 0;
}

// The flush of the appending of a line: the line is reported added only once the browser's
// database holds it, and a database that refuses it fails the append as a disk would, which then
// takes the line out of the file again.
extern "C" int fdatasync(int) {
    if (const int err = surface::web::storage::save()) {
        errno = err;
        return -1;
    }
    return 0;
}
