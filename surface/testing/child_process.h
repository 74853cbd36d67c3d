// Checks run in a forked child, so that they can drop root, limit file sizes or hang without harm.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace surface::testing {

// Runs `body` in a child process and gives its exit code; -1 when it had to be killed for
// taking too long, -2 when a signal ended it.
int run_in_child(const std::function<int()>& body, std::chrono::milliseconds limit = std::chrono::seconds(10));

// In a child: gives up root for an ordinary user, so that file permissions bind. False when the
// process could not change user.
bool become_ordinary_user();

// In a child: no file may grow past `bytes`, as on a full disk.
bool limit_file_size(unsigned long bytes);

// In a child: an empty in-memory disk of `bytes` over `folder`, seen by this process alone, so
// that a test can fill a disk to the last byte. False when the system allows no private mount.
bool mount_small_disk(const std::filesystem::path& folder, unsigned long bytes);

// Writes `file` until the disk holds no more; false unless the disk ended up full.
bool fill_disk(const std::filesystem::path& file);

}  // namespace surface::testing
