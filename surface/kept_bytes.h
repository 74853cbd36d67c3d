// The bytes a count of a file read last time, held so that the next count of the same file can tell, read by read, what it need not judge again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace surface {

class KeptBytes {
public:
    // Whether the `n` bytes read at `offset` are the ones kept there. A read that reached the file's
    // end (`at_end`) must also end where the kept bytes end: a file cut short is not the same.
    bool same(std::uint64_t offset, const char* bytes, std::size_t n, bool at_end) const {
        const std::uint64_t upto = offset + n;
        if (at_end ? m_bytes.size() != upto : m_bytes.size() < upto) return false;
        return n == 0 || std::memcmp(bytes, m_bytes.data() + offset, n) == 0;
    }

    // Keeps these bytes as the file's from `offset` on, in place of what was kept there.
    void keep(std::uint64_t offset, const char* bytes, std::size_t n) {
        m_bytes.resize(static_cast<std::size_t>(offset));
        if (n > 0) m_bytes.append(bytes, n);
    }

    // Puts these bytes in place of those kept at `offset` (at most the size kept), keeping the ones
    // after them; a read that brought nothing, the file's end, ends the kept bytes there.
    void put(std::uint64_t offset, const char* bytes, std::size_t n) {
        const auto at = static_cast<std::size_t>(offset);
        if (n == 0) {
            m_bytes.resize(at);
            return;
        }
        const std::size_t inside = std::min(n, m_bytes.size() - at);
        std::memcpy(m_bytes.data() + at, bytes, inside);
        m_bytes.append(bytes + inside, n - inside);
    }

    const char* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }
    void reserve(std::uint64_t n) { m_bytes.reserve(static_cast<std::size_t>(n)); }
    void release() { std::string().swap(m_bytes); }

private:
    std::string m_bytes;
};

}  // namespace surface
