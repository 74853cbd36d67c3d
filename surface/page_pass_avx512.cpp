// The bit-mask pass over code-page lines eight blocks at once, on processors that have AVX-512.
#include "surface/page_pass.h"

#if defined(__x86_64__)
#include "surface/lane_carry.h"

namespace surface::page_pass {

namespace {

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
[[SURFACE_AVX512_TARGET]] std::size_t pass_avx512_as(const char* p, std::size_t blocks, const Prepared& r,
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
            const __m512i sum = add_with_lane_carries(clean, first, carry);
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

}  // namespace

[[SURFACE_AVX512_TARGET]] void masks_avx512(const char* p, std::size_t blocks, const Prepared& r, Masks* out) {
    __m512i tables[4];
    for (int t = 0; t < 4; ++t) tables[t] = _mm512_load_si512(r.classes.data() + 64 * t);
    for (std::size_t b = 0; b < blocks; ++b) {
        unsigned long long end = 0, other = 0, bad_end = 0;
        classify_avx512<false>(p + 64 * b, tables, &end, &other, &bad_end);
        out[b] = {end, other, static_cast<std::uint64_t>(_mm512_movepi8_mask(_mm512_loadu_si512(p + 64 * b)))};
    }
}

std::size_t pass_avx512(const char* p, std::size_t blocks, const Prepared& r, PageLines::Flow& flow,
                        std::uint64_t& too_long, std::size_t count, PageLines::Stretch* marks) {
    if (r.simple_ascii) return pass_avx512_as<true>(p, blocks, r, flow, too_long, count, marks);
    return pass_avx512_as<false>(p, blocks, r, flow, too_long, count, marks);
}

}  // namespace surface::page_pass
#endif
