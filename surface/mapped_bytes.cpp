// Mapping a large file for one pass, with the fault of a file cut short under the pass turned into a failed pass.
#include "surface/mapped_bytes.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>

#include <cstdint>
#include <mutex>

namespace surface {

namespace {

struct Guard {
    const char* begin;
    const char* end;
    sigjmp_buf jump;
};

// The pass this thread runs over a mapping now, if any.
thread_local Guard* active_guard = nullptr;

struct sigaction previous_action {};

void on_bus_error(int signal, siginfo_t* info, void* context) {
    const Guard* guard = active_guard;
    const auto* at = static_cast<const char*>(info->si_addr);
    if (guard && at >= guard->begin && at < guard->end) siglongjmp(const_cast<Guard*>(guard)->jump, 1);
    // Not a fault of ours: what would have happened without this handler happens.
    if ((previous_action.sa_flags & SA_SIGINFO) && previous_action.sa_sigaction) {
        previous_action.sa_sigaction(signal, info, context);
        return;
    }
    if (!(previous_action.sa_flags & SA_SIGINFO) && previous_action.sa_handler != SIG_DFL &&
        previous_action.sa_handler != SIG_IGN) {
        previous_action.sa_handler(signal);
        return;
    }
    // The default action, which a fault cannot be ignored past: the access is made again on
    // return and ends the process as the fault always did.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGBUS, &fallback, nullptr);
}

void install_handler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = on_bus_error;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previous_action);
    });
}

}  // namespace

std::optional<MappedBytes> MappedBytes::map(int fd, std::uint64_t size) {
    if (size < smallest || size > SIZE_MAX / 2) return std::nullopt;
    void* data = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) return std::nullopt;
    return MappedBytes(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

MappedBytes::MappedBytes(MappedBytes&& other) noexcept : m_data(other.m_data), m_size(other.m_size) {
    other.m_data = nullptr;
    other.m_size = 0;
}

MappedBytes::~MappedBytes() {
    if (m_data) ::munmap(const_cast<char*>(m_data), m_size);
}

bool MappedBytes::run_guarded(void (*pass)(void*, const char*, std::size_t), void* context) const {
    install_handler();
    Guard guard{m_data, m_data + m_size, {}};
    Guard* const outer = active_guard;
    if (sigsetjmp(guard.jump, 1) != 0) {
        active_guard = outer;
        return false;
    }
    active_guard = &guard;
    pass(context, m_data, m_size);
    active_guard = outer;
    return true;
}

}  // namespace surface
