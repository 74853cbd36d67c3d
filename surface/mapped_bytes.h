// A large file's bytes mapped into memory for one pass over them, safe against the file being cut short meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace surface {

// Counting a large word file straight from the system's cache of it costs less than copying it
// into a buffer first. Another program may cut the file short while the pass runs (the shared
// lock binds only programs that take one); the pages past the new end then fault, and the pass
// ends with `false` instead of the fault ending the process.
class MappedBytes {
public:
    // Files smaller than this are read: setting up and faulting in the pages of a mapping costs
    // more than copying the bytes until files reach about a megabyte.
    static constexpr std::uint64_t smallest = 1024 * 1024;

    // The first `size` bytes of the open file, or nothing when the file is smaller than
    // `smallest` or cannot be mapped (it is then read as usual).
    static std::optional<MappedBytes> map(int fd, std::uint64_t size);

    MappedBytes(MappedBytes&& other) noexcept;
    MappedBytes& operator=(MappedBytes&&) = delete;
    MappedBytes(const MappedBytes&) = delete;
    MappedBytes& operator=(const MappedBytes&) = delete;
    ~MappedBytes();

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

    // Runs pass(data(), size()); false when the file was cut short under it. The pass must
    // hold nothing that needs cleaning up in its own frame (an object with a destructor), as a
    // fault leaves it without unwinding; what it changes outside stays as far as it got.
    template <typename Pass>
    bool guarded(Pass&& pass) const {
        return run_guarded(
            [](void* context, const char* bytes, std::size_t n) { (*static_cast<Pass*>(context))(bytes, n); }, &pass);
    }

private:
    MappedBytes(const char* data, std::size_t size) : m_data(data), m_size(size) {}
    bool run_guarded(void (*pass)(void*, const char*, std::size_t), void* context) const;

    const char* m_data;
    std::size_t m_size;
};

}  // namespace surface
