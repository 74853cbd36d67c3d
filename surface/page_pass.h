// The bit-mask pass over code-page lines that every instruction set shares: a rule worked out for it, and the settling of 64-byte blocks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "surface/line_scan.h"
#include "surface/page_lines.h"

namespace surface::page_pass {

// Each read takes this much (and 64 bytes more, so that the last block of it knows whether the
// byte after it ends a line): small enough to stay in the processor's own cache between the
// kernel's copy and the pass.
constexpr std::size_t read_size = 64 * 1024;
// A stretch is the part of the file read again to find one line; read_size holds whole ones.
constexpr std::size_t stretch_blocks = 64;
constexpr std::size_t stretch_size = 64 * stretch_blocks;
static_assert(read_size % stretch_size == 0);
constexpr std::size_t max_ranges = 8;
// A line between two line ends in the same or neighbouring blocks has at most 126 bytes; a rule
// that allows this many lets the pass look at lengths only around blocks without a line end.
constexpr std::uint64_t lazy_lengths_from = 128;

struct ByteRange {
    int low;
    int high;
};

// A byte set as two 16-entry tables: x is in the set when low[x & 15] & high[x >> 4] is not zero.
// Each distinct row of the set (the low nibbles it holds for one high nibble) takes one bit, so
// sets of at most eight distinct rows fit. The inner set's tables keep bit 7 for CR and LF, and
// may give their lowest bits to a superset of the bytes not allowed first or last.
struct NibbleTables {
    std::array<std::uint8_t, 16> low{};
    std::array<std::uint8_t, 16> high{};
};

// What each byte is, for the AVX-512 look-up of all 256 at once.
constexpr std::uint8_t class_other = 0x80;    // not allowed between the first and the last byte
constexpr std::uint8_t class_end = 0x40;      // CR or LF
constexpr std::uint8_t class_bad_end = 0x20;  // not allowed first or last

// What the pass needs of a rule, worked out once.
struct Prepared {
    bool usable = false;
    BulkPath path = BulkPath::Plain;  // Avx512, Avx2 or Plain
    bool lazy_lengths = false;
    bool simple_ascii = false;  // every ASCII byte but CR and LF is never inside a line and always allowed at an end
    std::array<bool, 256> end{};
    std::uint64_t longest = UINT64_MAX;
    std::uint64_t all_suspect = 0;  // all ones when some ASCII byte other than a line end may not stand first or last
    std::uint64_t no_single = 0;    // all ones when a line of one byte does not fit
    std::uint64_t no_pair = 0;      // all ones when a line of two bytes does not fit
    std::array<ByteRange, max_ranges> ranges{};
    std::size_t range_count = 0;
    NibbleTables nibbles;
    std::uint8_t inner_bits = 0x7F;  // the bits of the inner set's rows in the tables' entries
    bool bad_bits_fit = false;       // the tables' lowest bits tell a superset of the bad ends
    std::uint8_t bad_bits = 0;
    alignas(64) std::array<std::uint8_t, 256> classes{};
    alignas(64) std::array<std::uint8_t, 128> simple_upper{};
};

// The rule of the latest scan, worked out again only when another comes.
const Prepared& prepared(const PageRule& rule);

// Bit i of each mask tells what byte i of a block of 64 is. Left unset unless asked for (Masks{}):
// the arrays of them are filled by the classification, and zeroing them first on every pass cost
// as much as classifying five blocks.
struct Masks {
    std::uint64_t end;    // CR or LF
    std::uint64_t other;  // not allowed between the first and the last byte (line ends included)
    std::uint64_t high;   // 0x80 and above
};

// One block with the line ends of the block after it known: the fitting lines that end in it, as
// the bits of their line ends. Each line's first byte, added to the clean bytes, carries through
// them and lands on the line's end when nothing spoils the line, else on the first byte that
// does. Branch-free but for the rare first or last byte that needs a look in the rule's table.
[[gnu::always_inline]] inline std::uint64_t settle(const Masks& m, std::uint64_t next_end, const char* bytes,
                                                   const Prepared& r, PageLines::Flow& f) {
    const std::uint64_t end = m.end;
    const std::uint64_t first = ~end & ((end << 1) | f.end_top);
    const std::uint64_t last = ~end & ((end >> 1) | (next_end << 63));
    const std::uint64_t ends = first | last;
    // An inner byte outside the inner set, a line of one or two bytes, an end byte outside the end set.
    std::uint64_t spoilt = m.other & ~ends;
    spoilt |= first & last & r.no_single;
    spoilt |= last & ((first << 1) | f.first_top) & r.no_pair;
    for (std::uint64_t odd = ends & m.other & (m.high | r.all_suspect); odd != 0; odd &= odd - 1) {
        const int i = __builtin_ctzll(odd);
        spoilt |= std::uint64_t{!r.end[static_cast<unsigned char>(bytes[i])]} << i;
    }
    const std::uint64_t clean = ~end & ~spoilt;
    std::uint64_t sum = 0;
    const bool c1 = __builtin_add_overflow(clean, first, &sum);
    const bool c2 = __builtin_add_overflow(sum, f.carry, &sum);
    f.end_top = end >> 63;
    f.first_top = first >> 63;
    f.carry = c1 | c2;
    // A line end is never clean, so a bit of the sum there is a carry that landed.
    return sum & end;
}

// Whether x holds a run of at least n (1..64) set bits.
inline bool has_run(std::uint64_t x, std::uint64_t n) {
    // Bit i stays set while bits i..i+width-1 all are, for widths that double up to n.
    std::uint64_t width = 1;
    for (; 2 * width <= n; width *= 2) x &= x >> width;
    return (x & (x >> (n - width))) != 0;
}

// The line that ends first in a block of these line ends, or runs on through all of it, must not be
// too long; `gap` is what it held before the block. A rule that allows fewer bytes than a block
// holds is also held against the lines that start and end inside it.
[[gnu::always_inline]] inline void measure(std::uint64_t end, std::uint64_t longest, std::uint64_t& gap,
                                           std::uint64_t& too_long) {
    const std::uint64_t before_first_end = end != 0 ? static_cast<std::uint64_t>(__builtin_ctzll(end)) : 64;
    const std::uint64_t after_last_end = end != 0 ? static_cast<std::uint64_t>(__builtin_clzll(end)) : 64;
    too_long |= gap + before_first_end > longest;
    if (longest < 64) [[unlikely]] too_long |= has_run(~end, longest + 1);
    gap = (end != 0 ? 0 : gap) + after_last_end;
}

// Line lengths, for a rule that allows lines of lazy_lengths_from bytes: only the line that runs
// through a block without a line end, and the first line after it, are measured. Between them,
// the gap is what follows the last line end of the block before.
struct LazyLengths {
    std::uint64_t gap;
    bool gap_from_last = false;

    [[gnu::always_inline]] void block(std::uint64_t end, std::uint64_t end_before, std::uint64_t longest,
                                      std::uint64_t& too_long) {
        if (end == 0) [[unlikely]] {
            if (gap_from_last) gap = static_cast<std::uint64_t>(__builtin_clzll(end_before));
            gap += 64;
            too_long |= gap > longest;
            gap_from_last = false;
        } else if (!gap_from_last) [[unlikely]] {
            too_long |= gap + static_cast<std::uint64_t>(__builtin_ctzll(end)) > longest;
            gap_from_last = true;
        }
    }
    std::uint64_t now(std::uint64_t end_before) const {
        return gap_from_last ? static_cast<std::uint64_t>(__builtin_clzll(end_before)) : gap;
    }
};

// The pass over one stretch of `blocks` blocks whose masks (and the next block's) are known.
template <bool Popcount, bool Lazy>
[[gnu::always_inline]] inline std::size_t settle_stretch(const Masks* masks, std::size_t blocks, const char* p,
                                                         const Prepared& r, PageLines::Flow& f, LazyLengths& lazy,
                                                         std::uint64_t& end_before, std::uint64_t& too_long) {
    std::size_t count = 0;
    const std::uint64_t longest = r.longest;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::uint64_t landed = settle(masks[b], masks[b + 1].end & 1, p + 64 * b, r, f);
        count += static_cast<std::size_t>(Popcount ? __builtin_popcountll(landed) : count_bits(landed));
        if constexpr (Lazy) lazy.block(masks[b].end, end_before, longest, too_long);
        else measure(masks[b].end, longest, lazy.gap, too_long);
        end_before = masks[b].end;
    }
    return count;
}

// The pass over `blocks` blocks at p (whose next 64 bytes must be readable too), stretch by
// stretch, each classified first and then settled; notes the count and flow at each stretch.
template <bool Popcount, typename Classify>
[[gnu::always_inline]] inline std::size_t pass_stretches(const char* p, std::size_t blocks, const Prepared& r,
                                                         PageLines::Flow& flow, std::uint64_t& too_long,
                                                         std::size_t count, PageLines::Stretch* marks, Classify classify) {
    Masks masks[stretch_blocks + 1];
    PageLines::Flow f = flow;
    LazyLengths lazy{f.gap};
    std::uint64_t end_before = 0;
    std::uint64_t spoilt_length = too_long;
    for (std::size_t b = 0; b < blocks; b += stretch_blocks) {
        const std::size_t n = std::min(stretch_blocks, blocks - b);
        f.gap = lazy.now(end_before);
        *marks++ = {count, f};
        classify(p + 64 * b, n + 1, masks);
        if (r.lazy_lengths) count += settle_stretch<Popcount, true>(masks, n, p + 64 * b, r, f, lazy, end_before, spoilt_length);
        else count += settle_stretch<Popcount, false>(masks, n, p + 64 * b, r, f, lazy, end_before, spoilt_length);
    }
    f.gap = lazy.now(end_before);
    flow = f;
    too_long = spoilt_length;
    return count;
}

// The pass over `blocks` blocks at p (whose next 64 bytes must be readable too) with the best
// code the rule and the processor allow: the fitting lines that end in them, added to `count`.
// Notes the count and flow at the start of each stretch in `marks`.
std::size_t pass(const char* p, std::size_t blocks, const Prepared& r, PageLines::Flow& flow,
                        std::uint64_t& too_long, std::size_t count, PageLines::Stretch* marks);

// The masks of `blocks` blocks, for finding a line again.
void masks_of(const char* p, std::size_t blocks, const Prepared& r, Masks* out);

// The masks from comparisons with the rule's ranges: any processor, any set of a few ranges.
Masks masks_plain(const char* p, const Prepared& r);

#if defined(__x86_64__)
#define SURFACE_AVX2_TARGET gnu::target("avx2,bmi,bmi2,popcnt,lzcnt")
#define SURFACE_AVX512_TARGET \
    gnu::target("avx512f,avx512bw,avx512dq,avx512vl,avx512vbmi,avx512vpopcntdq,avx2,bmi,bmi2,popcnt,lzcnt")

// The pass with 32-byte table look-ups, four blocks at once where the rule allows.
[[SURFACE_AVX2_TARGET]] std::size_t pass_avx2(const char* p, std::size_t blocks, const Prepared& r, PageLines::Flow& flow,
                        std::uint64_t& too_long, std::size_t count, PageLines::Stretch* marks);
[[SURFACE_AVX2_TARGET]] void masks_avx2(const char* p, std::size_t blocks, const Prepared& r, Masks* out);

// The pass with 64-byte look-ups, eight blocks at once.
[[SURFACE_AVX512_TARGET]] std::size_t pass_avx512(const char* p, std::size_t blocks, const Prepared& r, PageLines::Flow& flow,
                        std::uint64_t& too_long, std::size_t count, PageLines::Stretch* marks);
[[SURFACE_AVX512_TARGET]] void masks_avx512(const char* p, std::size_t blocks, const Prepared& r, Masks* out);
#endif

}  // namespace surface::page_pass
