// Checks run in a forked child, so that they can drop root, limit file sizes or hang without harm.
#pragma once

#include <chrono>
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

}  // namespace surface::testing
