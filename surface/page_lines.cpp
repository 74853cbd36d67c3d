// Code-page lines that fit a rule, counted with the bit-mask pass and found again from the stretch that holds them.
#include "surface/page_lines.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "surface/line_scan.h"
#include "surface/mapped_bytes.h"
#include "surface/page_pass.h"
#include "surface/paths.h"
#include "surface/text_file.h"

namespace surface {

using page_pass::Masks;
using page_pass::Prepared;
using page_pass::read_size;
using page_pass::stretch_blocks;
using page_pass::stretch_size;

bool PageRule::fits(std::string_view raw) const {
    const std::size_t n = raw.size();
    if (n < shortest || n > longest) return false;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(raw[i]); };
    // Without early exits: in a file of mixed lines, guessing those branches costs more than the loop.
    unsigned ok = unsigned{end[at(0)]} & unsigned{end[at(n - 1)]};
    for (std::size_t i = 1; i + 1 < n; ++i) ok &= unsigned{inner[at(i)]};
    return ok != 0;
}

namespace {

// Reads until `size` bytes are in or the file (as it was at the open) ends: the bytes read, or -1.
ssize_t fill(const CountedFile& file, char* buffer, std::size_t size, std::uint64_t offset) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = file.read(buffer + got, size - got, offset + got);
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// The blocks to pass over when `got` of the `wanted` bytes came: all but the look-ahead after a
// full read; at the end of the file, every block up to and with the first byte after the last
// one (at most `most`), which is made a line end like the rest of the block and the look-ahead.
std::size_t blocks_of(char* buffer, std::size_t got, std::size_t wanted, std::size_t full_blocks, std::size_t most) {
    if (got == wanted) return full_blocks;
    const std::size_t blocks = std::min(most, (got + 64) / 64);
    std::memset(buffer + got, '\n', 64 * (blocks + 1) - std::min(got, 64 * (blocks + 1)));
    return blocks;
}

}  // namespace

PageLines::PageLines(std::string game_path, ReadableFile file)
    : m_game_path(std::move(game_path)), m_file(file) {}

Result<std::optional<PageLines>> PageLines::scan(std::string_view game_path, const PageRule& rule) {
    // A rule the pass cannot take leaves the file unopened.
    if (!page_pass::prepared(rule).usable) return std::optional<PageLines>{};
    auto opened = open_for_reading(game_path);
    if (!opened) return opened.error();
    return scan(game_path, rule, opened.value());
}

void PageLines::Remembered::forget() {
    m_valid = false;
    m_bytes.release();
    std::vector<Stretch>().swap(m_stretches);
}

Result<std::optional<PageLines>> PageLines::scan(std::string_view game_path, const PageRule& rule, ReadableFile file,
                                                 Remembered* last) {
    PageLines lines{std::string(game_path), file};
    const Prepared& r = page_pass::prepared(rule);
    if (!r.usable) return std::optional<PageLines>{};

    alignas(64) char buffer[read_size + 3 * 64];
    constexpr std::size_t wanted = read_size + 64;
    lines.m_stretches.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(lines.m_file.size() / stretch_size + 2, 1u << 20)));
    Flow flow;
    std::uint64_t too_long = 0;
    std::size_t count = 0;
    enum class Outcome { Counted, NotForBulk, ReadFailed };
    // How the bytes of one read stand against the count before.
    enum class Before { Judge, Same, AllSame };
    // The pass over the whole file; bytes_at(offset, got) gives the `wanted` bytes from `offset`, or
    // as many as there are, in `buffer` when they are fewer (where the end is then marked);
    // compare(offset, bytes, got) tells whether they need judging.
    const auto pass_all = [&](auto&& bytes_at, auto&& compare) {
        for (std::uint64_t offset = 0;; offset += read_size) {
            std::size_t got = 0;
            const char* const bytes = bytes_at(offset, got);
            if (!bytes) return Outcome::ReadFailed;
            if (offset == 0) lines.m_file.keep_if_whole(bytes, got);
            const Before before = compare(offset, bytes, got);
            if (before != Before::Judge) {
                // Bytes the count before judged have passed its checks too.
                lines.m_empty = false;
                if (before == Before::AllSame) return Outcome::Counted;
                continue;
            }
            if (offset == 0) {
                // Only bytes that cannot be UTF-8 settle the file as Windows-1253 this early.
                Utf8Check check;
                check.feed(std::string_view(bytes, std::min(got, read_size)));
                if (!check.failed() || (got >= 3 && std::string_view(bytes, 3) == "\xEF\xBB\xBF")) return Outcome::NotForBulk;
                lines.m_empty = false;
            }
            const std::size_t blocks = blocks_of(buffer, got, wanted, read_size / 64, read_size / 64 + 1);
            const std::size_t marks = lines.m_stretches.size();
            lines.m_stretches.resize(marks + (blocks + stretch_blocks - 1) / stretch_blocks);
            count = page_pass::pass(bytes, blocks, r, flow, too_long, count, lines.m_stretches.data() + marks);
            // A line too long for the bulk count sends the caller to the reading line by line at once.
            if (too_long) return Outcome::NotForBulk;
            if (got < wanted) return Outcome::Counted;
        }
    };
    const auto judge_all = [](std::uint64_t, const char*, std::size_t) { return Before::Judge; };
    Outcome outcome = Outcome::Counted;
    int read_errno = 0;
    // A file large enough to be mapped is not kept: its bytes would cost as much memory again.
    Remembered* const keep = last && lines.m_file.size() < MappedBytes::smallest ? last : nullptr;
    bool same_so_far = keep && keep->m_valid && keep->m_rule == rule;
    if (last && !same_so_far) last->forget();
    if (last) last->m_valid = false;
    if (keep && !same_so_far) keep->m_bytes.reserve(lines.m_file.size());
    if (const auto mapped = MappedBytes::map(lines.m_file.fd(), lines.m_file.size())) {
        const bool whole = mapped->guarded([&](const char* data, std::size_t size) {
            outcome = pass_all([&](std::uint64_t offset, std::size_t& got) {
                const auto left = static_cast<std::size_t>(size - std::min<std::uint64_t>(offset, size));
                got = std::min(left, wanted);
                if (got == wanted) return data + offset;
                std::memcpy(buffer, data + offset, got);
                return static_cast<const char*>(buffer);
            }, judge_all);
        });
        if (!whole) return read_failure(lines.m_game_path, changed_detail);
    } else {
        const auto from_file = [&](std::uint64_t offset, std::size_t& got) -> const char* {
            const ssize_t n = fill(lines.m_file, buffer, wanted, offset);
            if (n < 0) {
                read_errno = errno;
                return nullptr;
            }
            got = static_cast<std::size_t>(n);
            return buffer;
        };
        // The kept bytes are the count before's up to the first read that differs, and this
        // count's from there on.
        const auto against_last = [&](std::uint64_t offset, const char* bytes, std::size_t got) {
            if (!keep) return Before::Judge;
            if (same_so_far) {
                // A read that comes short is the file's end.
                if (keep->m_bytes.same(offset, bytes, got, got < wanted)) {
                    if (got == wanted) return Before::Same;
                    lines.m_stretches = keep->m_stretches;
                    count = keep->m_count;
                    return Before::AllSame;
                }
                // The pass goes on from where the count before stood at this read: every byte
                // before it and the look-ahead after them are the same.
                same_so_far = false;
                const auto mark = static_cast<std::size_t>(offset / stretch_size);
                lines.m_stretches.assign(keep->m_stretches.begin(), keep->m_stretches.begin() + static_cast<std::ptrdiff_t>(mark));
                count = keep->m_stretches[mark].count_before;
                flow = keep->m_stretches[mark].flow;
            }
            keep->m_bytes.keep(offset, bytes, std::min(got, read_size));
            return Before::Judge;
        };
        outcome = pass_all(from_file, against_last);
    }
    if (outcome == Outcome::ReadFailed) {
        if (last) last->forget();
        return read_failure(lines.m_game_path, std::strerror(read_errno));
    }
    if (outcome == Outcome::NotForBulk) {
        if (last) last->forget();
        return std::optional<PageLines>{};
    }
    lines.m_count = count;
    if (keep) {
        keep->m_valid = true;
        keep->m_rule = rule;
        keep->m_stretches = lines.m_stretches;
        keep->m_count = count;
    }
    return std::optional<PageLines>{std::move(lines)};
}

Result<std::string> PageLines::raw(std::size_t k, const PageRule& rule) const {
    const auto changed = [&] { return read_failure(m_game_path, changed_detail); };
    const Prepared& r = page_pass::prepared(rule);
    const auto after = std::upper_bound(m_stretches.begin(), m_stretches.end(), k,
                                        [](std::size_t value, const Stretch& s) { return value < s.count_before; });
    if (k >= m_count || after == m_stretches.begin() || !r.usable) return changed();
    const Stretch& stretch = *(after - 1);
    const auto offset = static_cast<std::uint64_t>(after - 1 - m_stretches.begin()) * stretch_size;

    alignas(64) char buffer[stretch_size + 3 * 64];
    constexpr std::size_t wanted = stretch_size + 64;
    const ssize_t n = fill(m_file, buffer, wanted, offset);
    if (n < 0) return read_failure(m_game_path, std::strerror(errno));
    const std::size_t blocks = blocks_of(buffer, static_cast<std::size_t>(n), wanted, stretch_blocks, stretch_blocks);
    // The masks are made a few blocks ahead of the pass, which stops at the line's block.
    constexpr std::size_t masks_ahead = 8;
    Masks masks[stretch_blocks + 1];
    std::size_t masked = 0;

    // The pass again from the stretch's start, to the block where the line's end lands; the line
    // starts after the line end before it, which may lie before the stretch.
    Flow flow = stretch.flow;
    std::size_t skip = k - stretch.count_before;
    std::int64_t line_start = -static_cast<std::int64_t>(flow.gap);
    for (std::size_t b = 0; b < blocks; ++b) {
        if (b + 1 >= masked) {
            const std::size_t more = std::min(blocks + 1 - masked, masks_ahead);
            page_pass::masks_of(buffer + 64 * masked, more, r, masks + masked);
            masked += more;
        }
        const std::uint64_t end = masks[b].end;
        std::uint64_t landed = page_pass::settle(masks[b], masks[b + 1].end & 1, buffer + 64 * b, r, flow);
        const auto here = static_cast<std::size_t>(count_bits(landed));
        if (skip >= here) {
            skip -= here;
            if (end != 0) line_start = static_cast<std::int64_t>(64 * b + 64 - static_cast<std::size_t>(__builtin_clzll(end)));
            continue;
        }
        for (; skip > 0; --skip) landed &= landed - 1;
        const int at = __builtin_ctzll(landed);
        const std::uint64_t before = end & ((std::uint64_t{1} << at) - 1);
        if (before != 0) line_start = static_cast<std::int64_t>(64 * b + 64 - static_cast<std::size_t>(__builtin_clzll(before)));
        const auto line_end = static_cast<std::int64_t>(64 * b) + at;
        const auto length = static_cast<std::size_t>(line_end - line_start);
        if (length > r.longest) return changed();
        std::string found;
        if (line_start >= 0) {
            found.assign(buffer + line_start, length);
        } else {
            found.resize(length);
            const ssize_t m = fill(m_file, found.data(), length, offset - static_cast<std::uint64_t>(-line_start));
            if (m < 0) return read_failure(m_game_path, std::strerror(errno));
            if (static_cast<std::size_t>(m) != length) return changed();
        }
        // A file that changed since the count may have moved the line; only a fitting one is given.
        if (!rule.fits(found)) return changed();
        return found;
    }
    return changed();
}

}  // namespace surface

