// The first lines of a file, and the test for lines whose reading depends on the file's encoding.
#include "surface/kept_lines.h"

namespace surface {

bool has_non_ascii(std::string_view raw) {
    const char* p = raw.data();
    const char* const end = p + raw.size();
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) != 0) return true;
#endif
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return true;
    return false;
}

Result<std::vector<std::string>> read_first_lines(std::string_view game_path, std::size_t count) {
    auto opened = LineScan::open(game_path);
    if (!opened) return opened.error();
    LineScan& scan = opened.value();
    // A hundred lines of names or words are a few kilobytes, however long the file.
    scan.start_small(4096);
    std::vector<std::string> lines;
    bool non_ascii = false;
    if (count > 0) {
        auto scanned = scan.lines([&](std::string_view raw, std::uint64_t) {
            lines.emplace_back(raw);
            non_ascii = non_ascii || has_non_ascii(raw);
            return lines.size() < count;
        });
        if (!scanned) return scanned.error();
    }
    // ASCII reads alike in either encoding, so only other letters need the rest of the file.
    if (!non_ascii) return lines;
    auto encoding = scan.encoding();
    if (!encoding) return encoding.error();
    for (std::string& line : lines) line = decode_line(line, encoding.value());
    return lines;
}

}  // namespace surface
