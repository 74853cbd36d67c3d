// The bit-mask pass over code-page lines with 32-byte table look-ups, on processors that have AVX2.
#include "surface/page_pass.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstring>

namespace surface::page_pass {

namespace {

// The masks of 32 bytes from table look-ups: line ends, bytes outside the inner set, high bytes.
[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline void masks_avx2_half(const char* p, __m256i low_table,
                                                                       __m256i high_table, __m256i inner_bits,
                                                                       unsigned& end, unsigned& other, unsigned& high) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i classes = _mm256_and_si256(_mm256_shuffle_epi8(low_table, _mm256_and_si256(v, nibble)),
                                             _mm256_shuffle_epi8(high_table, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble)));
    end = static_cast<unsigned>(_mm256_movemask_epi8(classes));
    other = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_cmpeq_epi8(_mm256_and_si256(classes, inner_bits), _mm256_setzero_si256())));
    high = static_cast<unsigned>(_mm256_movemask_epi8(v));
}

// The masks of `blocks` blocks from 32-byte loads and table look-ups.
}  // namespace

[[SURFACE_AVX2_TARGET]] void masks_avx2(const char* p, std::size_t blocks, const Prepared& r, Masks* out) {
    const __m256i low_table = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.nibbles.low.data())));
    const __m256i high_table = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.nibbles.high.data())));
    const __m256i inner_bits = _mm256_set1_epi8(static_cast<char>(r.inner_bits));
    for (std::size_t b = 0; b < blocks; ++b) {
        unsigned end[2], other[2], high[2];
        masks_avx2_half(p + 64 * b, low_table, high_table, inner_bits, end[0], other[0], high[0]);
        masks_avx2_half(p + 64 * b + 32, low_table, high_table, inner_bits, end[1], other[1], high[1]);
        const auto join = [](const unsigned* halves) { return std::uint64_t{halves[0]} | std::uint64_t{halves[1]} << 32; };
        out[b] = {join(end), join(other), join(high)};
    }
}

namespace {

[[SURFACE_AVX2_TARGET]] std::size_t pass_avx2_blocks(const char* p, std::size_t blocks, const Prepared& r,
                                              PageLines::Flow& flow, std::uint64_t& too_long, std::size_t count,
                                              PageLines::Stretch* marks) {
    return pass_stretches<true>(p, blocks, r, flow, too_long, count, marks,
                                [&](const char* q, std::size_t n, Masks* out) { masks_avx2(q, n, r, out); });
}

// The line ends, the bytes inside the inner set or line ends, and the bytes of the superset of
// those not allowed first or last, of 32 bytes. A saturating add sets the top bit of every byte
// whose class reaches a bit of the set asked for, and of no other.
struct HalfMasks {
    unsigned end, inner_or_end, maybe_bad;
};
struct LaneTables {
    __m256i low, high;
    __m256i bad_bits;       // the bits of the superset
    __m256i to_inner;       // added, carries a class with an inner or line end bit into bit 7
};
[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline HalfMasks half_masks_avx2(const char* p, const LaneTables& t) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i classes = _mm256_and_si256(_mm256_shuffle_epi8(t.low, _mm256_and_si256(v, nibble)),
                                             _mm256_shuffle_epi8(t.high, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble)));
    const __m256i bad = _mm256_and_si256(classes, t.bad_bits);
    return {static_cast<unsigned>(_mm256_movemask_epi8(classes)),
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_adds_epu8(classes, t.to_inner))),
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_adds_epu8(bad, _mm256_set1_epi8(0x7F))))};
}

// A 64-bit mask stored as its two halves, which saves joining them first.
[[gnu::always_inline]] inline void store_halves(unsigned long long* at, unsigned low, unsigned high) {
    auto* const bytes = reinterpret_cast<unsigned char*>(at);
    std::memcpy(bytes, &low, sizeof low);
    std::memcpy(bytes + sizeof low, &high, sizeof high);
}

[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline void lane_masks_avx2(const char* p, const LaneTables& tables,
                                                                       unsigned long long* end,
                                                                       unsigned long long* inner_or_end,
                                                                       unsigned long long* maybe_bad) {
    const HalfMasks first = half_masks_avx2(p, tables);
    const HalfMasks second = half_masks_avx2(p + 32, tables);
    store_halves(end, first.end, second.end);
    store_halves(inner_or_end, first.inner_or_end, second.inner_or_end);
    store_halves(maybe_bad, first.maybe_bad, second.maybe_bad);
}

// The masks of a stretch of n blocks and of the block after it, with `before` (the line ends of
// the block before) in front and whole line ends behind, up to a full group of `lanes`.
[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline void lane_stretch_avx2(const char* q, std::size_t n,
                                                                         const LaneTables& tables, std::uint64_t before,
                                                                         std::size_t lanes, unsigned long long* end,
                                                                         unsigned long long* inner_or_end,
                                                                         unsigned long long* maybe_bad) {
    end[-1] = before;
    for (std::size_t k = 0; k <= n; ++k) lane_masks_avx2(q + 64 * k, tables, end + k, inner_or_end + k, maybe_bad + k);
    for (std::size_t k = n + 1; k <= lanes * ((n + lanes - 1) / lanes); ++k) {
        end[k] = ~0ull;
        inner_or_end[k] = ~0ull;
        maybe_bad[k] = 0;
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

// The bits set in each byte, from look-ups of each half byte. A stretch's sixteen groups add at
// most 128 to a byte, so the bytes are summed into lanes once a stretch.
[[SURFACE_AVX2_TARGET, gnu::always_inline]] inline __m256i byte_popcount_avx2(__m256i x) {
    const __m256i counts = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2,
                                            2, 3, 2, 3, 3, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    return _mm256_add_epi8(_mm256_shuffle_epi8(counts, _mm256_and_si256(x, nibble)),
                           _mm256_shuffle_epi8(counts, _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble)));
}
static_assert(stretch_blocks / 4 * 8 <= 255, "a stretch's counts fit in a byte");

// Of the first and last bytes in `suspect` (bit i of lane k is byte i of block k at q), those the
// rule does not allow there, from its table. Only a byte of the upper half outside the inner set
// can be one, and a line seldom starts or ends with a byte of the superset the tables tell.
[[SURFACE_AVX2_TARGET, gnu::noinline, gnu::cold]] __m256i bad_ends_avx2(__m256i suspect, const char* q, const Prepared& r) {
    alignas(32) std::uint64_t looked[4];
    alignas(32) std::uint64_t bad[4] = {};
    _mm256_store_si256(reinterpret_cast<__m256i*>(looked), suspect);
    for (std::size_t lane = 0; lane < 4; ++lane)
        for (std::uint64_t bits = looked[lane]; bits != 0; bits &= bits - 1) {
            const int i = __builtin_ctzll(bits);
            bad[lane] |= std::uint64_t{!r.end[static_cast<unsigned char>(q[64 * lane + static_cast<std::size_t>(i)])]} << i;
        }
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(bad));
}

// Four blocks at once, one in each 64-bit lane, as pass_avx512 takes eight. For rules whose
// line lengths are looked at lazily, whose ASCII bytes are all allowed first and last, and whose
// tables have bits left for the superset of the bytes that are not.
[[SURFACE_AVX2_TARGET]] std::size_t pass_avx2_lanes(const char* p, std::size_t blocks, const Prepared& r,
                                                    PageLines::Flow& flow, std::uint64_t& too_long, std::size_t count,
                                                    PageLines::Stretch* marks) {
    const LaneTables tables{nibble_table(r.nibbles.low), nibble_table(r.nibbles.high),
                            _mm256_set1_epi8(static_cast<char>(r.bad_bits)),
                            _mm256_set1_epi8(static_cast<char>(0x7F - r.bad_bits))};
    constexpr std::size_t lanes = 4;
    constexpr std::size_t front = 8;
    // The three masks side by side in one array, so that one index walks them all.
    constexpr std::size_t row = front + stretch_blocks + 16;
    alignas(64) unsigned long long masks[3 * row];
    unsigned long long* const end = masks + front;
    unsigned long long* const inner_or_end = end + row;
    unsigned long long* const maybe_bad = end + 2 * row;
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
        lane_stretch_avx2(p + 64 * b, n, tables, before, lanes, end, inner_or_end, maybe_bad);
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
            // A byte is clean when it is no line end, is not the last of a line too short, and is
            // inside the inner set, or first or last and allowed there.
            const __m256i inner = load(inner_or_end + lanes * g);
            const __m256i suspect = _mm256_and_si256(line_ends, _mm256_andnot_si256(inner, load(maybe_bad + lanes * g)));
            __m256i bad = zero;
            if (!_mm256_testz_si256(suspect, suspect)) [[unlikely]] bad = bad_ends_avx2(suspect, p + 64 * (b + lanes * g), r);
            const __m256i allowed = _mm256_andnot_si256(bad, _mm256_or_si256(line_ends, inner));
            const __m256i clean =
                _mm256_andnot_si256(_mm256_or_si256(ends_here, _mm256_and_si256(too_near, last)), allowed);
            __m256i sum = _mm256_add_epi64(clean, first);
            // Unsigned comparison, by signed comparison with the top bits turned over.
            const unsigned overflows =
                lane_bits(_mm256_cmpgt_epi64(_mm256_xor_si256(clean, sign), _mm256_xor_si256(sum, sign)));
            const unsigned all_ones = lane_bits(_mm256_cmpeq_epi64(sum, ones));
            const unsigned taken = (overflows << 1 | carry) + all_ones;
            carry = taken >> 4;
            sum = _mm256_sub_epi64(sum, _mm256_load_si256(reinterpret_cast<const __m256i*>(carried[(taken ^ all_ones) & 15].data())));
            counts = _mm256_add_epi8(counts, byte_popcount_avx2(_mm256_and_si256(sum, ends_here)));
            if (lane_bits(_mm256_cmpeq_epi64(ends_here, zero)) != 0) [[unlikely]] {
                for (std::size_t lane = 0; lane < lanes; ++lane) lazy.block(e[lane], e[lane - 1], longest, spoilt_length);
            } else if (!lazy.gap_from_last) [[unlikely]] {
                lazy.block(e[0], e[-1], longest, spoilt_length);
            }
        }
        alignas(32) std::uint64_t sums[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(sums), _mm256_sad_epu8(counts, zero));
        count += static_cast<std::size_t>(sums[0] + sums[1] + sums[2] + sums[3]);
        end[-1] = end[n - 1];
    }
    const std::uint64_t before = end[-1];
    flow = {before >> 63, (before >> 62) & ~(before >> 63) & 1, carry, lazy.now(before)};
    too_long = spoilt_length;
    return count;
}

}  // namespace

std::size_t pass_avx2(const char* p, std::size_t blocks, const Prepared& r, PageLines::Flow& flow,
                      std::uint64_t& too_long, std::size_t count, PageLines::Stretch* marks) {
    if (r.lazy_lengths && !r.all_suspect && r.bad_bits_fit) return pass_avx2_lanes(p, blocks, r, flow, too_long, count, marks);
    return pass_avx2_blocks(p, blocks, r, flow, too_long, count, marks);
}

}  // namespace surface::page_pass
#endif
