// The bit-mask pass with what any processor has, and the choice of the code for a rule.
#include "surface/page_pass.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace surface::page_pass {

// The masks from comparisons with the rule's ranges: any processor, any set of a few ranges.
Masks masks_plain(const char* p, const Prepared& r) {
    // Starts at zero because the pieces below only OR their bits in; bit i of each mask stands for
    // byte p[i].
    Masks m{};
    std::uint64_t inner = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    __m128i low[max_ranges];
    __m128i high[max_ranges];
    // Signed comparisons see bytes 0..255 as -128..127 once the top bit is flipped.
    for (std::size_t i = 0; i < r.range_count; ++i) {
        // A low bound of 200 becomes 72, and byte 200 (0xC8) with its top bit flipped is 0x48,
        // also 72, so the two still compare in order.
        low[i] = _mm_set1_epi8(static_cast<char>(r.ranges[i].low - 128));
        high[i] = _mm_set1_epi8(static_cast<char>(r.ranges[i].high - 128));
    }
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i s = _mm_xor_si128(v, flip);
        __m128i in = _mm_setzero_si128();
        // SSE2 has no signed "at least" for bytes, so a byte is in a range when neither low > s
        // nor s > high holds; the andnot with all ones does the inverting.
        for (std::size_t i = 0; i < r.range_count; ++i)
            in = _mm_or_si128(in, _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi8(low[i], s), _mm_cmpgt_epi8(s, high[i])),
                                                   _mm_set1_epi8(-1)));
        // Widened to 64 bits before the shift, since the last piece moves its 16 bits up by 48.
        const auto bits = [](__m128i x) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(x))); };
        m.end |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))) << (16 * k);
        // movemask takes each byte's top bit, so the unflipped v gives the bytes from 0x80 up
        // directly.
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
    // Line ends count as other too unless a range holds them; with no ranges every bit is set.
    m.other = ~inner;
    return m;
}

namespace {

std::size_t pass_plain(const char* p, std::size_t blocks, const Prepared& r, PageLines::Flow& flow,
                       std::uint64_t& too_long, std::size_t count, PageLines::Stretch* marks) {
    return pass_stretches<false>(p, blocks, r, flow, too_long, count, marks, [&](const char* q, std::size_t n, Masks* out) {
        for (std::size_t b = 0; b < n; ++b) out[b] = masks_plain(q + 64 * b, r);
    });
}

}  // namespace

// flow and too_long carry over from call to call, so a file must be passed in order. marks needs a
// slot for each stretch begun, and the block after the last must be readable, as PageLines::scan
// arranges.
std::size_t pass(const char* p, std::size_t blocks, const Prepared& r, PageLines::Flow& flow, std::uint64_t& too_long,
                 std::size_t count, PageLines::Stretch* marks) {
#if defined(__x86_64__)
    if (r.path == BulkPath::Avx512) return pass_avx512(p, blocks, r, flow, too_long, count, marks);
    if (r.path == BulkPath::Avx2) return pass_avx2(p, blocks, r, flow, too_long, count, marks);
#endif
    return pass_plain(p, blocks, r, flow, too_long, count, marks);
}

// PageLines::raw finds a counted line again with these masks, so they must agree with those of
// pass, whichever path r names. out needs room for `blocks` entries.
void masks_of(const char* p, std::size_t blocks, const Prepared& r, Masks* out) {
#if defined(__x86_64__)
    if (r.path == BulkPath::Avx512) return masks_avx512(p, blocks, r, out);
    if (r.path == BulkPath::Avx2) return masks_avx2(p, blocks, r, out);
#endif
    for (std::size_t b = 0; b < blocks; ++b) out[b] = masks_plain(p + 64 * b, r);
}

}  // namespace surface::page_pass
