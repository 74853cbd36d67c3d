// The bit-mask pass over code-page lines: runs between line ends, and the first byte that spoils each one.
#include "surface/page_lines.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "surface/line_scan.h"
#include "surface/paths.h"
#include "surface/text_file.h"

#if defined(__x86_64__)
// GCC 12 warns about the deliberately undefined vectors inside its own AVX-512 functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace surface {

bool PageRule::fits(std::string_view raw) const {
    const std::size_t n = raw.size();
    if (n < shortest || n > longest) return false;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(raw[i]); };
    // Without early exits: in a file of mixed lines, guessing those branches costs more than the loop.
    bool ok = end[at(0)] & end[at(n - 1)];
    for (std::size_t i = 1; i + 1 < n; ++i) ok &= inner[at(i)];
    return ok;
}

namespace {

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
// sets of at most eight distinct rows fit. The inner set's tables keep bit 7 for CR and LF.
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
    PageLinesPath path = PageLinesPath::Plain;  // Avx512, Avx2 or Plain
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
    bool bad_nibbles_fit = false;
    NibbleTables bad_nibbles;  // the bytes not allowed first or last (line ends left out)
    alignas(64) std::array<std::uint8_t, 256> classes{};
    alignas(64) std::array<std::uint8_t, 128> simple_upper{};
};

bool has_avx2() {
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                            __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
                            __builtin_cpu_supports("lzcnt");
    return has;
#else
    return false;
#endif
}

bool has_avx512() {
#if defined(__x86_64__)
    static const bool has = has_avx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
                            __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vpopcntdq");
    return has;
#else
    return false;
#endif
}

PageLinesPath g_forced_path = PageLinesPath::Best;

// The tables of a byte set of at most `most` distinct rows, in bits 0 up; false when it has more.
bool nibble_tables(const std::array<bool, 256>& set, std::size_t most, NibbleTables& tables) {
    tables = NibbleTables{};
    std::array<std::uint16_t, 8> rows{};
    std::size_t row_count = 0;
    for (int h = 0; h < 16; ++h) {
        std::uint16_t row = 0;
        for (int l = 0; l < 16; ++l)
            if (set[static_cast<std::size_t>(h * 16 + l)]) row |= static_cast<std::uint16_t>(1u << l);
        if (row == 0) continue;
        const auto found = static_cast<std::size_t>(std::find(rows.begin(), rows.begin() + row_count, row) - rows.begin());
        if (found == row_count) {
            if (row_count == most) return false;
            rows[row_count++] = row;
        }
        const auto bit = static_cast<std::uint8_t>(1u << found);
        tables.high[static_cast<std::size_t>(h)] = bit;
        for (int l = 0; l < 16; ++l)
            if (row & (1u << l)) tables.low[static_cast<std::size_t>(l)] |= bit;
    }
    return true;
}

void prepare(const PageRule& rule, Prepared& made) {
    made = Prepared{};
    made.end = rule.end;
    made.longest = std::min<std::uint64_t>(rule.longest, UINT64_MAX);
    made.lazy_lengths = made.longest >= lazy_lengths_from;
    // The pass tells lines of one, two and three bytes or more apart, no other lengths.
    if (rule.shortest < 1 || rule.shortest > 3) return;
    made.no_single = rule.shortest > 1 ? ~std::uint64_t{0} : 0;
    made.no_pair = rule.shortest > 2 ? ~std::uint64_t{0} : 0;
    // A line end is never part of a line, so the sets leave it out.
    std::array<bool, 256> inner = rule.inner;
    inner['\r'] = inner['\n'] = false;
    for (int b = 0; b < 256; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // A first or last byte inside the inner set is taken as allowed there without a look.
        if (inner[i] && !rule.end[i]) return;
        const bool line_end = b == '\r' || b == '\n';
        if (b < 0x80 && !line_end && !rule.end[i]) made.all_suspect = ~std::uint64_t{0};
        made.classes[i] = static_cast<std::uint8_t>((inner[i] ? 0 : class_other) | (line_end ? class_end : 0) |
                                                    (!line_end && !rule.end[i] ? class_bad_end : 0));
    }

    made.simple_ascii = true;
    for (int b = 0; b < 0x80; ++b)
        if (b != '\r' && b != '\n' && (inner[static_cast<std::size_t>(b)] || !rule.end[static_cast<std::size_t>(b)]))
            made.simple_ascii = false;
    // The upper half again, where the simple look-up finds the line ends too (a byte of the upper
    // half is never taken for one, as the look-up asks only ASCII bytes whether they end a line).
    std::copy(made.classes.begin() + 0x80, made.classes.end(), made.simple_upper.begin());
    made.simple_upper['\r'] |= class_end;
    made.simple_upper['\n'] |= class_end;

    bool ranges_fit = true;
    for (int b = 0; b < 256; ++b) {
        if (!inner[static_cast<std::size_t>(b)]) continue;
        if (made.range_count > 0 && made.ranges[made.range_count - 1].high == b - 1) {
            made.ranges[made.range_count - 1].high = b;
        } else if (made.range_count == max_ranges) {
            ranges_fit = false;
        } else {
            made.ranges[made.range_count++] = {b, b};
        }
    }
    // Bit 7 of the inner set's tables tells the line ends (in the row of high nibble 0).
    const bool nibbles_fit = nibble_tables(inner, 7, made.nibbles);
    made.nibbles.high[0] |= 0x80;
    made.nibbles.low['\r'] |= 0x80;
    made.nibbles.low['\n'] |= 0x80;
    std::array<bool, 256> bad_end{};
    for (int b = 0; b < 256; ++b)
        bad_end[static_cast<std::size_t>(b)] = b != '\r' && b != '\n' && !rule.end[static_cast<std::size_t>(b)];
    made.bad_nibbles_fit = nibble_tables(bad_end, 8, made.bad_nibbles);

    const bool avx512 = has_avx512() && made.lazy_lengths;
    const bool avx2 = has_avx2() && nibbles_fit;
    PageLinesPath wanted = g_forced_path;
    if (wanted == PageLinesPath::Best || (wanted == PageLinesPath::Avx512 && !avx512)) wanted = PageLinesPath::Avx512;
    if (wanted == PageLinesPath::Avx512 && !avx512) wanted = PageLinesPath::Avx2;
    if (wanted == PageLinesPath::Avx2 && !avx2) wanted = PageLinesPath::Plain;
    made.path = wanted;
    made.usable = wanted != PageLinesPath::Plain || ranges_fit;
}

// The rule of the latest scan, worked out again only when another comes.
const Prepared& prepared(const PageRule& rule) {
    struct Cache {
        bool valid = false;
        PageLinesPath forced = PageLinesPath::Best;
        PageRule rule;
        Prepared made;
    };
    thread_local Cache cache;
    if (!cache.valid || cache.forced != g_forced_path || cache.rule.shortest != rule.shortest ||
        cache.rule.longest != rule.longest || cache.rule.end != rule.end || cache.rule.inner != rule.inner) {
        cache.rule = rule;
        cache.forced = g_forced_path;
        prepare(rule, cache.made);
        cache.valid = true;
    }
    return cache.made;
}

// Bit i of each mask tells what byte i of a block of 64 is.
struct Masks {
    std::uint64_t end = 0;    // CR or LF
    std::uint64_t other = 0;  // not allowed between the first and the last byte (line ends included)
    std::uint64_t high = 0;   // 0x80 and above
};

// The masks from comparisons with the rule's ranges: any processor, any set of a few ranges.
Masks masks_plain(const char* p, const Prepared& r) {
    Masks m;
    std::uint64_t inner = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    __m128i low[max_ranges];
    __m128i high[max_ranges];
    // Signed comparisons see bytes 0..255 as -128..127 once the top bit is flipped.
    for (std::size_t i = 0; i < r.range_count; ++i) {
        low[i] = _mm_set1_epi8(static_cast<char>(r.ranges[i].low - 128));
        high[i] = _mm_set1_epi8(static_cast<char>(r.ranges[i].high - 128));
    }
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i s = _mm_xor_si128(v, flip);
        __m128i in = _mm_setzero_si128();
        for (std::size_t i = 0; i < r.range_count; ++i)
            in = _mm_or_si128(in, _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi8(low[i], s), _mm_cmpgt_epi8(s, high[i])),
                                                   _mm_set1_epi8(-1)));
        const auto bits = [](__m128i x) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(x))); };
        m.end |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))) << (16 * k);
        m.high |= bits(v) << (16 * k);
        inner |= bits(in) << (16 * k);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b == '\r' || b == '\n') m.end |= std::uint64_t{1} << i;
        if (b >= 0x80) m.high |= std::uint64_t{1} << i;
        for (std::size_t k = 0; k < r.range_count; ++k)
            if (b >= r.ranges[k].low && b <= r.ranges[k].high) inner |= std::uint64_t{1} << i;
    }
#endif
    m.other = ~inner;
    return m;
}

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

std::size_t pass_plain(const char* p, std::size_t blocks, const Prepared& r, PageLines::Flow& flow,
                       std::uint64_t& too_long, std::size_t count, PageLines::Stretch* marks) {
    return pass_stretches<false>(p, blocks, r, flow, too_long, count, marks, [&](const char* q, std::size_t n, Masks* out) {
        for (std::size_t b = 0; b < n; ++b) out[b] = masks_plain(q + 64 * b, r);
    });
}

#if defined(__x86_64__)
#define SURFACE_AVX2_TARGET gnu::target("avx2,bmi,bmi2,popcnt,lzcnt")
#define SURFACE_AVX512_TARGET \
    gnu::target("avx512f,avx512bw,avx512dq,avx512vl,avx512vbmi,avx512vpopcntdq,avx2,bmi,bmi2,popcnt,lzcnt")

// The masks of 32 bytes from table look-ups: line ends, bytes outside the inner set, high bytes.
[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline void masks_avx2_half(const char* p, __m256i low_table,
                                                                       __m256i high_table, unsigned& end,
                                                                       unsigned& other, unsigned& high) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i classes = _mm256_and_si256(_mm256_shuffle_epi8(low_table, _mm256_and_si256(v, nibble)),
                                             _mm256_shuffle_epi8(high_table, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble)));
    end = static_cast<unsigned>(_mm256_movemask_epi8(classes));
    other = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_cmpeq_epi8(_mm256_and_si256(classes, _mm256_set1_epi8(0x7F)), _mm256_setzero_si256())));
    high = static_cast<unsigned>(_mm256_movemask_epi8(v));
}

// The masks of `blocks` blocks from 32-byte loads and table look-ups.
[[SURFACE_AVX2_TARGET]] void masks_avx2(const char* p, std::size_t blocks, const Prepared& r, Masks* out) {
    const __m256i low_table = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.nibbles.low.data())));
    const __m256i high_table = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.nibbles.high.data())));
    for (std::size_t b = 0; b < blocks; ++b) {
        unsigned end[2], other[2], high[2];
        masks_avx2_half(p + 64 * b, low_table, high_table, end[0], other[0], high[0]);
        masks_avx2_half(p + 64 * b + 32, low_table, high_table, end[1], other[1], high[1]);
        const auto join = [](const unsigned* halves) { return std::uint64_t{halves[0]} | std::uint64_t{halves[1]} << 32; };
        out[b] = {join(end), join(other), join(high)};
    }
}

[[SURFACE_AVX2_TARGET]] std::size_t pass_avx2(const char* p, std::size_t blocks, const Prepared& r,
                                              PageLines::Flow& flow, std::uint64_t& too_long, std::size_t count,
                                              PageLines::Stretch* marks) {
    return pass_stretches<true>(p, blocks, r, flow, too_long, count, marks,
                                [&](const char* q, std::size_t n, Masks* out) { masks_avx2(q, n, r, out); });
}

// The line ends, the bytes outside the inner set and the bytes not allowed first or last of 32
// bytes, from the tables of both sets.
struct HalfMasks {
    std::uint64_t end, other, bad_end;
};
[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline HalfMasks half_masks_avx2(const char* p, const __m256i tables[4]) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i low = _mm256_and_si256(v, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
    const __m256i classes = _mm256_and_si256(_mm256_shuffle_epi8(tables[0], low), _mm256_shuffle_epi8(tables[1], high));
    const __m256i bad = _mm256_and_si256(_mm256_shuffle_epi8(tables[2], low), _mm256_shuffle_epi8(tables[3], high));
    return {static_cast<unsigned>(_mm256_movemask_epi8(classes)),
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(classes, _mm256_set1_epi8(0x7F)), zero))),
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bad, zero)))};
}

[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline void lane_masks_avx2(const char* p, const __m256i tables[4],
                                                                       unsigned long long* end,
                                                                       unsigned long long* other,
                                                                       unsigned long long* bad_end) {
    const HalfMasks low = half_masks_avx2(p, tables);
    const HalfMasks high = half_masks_avx2(p + 32, tables);
    *end = low.end | high.end << 32;
    *other = low.other | high.other << 32;
    // The look-up gives the bytes allowed there.
    *bad_end = ~(low.bad_end | high.bad_end << 32);
}

// The masks of a stretch of n blocks and of the block after it, with `before` (the line ends of
// the block before) in front and whole line ends behind, up to a full group of `lanes`.
[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline void lane_stretch_avx2(const char* q, std::size_t n,
                                                                         const __m256i tables[4], std::uint64_t before,
                                                                         std::size_t lanes, unsigned long long* end,
                                                                         unsigned long long* other,
                                                                         unsigned long long* bad_end) {
    end[-1] = before;
    for (std::size_t k = 0; k <= n; ++k) lane_masks_avx2(q + 64 * k, tables, end + k, other + k, bad_end + k);
    for (std::size_t k = n + 1; k <= lanes * ((n + lanes - 1) / lanes); ++k) {
        end[k] = ~0ull;
        other[k] = ~0ull;
        bad_end[k] = 0;
    }
}

[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline __m256i load(const unsigned long long* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// The top bit of each 64-bit lane.
[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline unsigned lane_bits(__m256i x) {
    return static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(x)));
}

[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline __m256i nibble_table(const std::array<std::uint8_t, 16>& t) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data())));
}

// The bits set in each 64-bit lane, from look-ups of each half byte.
[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline __m256i lane_popcount_avx2(__m256i x) {
    const __m256i counts = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2,
                                            2, 3, 2, 3, 3, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i per_byte = _mm256_add_epi8(_mm256_shuffle_epi8(counts, _mm256_and_si256(x, nibble)),
                                             _mm256_shuffle_epi8(counts, _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble)));
    return _mm256_sad_epu8(per_byte, _mm256_setzero_si256());
}

// Four blocks at once, one in each 64-bit lane, as pass_avx512 takes eight. For rules whose
// line lengths are looked at lazily and whose bytes not allowed first or last have a few rows.
[[SURFACE_AVX2_TARGET]] std::size_t pass_avx2_lanes(const char* p, std::size_t blocks, const Prepared& r,
                                                    PageLines::Flow& flow, std::uint64_t& too_long, std::size_t count,
                                                    PageLines::Stretch* marks) {
    const __m256i tables[4] = {nibble_table(r.nibbles.low), nibble_table(r.nibbles.high),
                               nibble_table(r.bad_nibbles.low), nibble_table(r.bad_nibbles.high)};
    constexpr std::size_t lanes = 4;
    constexpr std::size_t front = 8;
    alignas(64) unsigned long long ends[front + stretch_blocks + 16];
    alignas(64) unsigned long long others[front + stretch_blocks + 16];
    alignas(64) unsigned long long bad_ends[front + stretch_blocks + 16];
    unsigned long long* const end = ends + front;
    unsigned long long* const other = others + front;
    unsigned long long* const bad_end = bad_ends + front;
    end[-1] = flow.end_top ? std::uint64_t{1} << 63 : flow.first_top ? std::uint64_t{1} << 62 : 0;
    unsigned carry = static_cast<unsigned>(flow.carry);
    LazyLengths lazy{flow.gap};
    std::uint64_t spoilt_length = too_long;
    const std::uint64_t longest = r.longest;

    // Lanes that take a carry, by the four bits of which do: all ones there, to subtract.
    alignas(32) static const std::array<std::array<long long, 4>, 16> carried = [] {
        std::array<std::array<long long, 4>, 16> made{};
        for (int bits = 0; bits < 16; ++bits)
            for (int lane = 0; lane < 4; ++lane) made[static_cast<std::size_t>(bits)][static_cast<std::size_t>(lane)] = (bits >> lane) & 1 ? -1 : 0;
        return made;
    }();
    const __m256i ones = _mm256_set1_epi64x(-1);
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256i sign = _mm256_set1_epi64x(static_cast<long long>(std::uint64_t{1} << 63));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i no_single = _mm256_set1_epi64x(static_cast<long long>(r.no_single));
    const __m256i no_pair = _mm256_set1_epi64x(static_cast<long long>(r.no_pair));
    for (std::size_t b = 0; b < blocks; b += stretch_blocks) {
        const std::size_t n = std::min(stretch_blocks, blocks - b);
        const std::uint64_t before = end[-1];
        *marks++ = {count, {before >> 63, (before >> 62) & ~(before >> 63) & 1, carry, lazy.now(before)}};
        lane_stretch_avx2(p + 64 * b, n, tables, before, lanes, end, other, bad_end);
        const std::size_t groups = (n + lanes - 1) / lanes;
        __m256i counts = zero;
        for (std::size_t g = 0; g < groups; ++g) {
            const unsigned long long* const e = end + lanes * g;
            const __m256i ends_here = load(e);
            const __m256i ends_before = load(e - 1);
            const __m256i before_top = _mm256_srli_epi64(ends_before, 63);
            const __m256i first = _mm256_andnot_si256(ends_here, _mm256_or_si256(_mm256_slli_epi64(ends_here, 1), before_top));
            const __m256i last = _mm256_andnot_si256(
                ends_here, _mm256_or_si256(_mm256_srli_epi64(ends_here, 1), _mm256_slli_epi64(load(e + 1), 63)));
            const __m256i first_before = _mm256_andnot_si256(before_top, _mm256_and_si256(_mm256_srli_epi64(ends_before, 62), one));
            const __m256i after_first =
                _mm256_and_si256(_mm256_or_si256(_mm256_slli_epi64(first, 1), first_before), no_pair);
            const __m256i too_near = _mm256_or_si256(_mm256_and_si256(first, no_single), after_first);
            const __m256i line_ends = _mm256_or_si256(first, last);
            const __m256i spoilt = _mm256_or_si256(_mm256_andnot_si256(line_ends, load(other + lanes * g)),
                                                   _mm256_and_si256(line_ends, load(bad_end + lanes * g)));
            const __m256i clean = _mm256_andnot_si256(
                _mm256_or_si256(ends_here, _mm256_or_si256(_mm256_and_si256(too_near, last), spoilt)), ones);
            __m256i sum = _mm256_add_epi64(clean, first);
            // Unsigned comparison, by signed comparison with the top bits turned over.
            const unsigned overflows =
                lane_bits(_mm256_cmpgt_epi64(_mm256_xor_si256(clean, sign), _mm256_xor_si256(sum, sign)));
            const unsigned all_ones = lane_bits(_mm256_cmpeq_epi64(sum, ones));
            const unsigned taken = (overflows << 1 | carry) + all_ones;
            carry = taken >> 4;
            sum = _mm256_sub_epi64(sum, _mm256_load_si256(reinterpret_cast<const __m256i*>(carried[(taken ^ all_ones) & 15].data())));
            counts = _mm256_add_epi64(counts, lane_popcount_avx2(_mm256_and_si256(sum, ends_here)));
            if (lane_bits(_mm256_cmpeq_epi64(ends_here, zero)) != 0) [[unlikely]] {
                for (std::size_t lane = 0; lane < lanes; ++lane) lazy.block(e[lane], e[lane - 1], longest, spoilt_length);
            } else if (!lazy.gap_from_last) [[unlikely]] {
                lazy.block(e[0], e[-1], longest, spoilt_length);
            }
        }
        alignas(32) std::uint64_t sums[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(sums), counts);
        count += static_cast<std::size_t>(sums[0] + sums[1] + sums[2] + sums[3]);
        end[-1] = end[n - 1];
    }
    const std::uint64_t before = end[-1];
    flow = {before >> 63, (before >> 62) & ~(before >> 63) & 1, carry, lazy.now(before)};
    too_long = spoilt_length;
    return count;
}

// The three masks of each block from one look-up of all 64 bytes in the rule's 256 classes. When
// the rule takes every ASCII byte but CR and LF alike (never inside, always allowed at an end, as
// the games' rules do), the upper half of the table is looked up alone and ASCII is told by masks.
template <bool SimpleAscii>
[[SURFACE_AVX512_TARGET, gnu::always_inline]] inline void classify_avx512(const char* p, const __m512i tables[4],
                                                                         unsigned long long* end,
                                                                         unsigned long long* other,
                                                                         unsigned long long* bad_end) {
    const __m512i v = _mm512_loadu_si512(p);
    const __mmask64 high = _mm512_movepi8_mask(v);
    if constexpr (SimpleAscii) {
        // The classes of 0x80 + (x & 0x7F), where the places of CR and LF also say "line end".
        const __m512i classes = _mm512_permutex2var_epi8(tables[2], v, tables[3]);
        const __mmask64 ascii = _knot_mask64(high);
        _store_mask64(other, _kor_mask64(ascii, _mm512_movepi8_mask(classes)));
        _store_mask64(end, _mm512_mask_test_epi8_mask(ascii, classes, _mm512_set1_epi8(static_cast<char>(class_end))));
        _store_mask64(bad_end,
                      _mm512_mask_test_epi8_mask(high, classes, _mm512_set1_epi8(static_cast<char>(class_bad_end))));
    } else {
        const __m512i low = _mm512_permutex2var_epi8(tables[0], v, tables[1]);
        const __m512i upper = _mm512_permutex2var_epi8(tables[2], v, tables[3]);
        const __m512i classes = _mm512_mask_blend_epi8(high, low, upper);
        _store_mask64(other, _mm512_movepi8_mask(classes));
        _store_mask64(end, _mm512_test_epi8_mask(classes, _mm512_set1_epi8(static_cast<char>(class_end))));
        _store_mask64(bad_end, _mm512_test_epi8_mask(classes, _mm512_set1_epi8(static_cast<char>(class_bad_end))));
    }
}

// The operations of three masks a, b, c that _mm512_ternarylogic_epi64 takes as its immediate.
constexpr int ta = 0xF0, tb = 0xCC, tc = 0xAA;
constexpr int not_a_and_b_or_c = ~ta & (tb | tc) & 0xFF;
constexpr int a_and_not_b_and_c = ta & ~tb & tc & 0xFF;
constexpr int a_or_b_and_c = (ta | tb) & tc;
constexpr int a_and_b_or_c = (ta & tb) | tc;
constexpr int a_then_b_else_c = ((ta & tb) | (~ta & tc)) & 0xFF;
constexpr int neither_a_nor_b = ~(ta | tb) & 0xFF;

// Eight blocks at once, one in each 64-bit lane: the same pass as settle(), with the carries
// between lanes worked out on the eight bits of which lanes overflow and which are all ones.
template <bool SimpleAscii>
[[SURFACE_AVX512_TARGET]] std::size_t pass_avx512(const char* p, std::size_t blocks, const Prepared& r,
                                                  PageLines::Flow& flow, std::uint64_t& too_long, std::size_t count,
                                                  PageLines::Stretch* marks) {
    __m512i tables[4];
    for (int t = 0; t < 4; ++t) tables[t] = _mm512_load_si512(r.classes.data() + 64 * t);
    if constexpr (SimpleAscii) {
        tables[2] = _mm512_load_si512(r.simple_upper.data());
        tables[3] = _mm512_load_si512(r.simple_upper.data() + 64);
    }
    // Lane masks of a stretch, with the block before it in front and the one after it behind
    // (and whole line ends behind that, up to a full group of eight).
    constexpr std::size_t front = 8;
    alignas(64) unsigned long long ends[front + stretch_blocks + 16];
    alignas(64) unsigned long long others[front + stretch_blocks + 16];
    alignas(64) unsigned long long bad_ends[front + stretch_blocks + 16];
    unsigned long long* const end = ends + front;
    unsigned long long* const other = others + front;
    unsigned long long* const bad_end = bad_ends + front;
    // Only the last two bits of the block before matter: whether it ends a line there, or starts one.
    end[-1] = flow.end_top ? std::uint64_t{1} << 63 : flow.first_top ? std::uint64_t{1} << 62 : 0;
    unsigned carry = static_cast<unsigned>(flow.carry);
    LazyLengths lazy{flow.gap};
    std::uint64_t spoilt_length = too_long;
    const std::uint64_t longest = r.longest;

    const __m512i ones = _mm512_set1_epi64(-1);
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i no_single = _mm512_set1_epi64(static_cast<long long>(r.no_single));
    const __m512i no_pair = _mm512_set1_epi64(static_cast<long long>(r.no_pair));
    for (std::size_t b = 0; b < blocks; b += stretch_blocks) {
        const std::size_t n = std::min(stretch_blocks, blocks - b);
        const std::uint64_t before = end[-1];
        *marks++ = {count, {before >> 63, (before >> 62) & ~(before >> 63) & 1, carry, lazy.now(before)}};
        const char* const q = p + 64 * b;
        for (std::size_t k = 0; k <= n; ++k)
            classify_avx512<SimpleAscii>(q + 64 * k, tables, end + k, other + k, bad_end + k);
        const std::size_t groups = (n + 7) / 8;
        for (std::size_t k = n + 1; k <= 8 * groups; ++k) {
            end[k] = ~0ull;
            other[k] = ~0ull;
            bad_end[k] = 0;
        }
        __m512i counts = _mm512_setzero_si512();
        for (std::size_t g = 0; g < groups; ++g) {
            const unsigned long long* const e = end + 8 * g;
            const __m512i ends_here = _mm512_load_si512(e);
            const __m512i ends_before = _mm512_loadu_si512(e - 1);
            const __m512i ends_after = _mm512_loadu_si512(e + 1);
            const __m512i before_top = _mm512_srli_epi64(ends_before, 63);
            const __m512i first = _mm512_ternarylogic_epi64(ends_here, _mm512_slli_epi64(ends_here, 1), before_top,
                                                            not_a_and_b_or_c);
            const __m512i last = _mm512_ternarylogic_epi64(ends_here, _mm512_srli_epi64(ends_here, 1),
                                                           _mm512_slli_epi64(ends_after, 63), not_a_and_b_or_c);
            // Where a last byte spoils its line for being too near the first: on it (one byte) or
            // just after it (two).
            const __m512i first_before = _mm512_ternarylogic_epi64(_mm512_srli_epi64(ends_before, 62), before_top, one,
                                                                   a_and_not_b_and_c);
            const __m512i after_first = _mm512_ternarylogic_epi64(_mm512_slli_epi64(first, 1), first_before, no_pair,
                                                                  a_or_b_and_c);
            const __m512i too_near = _mm512_ternarylogic_epi64(first, no_single, after_first, a_and_b_or_c);
            const __m512i spoilt = _mm512_ternarylogic_epi64(_mm512_or_si512(first, last),
                                                             _mm512_load_si512(bad_end + 8 * g),
                                                             _mm512_load_si512(other + 8 * g), a_then_b_else_c);
            const __m512i clean = _mm512_ternarylogic_epi64(
                ends_here, _mm512_ternarylogic_epi64(too_near, last, spoilt, a_and_b_or_c), ones, neither_a_nor_b);
            __m512i sum = _mm512_add_epi64(clean, first);
            // A lane takes a carry from the one below when that one overflows, or is all ones and takes one itself.
            const unsigned overflows = _mm512_cmplt_epu64_mask(sum, clean);
            const unsigned all_ones = _mm512_cmpeq_epi64_mask(sum, ones);
            const unsigned taken = (overflows << 1 | carry) + all_ones;
            carry = taken >> 8;
            sum = _mm512_mask_sub_epi64(sum, static_cast<__mmask8>((taken ^ all_ones) & 0xFF), sum, ones);
            counts = _mm512_add_epi64(counts, _mm512_popcnt_epi64(_mm512_and_si512(sum, ends_here)));
            if (_mm512_testn_epi64_mask(ends_here, ends_here) != 0) [[unlikely]] {
                for (int lane = 0; lane < 8; ++lane) lazy.block(e[lane], e[lane - 1], longest, spoilt_length);
            } else if (!lazy.gap_from_last) [[unlikely]] {
                lazy.block(e[0], e[-1], longest, spoilt_length);
            }
        }
        count += static_cast<std::size_t>(_mm512_reduce_add_epi64(counts));
        end[-1] = end[n - 1];
    }
    const std::uint64_t before = end[-1];
    flow = {before >> 63, (before >> 62) & ~(before >> 63) & 1, carry, lazy.now(before)};
    too_long = spoilt_length;
    return count;
}

[[SURFACE_AVX512_TARGET]] void masks_avx512(const char* p, std::size_t blocks, const Prepared& r, Masks* out) {
    __m512i tables[4];
    for (int t = 0; t < 4; ++t) tables[t] = _mm512_load_si512(r.classes.data() + 64 * t);
    for (std::size_t b = 0; b < blocks; ++b) {
        unsigned long long end = 0, other = 0, bad_end = 0;
        classify_avx512<false>(p + 64 * b, tables, &end, &other, &bad_end);
        out[b] = {end, other, static_cast<std::uint64_t>(_mm512_movepi8_mask(_mm512_loadu_si512(p + 64 * b)))};
    }
}
#endif

std::size_t pass(const char* p, std::size_t blocks, const Prepared& r, PageLines::Flow& flow, std::uint64_t& too_long,
                 std::size_t count, PageLines::Stretch* marks) {
#if defined(__x86_64__)
    if (r.path == PageLinesPath::Avx512) {
        if (r.simple_ascii) return pass_avx512<true>(p, blocks, r, flow, too_long, count, marks);
        return pass_avx512<false>(p, blocks, r, flow, too_long, count, marks);
    }
    if (r.path == PageLinesPath::Avx2) {
        if (r.lazy_lengths && r.bad_nibbles_fit) return pass_avx2_lanes(p, blocks, r, flow, too_long, count, marks);
        return pass_avx2(p, blocks, r, flow, too_long, count, marks);
    }
#endif
    return pass_plain(p, blocks, r, flow, too_long, count, marks);
}


// The masks of `blocks` blocks, for finding a line again.
void masks_of(const char* p, std::size_t blocks, const Prepared& r, Masks* out) {
#if defined(__x86_64__)
    if (r.path == PageLinesPath::Avx512) return masks_avx512(p, blocks, r, out);
    if (r.path == PageLinesPath::Avx2) return masks_avx2(p, blocks, r, out);
#endif
    for (std::size_t b = 0; b < blocks; ++b) out[b] = masks_plain(p + 64 * b, r);
}

// Reads until `size` bytes are in or the file (as it was at the open) ends: the bytes read, or -1.
ssize_t fill(int fd, char* buffer, std::size_t size, std::uint64_t offset, std::uint64_t limit) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = read_block(fd, buffer + got, size - got, offset + got, limit);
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

void set_page_lines_path(PageLinesPath path) { g_forced_path = path; }

bool page_lines_path_available(PageLinesPath path) {
    switch (path) {
    case PageLinesPath::Avx512: return has_avx512();
    case PageLinesPath::Avx2: return has_avx2();
    default: return true;
    }
}

PageLines::PageLines(std::string game_path, int fd)
    : m_game_path(std::move(game_path)), m_file(nullptr, [fd](void*) { ::close(fd); }), m_fd(fd), m_size(size_at_open(fd)) {}

Result<std::optional<PageLines>> PageLines::scan(std::string_view game_path, const PageRule& rule) {
    const Prepared& r = prepared(rule);
    if (!r.usable) return std::optional<PageLines>{};
    auto opened = open_for_reading(game_path);
    if (!opened) return opened.error();
    PageLines lines{std::string(game_path), opened.value()};

    alignas(64) char buffer[read_size + 3 * 64];
    constexpr std::size_t wanted = read_size + 64;
    if (lines.m_size != UINT64_MAX)
        lines.m_stretches.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(lines.m_size / stretch_size + 2, 1u << 20)));
    Flow flow;
    std::uint64_t too_long = 0;
    std::size_t count = 0;
    for (std::uint64_t offset = 0;; offset += read_size) {
        const ssize_t n = fill(lines.m_fd, buffer, wanted, offset, lines.m_size);
        if (n < 0) return read_failure(lines.m_game_path, std::strerror(errno));
        const auto got = static_cast<std::size_t>(n);
        if (offset == 0) {
            // Only bytes that cannot be UTF-8 settle the file as Windows-1253 this early.
            Utf8Check check;
            check.feed(std::string_view(buffer, std::min(got, read_size)));
            if (!check.failed() || (got >= 3 && std::string_view(buffer, 3) == "\xEF\xBB\xBF"))
                return std::optional<PageLines>{};
            lines.m_empty = false;
        }
        const std::size_t blocks = blocks_of(buffer, got, wanted, read_size / 64, read_size / 64 + 1);
        const std::size_t marks = lines.m_stretches.size();
        lines.m_stretches.resize(marks + (blocks + stretch_blocks - 1) / stretch_blocks);
        count = pass(buffer, blocks, r, flow, too_long, count, lines.m_stretches.data() + marks);
        // A line too long for the bulk count sends the caller to the reading line by line at once.
        if (too_long) return std::optional<PageLines>{};
        if (got < wanted) break;
    }
    lines.m_count = count;
    return std::optional<PageLines>{std::move(lines)};
}

Result<std::string> PageLines::raw(std::size_t k, const PageRule& rule) const {
    const auto changed = [&] { return read_failure(m_game_path, changed_detail); };
    const Prepared& r = prepared(rule);
    const auto after = std::upper_bound(m_stretches.begin(), m_stretches.end(), k,
                                        [](std::size_t value, const Stretch& s) { return value < s.count_before; });
    if (k >= m_count || after == m_stretches.begin() || !r.usable) return changed();
    const Stretch& stretch = *(after - 1);
    const auto offset = static_cast<std::uint64_t>(after - 1 - m_stretches.begin()) * stretch_size;

    alignas(64) char buffer[stretch_size + 3 * 64];
    constexpr std::size_t wanted = stretch_size + 64;
    const ssize_t n = fill(m_fd, buffer, wanted, offset, m_size);
    if (n < 0) return read_failure(m_game_path, std::strerror(errno));
    const std::size_t blocks = blocks_of(buffer, static_cast<std::size_t>(n), wanted, stretch_blocks, stretch_blocks);
    Masks masks[stretch_blocks + 1];
    masks_of(buffer, blocks + 1, r, masks);

    // The pass again from the stretch's start, to the block where the line's end lands; the line
    // starts after the line end before it, which may lie before the stretch.
    Flow flow = stretch.flow;
    std::size_t skip = k - stretch.count_before;
    std::int64_t line_start = -static_cast<std::int64_t>(flow.gap);
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::uint64_t end = masks[b].end;
        std::uint64_t landed = settle(masks[b], masks[b + 1].end & 1, buffer + 64 * b, r, flow);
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
            const ssize_t m = fill(m_fd, found.data(), length, offset - static_cast<std::uint64_t>(-line_start), m_size);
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
