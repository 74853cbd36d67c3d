// The test for lines whose reading depends on the file's encoding.
#include "surface/kept_lines.h"

#include <cstring>

namespace surface {

namespace {

template <typename Word>
Word load(const char* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

}  // namespace

bool has_non_ascii(std::string_view raw) {
    const char* p = raw.data();
    std::size_t n = raw.size();
#if defined(__SSE2__)
    for (; n >= 16; p += 16, n -= 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) != 0) return true;
#else
    for (; n >= 16; p += 8, n -= 8)
        if ((load<std::uint64_t>(p) & 0x8080808080808080u) != 0) return true;
#endif
    // What is left, mostly a whole line of a word file, in two loads that may overlap.
    if (n >= 8) return ((load<std::uint64_t>(p) | load<std::uint64_t>(p + n - 8)) & 0x8080808080808080u) != 0;
    if (n >= 4) return ((load<std::uint32_t>(p) | load<std::uint32_t>(p + n - 4)) & 0x80808080u) != 0;
    unsigned bits = 0;
    for (std::size_t i = 0; i < n; ++i) bits |= static_cast<unsigned char>(p[i]);
    return (bits & 0x80) != 0;
}

}  // namespace surface
