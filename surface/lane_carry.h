// Adding two vectors of eight 64-bit lanes as one 512-bit number, for bit-mask passes over eight 64-byte blocks at once.
#pragma once

#if defined(__x86_64__)
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 warns about the deliberately undefined vectors inside its own AVX-512 functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif

namespace surface {

// a + b + carry, lane 0 lowest, with `carry` the bit that comes in and then the one that goes
// out. A lane passes a carry on when its own sum overflows, or when it is all ones and takes
// one itself; adding the overflow bits to the all-ones bits sends each carry through such runs
// of lanes in one step, and the lanes it reaches are the bits that addition changed.
[[gnu::target("avx512f"), gnu::always_inline]] inline __m512i add_with_lane_carries(__m512i a, __m512i b,
                                                                                   unsigned& carry) {
    const __m512i ones = _mm512_set1_epi64(-1);
    const __m512i sum = _mm512_add_epi64(a, b);
    const unsigned overflows = _mm512_cmplt_epu64_mask(sum, a);
    const unsigned all_ones = _mm512_cmpeq_epi64_mask(sum, ones);
    const unsigned taken = (overflows << 1 | carry) + all_ones;
    carry = taken >> 8;
    return _mm512_mask_sub_epi64(sum, static_cast<__mmask8>((taken ^ all_ones) & 0xFF), sum, ones);
}

}  // namespace surface
#endif
