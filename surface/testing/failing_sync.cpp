// A test program's own fdatasync, which the system's then stands behind: it can be made to fail.
#include "surface/testing/failing_sync.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> failure{0};
std::atomic<int> asked{0};

}  // namespace

// Linked into the test program, this definition is the one the layer's calls reach, so the code
// under test runs unchanged; when told nothing it asks the kernel as the C library would.
extern "C" int fdatasync(int fd) {
    ++asked;
    if (const int error = failure.load()) {
        errno = error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

namespace surface::testing {

void fail_data_syncs(int error) { failure = error; }

int data_syncs_asked() { return asked; }

}  // namespace surface::testing
