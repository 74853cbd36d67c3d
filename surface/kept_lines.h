// The lines a game's rule keeps, counted in one pass with only a line asked for read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "surface/line_scan.h"

namespace surface {

// Whether a line's bytes hold anything but ASCII, which both encodings read alike.
bool has_non_ascii(std::string_view raw);

// A rule keep(raw, encoding) says whether a line, read in that encoding, counts. While the
// file could still turn out to be either encoding, lines are counted both ways, so one pass
// gives the count the settled encoding calls for.
class KeptLines {
public:
    template <typename Keep>
    static Result<KeptLines> scan(std::string_view game_path, Keep keep);

    std::size_t lines() const { return m_lines; }
    std::size_t size() const { return m_tally[which()].count; }
    Encoding encoding() const { return m_encoding; }

    // The bytes of kept line `k` (0-based, below size()), without its line end.
    template <typename Keep>
    Result<std::string> raw(std::size_t k, Keep keep);

private:
    // A mark every this many kept lines tells where to start reading again for one of them.
    static constexpr std::size_t mark_every = 256;  // a power of two


    struct Tally {
        std::size_t count = 0;
        std::vector<std::uint64_t> marks;  // offset of kept line i * mark_every
        // Counts the line when `kept`; a branch on `kept` would be mispredicted on mixed files.
        [[gnu::always_inline]] void add(std::uint64_t offset, bool kept = true) {
            if (kept && (count & (mark_every - 1)) == 0) marks.push_back(offset);
            count += kept;
        }
    };

    explicit KeptLines(LineScan scan) : m_scan(std::move(scan)) {}
    std::size_t which() const { return m_encoding == Encoding::Utf8 ? 1 : 0; }

    LineScan m_scan;
    std::size_t m_lines = 0;
    Tally m_tally[2];  // as Windows-1253, as UTF-8
    Encoding m_encoding = Encoding::Windows1253;
};

template <typename Keep>
Result<KeptLines> KeptLines::scan(std::string_view game_path, Keep keep) {
    auto opened = LineScan::open(game_path);
    if (!opened) return opened.error();
    KeptLines kept(std::move(opened.value()));
    Tally& as_page = kept.m_tally[0];
    Tally& as_utf8 = kept.m_tally[1];
    auto scanned = kept.m_scan.lines([&](std::string_view raw, std::uint64_t offset) {
        ++kept.m_lines;
        // Once the file cannot be UTF-8 (or must be, after a byte-order mark) one reading is enough.
        const bool utf8_open = kept.m_scan.utf8_open();
        if (utf8_open && has_non_ascii(raw)) {
            if (keep(raw, Encoding::Windows1253)) as_page.add(offset);
            if (keep(raw, Encoding::Utf8)) as_utf8.add(offset);
            return true;
        }
        if (utf8_open) {
            // An ASCII line reads alike either way, and counts for both.
            const bool counts = keep(raw, Encoding::Windows1253);
            as_page.add(offset, counts);
            as_utf8.add(offset, counts);
            return true;
        }
        // The encoding is settled: a byte-order mark, or bytes that are not UTF-8.
        const bool bom = kept.m_scan.bom();
        (bom ? as_utf8 : as_page).add(offset, keep(raw, bom ? Encoding::Utf8 : Encoding::Windows1253));
        return true;
    });
    if (!scanned) return scanned.error();
    auto encoding = kept.m_scan.encoding();
    if (!encoding) return encoding.error();
    kept.m_encoding = encoding.value();
    return kept;
}

template <typename Keep>
Result<std::string> KeptLines::raw(std::size_t k, Keep keep) {
    const Tally& tally = m_tally[which()];
    std::size_t index = k - k % mark_every;
    std::string found;
    auto scanned = m_scan.lines(
        [&](std::string_view line, std::uint64_t) {
            if (!keep(line, m_encoding)) return true;
            if (index++ < k) return true;
            found.assign(line);
            return false;
        },
        tally.marks[k / mark_every]);
    if (!scanned) return scanned.error();
    if (index <= k) return m_scan.changed_error();
    return found;
}

}  // namespace surface
