// The first lines of a file, and the test for lines whose reading depends on the file's encoding.
#include "surface/kept_lines.h"

#include <algorithm>
#include <cstring>

#include "surface/code_page.h"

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

std::vector<std::string> FirstLines::strings() const {
    std::vector<std::string> all;
    all.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) all.emplace_back((*this)[i]);
    return all;
}

Result<FirstLines> read_first_lines(std::string_view game_path, std::size_t count) {
    auto opened = LineScan::open(game_path);
    if (!opened) return opened.error();
    LineScan& scan = opened.value();
    // A hundred lines of names or words are a few kilobytes, however long the file.
    scan.start_small(4096);
    FirstLines first;
    std::string& text = first.m_text;
    auto& spans = first.m_spans;
    // A line of a word file is a word or a name, seldom more than a dozen bytes.
    const std::size_t expected_lines = std::min<std::size_t>(count, 256);
    spans.reserve(expected_lines);
    text.reserve(expected_lines * 16);
    std::size_t first_non_ascii = SIZE_MAX;
    if (count > 0) {
        auto scanned = scan.lines([&](std::string_view raw, std::uint64_t) {
            if (first_non_ascii == SIZE_MAX && has_non_ascii(raw)) first_non_ascii = spans.size();
            spans.push_back({text.size(), raw.size()});
            text.append(raw);
            return spans.size() < count;
        });
        if (!scanned) return scanned.error();
    }
    // ASCII reads alike in either encoding, so only other letters need the rest of the file.
    if (first_non_ascii == SIZE_MAX) return first;
    auto encoding = scan.encoding();
    if (!encoding) return encoding.error();
    for (std::size_t i = first_non_ascii; i < spans.size(); ++i) {
        FirstLines::Span& span = spans[i];
        const auto raw = [&] { return std::string_view(text).substr(span.begin, span.size); };
        if (!has_non_ascii(raw())) continue;
        if (encoding.value() == Encoding::Windows1253) {
            const std::size_t at = text.size();
            text.resize(at + cp1253::decoded_room(span.size));
            const char* end = cp1253::decode_into(text.data() + at, raw());
            text.resize(static_cast<std::size_t>(end - text.data()));
            span = {at, text.size() - at};
        } else if (!utf8::is_valid(raw())) {
            // Only a file with a byte-order mark holds ill-formed UTF-8; valid UTF-8 is its own reading.
            const std::string decoded = decode_line(raw(), Encoding::Utf8);
            span = {text.size(), decoded.size()};
            text += decoded;
        }
    }
    return first;
}

}  // namespace surface
