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
#include <immintrin.h>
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

constexpr std::size_t chunk_size = 64 * 1024;
constexpr std::size_t max_ranges = 8;

struct ByteRange {
    int low;
    int high;
};

std::vector<ByteRange> ranges_of(const std::array<bool, 256>& set) {
    std::vector<ByteRange> ranges;
    for (int b = 0; b < 256; ++b) {
        if (!set[static_cast<std::size_t>(b)]) continue;
        if (!ranges.empty() && ranges.back().high == b - 1) ranges.back().high = b;
        else ranges.push_back({b, b});
    }
    return ranges;
}

struct Masks {
    std::uint64_t end = 0;    // CR or LF
    std::uint64_t other = 0;  // not allowed between the first and the last byte
    std::uint64_t high = 0;   // 0x80 and above
};

// A byte set as two 16-entry tables: x is in the set when low[x & 15] & high[x >> 4] is not
// zero. Each distinct row of the set (the low nibbles it holds for one high nibble) takes one
// bit, so sets of at most eight distinct rows fit.
struct NibbleTables {
    std::array<std::uint8_t, 16> low{};
    std::array<std::uint8_t, 16> high{};
};

std::optional<NibbleTables> nibble_tables(const std::array<bool, 256>& set) {
    NibbleTables tables;
    std::vector<std::uint16_t> rows;
    for (int h = 0; h < 16; ++h) {
        std::uint16_t row = 0;
        for (int l = 0; l < 16; ++l)
            if (set[static_cast<std::size_t>(h * 16 + l)]) row |= static_cast<std::uint16_t>(1u << l);
        if (row == 0) continue;
        auto found = std::find(rows.begin(), rows.end(), row);
        if (found == rows.end()) {
            if (rows.size() == 8) return std::nullopt;
            found = rows.insert(rows.end(), row);
        }
        const auto bit = static_cast<std::uint8_t>(1u << (found - rows.begin()));
        tables.high[static_cast<std::size_t>(h)] = bit;
        for (int l = 0; l < 16; ++l)
            if (row & (1u << l)) tables.low[static_cast<std::size_t>(l)] |= bit;
    }
    return tables;
}

class Classifier {
public:
    explicit Classifier(const std::vector<ByteRange>& ranges) : m_ranges(ranges) {
#if defined(__SSE2__)
        // Signed comparisons see bytes 0..255 as -128..127 once the top bit is flipped.
        for (std::size_t r = 0; r < ranges.size(); ++r) {
            m_low[r] = _mm_set1_epi8(static_cast<char>(ranges[r].low - 128));
            m_high[r] = _mm_set1_epi8(static_cast<char>(ranges[r].high - 128));
        }
#endif
    }

    Masks masks_of(const char* p) const {
        Masks m;
        std::uint64_t inner = 0;
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const __m128i s = _mm_xor_si128(v, flip);
            __m128i outside_all = _mm_set1_epi8(-1);
            for (std::size_t r = 0; r < m_ranges.size(); ++r)
                outside_all = _mm_and_si128(outside_all, _mm_or_si128(_mm_cmpgt_epi8(m_low[r], s), _mm_cmpgt_epi8(s, m_high[r])));
            const __m128i in = _mm_andnot_si128(outside_all, _mm_set1_epi8(-1));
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
            for (const ByteRange& r : m_ranges)
                if (b >= r.low && b <= r.high) inner |= std::uint64_t{1} << i;
        }
#endif
        m.other = ~inner;
        return m;
    }

private:
    const std::vector<ByteRange>& m_ranges;
#if defined(__SSE2__)
    __m128i m_low[max_ranges];
    __m128i m_high[max_ranges];
#endif
};

#if defined(__x86_64__)
// The masks of `blocks` blocks of 64 bytes from 32-byte loads and table look-ups, on processors
// that have them. (Lambdas would not take the function's instruction set along, so everything
// is spelt out.)
[[gnu::target("avx2")]] void masks_avx2(const char* bytes, std::size_t blocks, const NibbleTables& inner_set,
                                          Masks* out) {
    const __m256i low_table = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(inner_set.low.data())));
    const __m256i high_table = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(inner_set.high.data())));
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i zero = _mm256_setzero_si256();
    for (std::size_t b = 0; b < blocks; ++b) {
        Masks m;
        std::uint64_t other = 0;
        for (int half = 0; half < 2; ++half) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 64 * b + 32 * half));
            const __m256i low = _mm256_shuffle_epi8(low_table, _mm256_and_si256(v, nibble));
            const __m256i high = _mm256_shuffle_epi8(high_table, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble));
            const __m256i outside = _mm256_cmpeq_epi8(_mm256_and_si256(low, high), zero);
            const __m256i line_end = _mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, lf));
            const int shift = 32 * half;
            m.end |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(line_end))} << shift;
            m.high |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(v))} << shift;
            other |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(outside))} << shift;
        }
        m.other = other;
        out[b] = m;
    }
}

bool has_avx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Where the pass stands between two blocks.
struct State {
    bool after_end = true;   // the byte before was a line end (or this is the start)
    bool after_first = false;  // the byte before was the first of its line
    bool carry = false;      // a line's search for a spoiling byte runs on
    std::int64_t last_end = -1;  // the file offset of the latest line end
    bool too_long = false;
};

// One block at file offset `base`, of `valid` bytes; `next_is_end` tells whether the byte
// after it ends a line (the end of the file does). Gives the fitting lines that end in it.
// With `ascii_ends_fit`, every ASCII byte but the line ends may stand first or last, and only
// the other bytes at the ends are looked up.
int pass(const char* bytes, std::uint64_t base, const Masks& m, unsigned valid, bool next_is_end,
         const PageRule& rule, bool ascii_ends_fit, State& state, bool& runs_to_the_end) {
    const std::uint64_t in_block = valid == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << valid) - 1;
    const std::uint64_t end = m.end & in_block;
    const std::uint64_t body = ~end & in_block;
    const std::uint64_t first = body & ((end << 1) | std::uint64_t{state.after_end});
    const std::uint64_t before_end = (end >> 1) | (std::uint64_t{next_is_end} << (valid - 1));
    const std::uint64_t last = body & before_end;
    // What spoils a line: an inner byte outside the inner set, a line of one or two bytes,
    // an end byte outside the end set.
    std::uint64_t spoilt = m.other & body & ~first & ~last;
    if (rule.shortest > 1) spoilt |= first & last;
    if (rule.shortest > 2) spoilt |= last & ((first << 1) | std::uint64_t{state.after_first});
    const std::uint64_t suspect = ascii_ends_fit ? m.high : ~std::uint64_t{0};
    for (std::uint64_t ends = (first | last) & m.other & suspect; ends != 0; ends &= ends - 1) {
        const int i = __builtin_ctzll(ends);
        if (!rule.end[static_cast<unsigned char>(bytes[i])]) spoilt |= std::uint64_t{1} << i;
    }
    // Added to the clean bytes, each line's first byte carries through them and lands on the
    // line's end when nothing spoils it, else on the first byte that does.
    const std::uint64_t clean = body & ~spoilt;
    std::uint64_t sum = 0;
    bool carry = __builtin_add_overflow(clean, first, &sum);
    carry |= __builtin_add_overflow(sum, std::uint64_t{state.carry}, &sum);
    const std::uint64_t landed = sum & ~clean & in_block;
    runs_to_the_end = valid == 64 ? carry : ((sum >> valid) & 1);

    if (end != 0) {
        const std::int64_t first_end = static_cast<std::int64_t>(base) + __builtin_ctzll(end);
        if (first_end - state.last_end - 1 > static_cast<std::int64_t>(std::min<std::size_t>(rule.longest, INT64_MAX)))
            state.too_long = true;
        state.last_end = static_cast<std::int64_t>(base) + 63 - __builtin_clzll(end);
    }
    state.after_end = (end >> (valid - 1)) & 1;
    state.after_first = (first >> (valid - 1)) & 1;
    state.carry = carry;
    return count_bits(landed & end);
}

}  // namespace

PageLines::PageLines(std::string game_path, int fd)
    : m_game_path(std::move(game_path)), m_file(nullptr, [fd](void*) { ::close(fd); }), m_fd(fd), m_size(size_at_open(fd)) {}

Result<std::optional<PageLines>> PageLines::scan(std::string_view game_path, const PageRule& rule) {
    const std::vector<ByteRange> ranges = ranges_of(rule.inner);
    if (ranges.size() > max_ranges) return std::optional<PageLines>{};
    auto opened = open_for_reading(game_path);
    if (!opened) return opened.error();
    PageLines lines{std::string(game_path), opened.value()};
    const auto read_error = [&](int err) { return read_failure(lines.m_game_path, std::strerror(err)); };

    // One block ahead of the pass, so that each block knows whether the byte after it ends a line.
    std::unique_ptr<char[]> buffers[2] = {std::unique_ptr<char[]>(new char[chunk_size + 64]),
                                          std::unique_ptr<char[]>(new char[chunk_size + 64])};
    const Classifier classifier(ranges);
    const std::optional<NibbleTables> inner_set = nibble_tables(rule.inner);
    std::vector<Masks> chunk_masks(chunk_size / 64);
    bool ascii_ends_fit = true;
    for (int b = 0; b < 0x80; ++b)
        if (b != '\r' && b != '\n' && !rule.end[static_cast<std::size_t>(b)]) ascii_ends_fit = false;
    State state;
    bool runs_to_the_end = false;
    std::uint64_t offset = 0;
    struct Pending {
        const char* bytes = nullptr;
        std::uint64_t base = 0;
        Masks masks;
        unsigned valid = 0;
    } pending;
    const auto settle = [&](bool next_is_end) {
        if (pending.valid == 0) return;
        lines.m_count += static_cast<std::size_t>(
            pass(pending.bytes, pending.base, pending.masks, pending.valid, next_is_end, rule, ascii_ends_fit, state,
                 runs_to_the_end));
        pending.valid = 0;
    };

    for (int which = 0;; which ^= 1) {
        char* const buffer = buffers[which].get();
        const ssize_t n = read_block(lines.m_fd, buffer, chunk_size, offset, lines.m_size);
        if (n < 0) return read_error(errno);
        const auto size = static_cast<std::size_t>(n);
        if (offset == 0) {
            // Only bytes that cannot be UTF-8 settle the file as Windows-1253 this early.
            Utf8Check check;
            check.feed(std::string_view(buffer, size));
            if (!check.failed() || (size >= 3 && std::string_view(buffer, 3) == "\xEF\xBB\xBF"))
                return std::optional<PageLines>{};
            lines.m_empty = false;
        }
        if (n == 0) break;
        std::memset(buffer + size, 0, 64);
        const std::size_t blocks = (size + 63) / 64;
#if defined(__x86_64__)
        if (has_avx2() && inner_set) masks_avx2(buffer, blocks, *inner_set, chunk_masks.data());
        else
#endif
            for (std::size_t b = 0; b < blocks; ++b) chunk_masks[b] = classifier.masks_of(buffer + 64 * b);
        // The last block of the chunk before waits for this one's first byte.
        settle(chunk_masks[0].end & 1);
        lines.m_marks.push_back({static_cast<std::uint64_t>(state.last_end + 1), lines.m_count});
        std::size_t count = 0;
        for (std::size_t b = 0; b + 1 < blocks; ++b) {
            // A mark every kilobyte keeps the reading again for the drawn line short.
            if (b % 16 == 0 && b > 0)
                lines.m_marks.push_back({static_cast<std::uint64_t>(state.last_end + 1), lines.m_count + count});
            count += static_cast<std::size_t>(pass(buffer + 64 * b, offset + 64 * b, chunk_masks[b], 64,
                                                   chunk_masks[b + 1].end & 1, rule, ascii_ends_fit, state,
                                                   runs_to_the_end));
        }
        lines.m_count += count;
        const std::size_t last = blocks - 1;
        pending = {buffer + 64 * last, offset + 64 * last, chunk_masks[last], static_cast<unsigned>(size - 64 * last)};
        offset += size;
    }
    settle(true);
    if (runs_to_the_end) ++lines.m_count;
    if (static_cast<std::int64_t>(offset) - state.last_end - 1 > static_cast<std::int64_t>(std::min<std::size_t>(rule.longest, INT64_MAX)))
        state.too_long = true;
    if (state.too_long) return std::optional<PageLines>{};
    return std::optional<PageLines>{std::move(lines)};
}

Result<std::string> PageLines::raw(std::size_t k, const PageRule& rule) const {
    const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), k,
                                        [](std::size_t value, const Mark& m) { return value < m.count_before; });
    const Mark mark = after == m_marks.begin() ? Mark{0, 0} : *(after - 1);
    auto opened = LineScan::open(m_game_path);
    if (!opened) return opened.error();
    std::size_t index = mark.count_before;
    std::string found;
    bool seen = false;
    auto scanned = opened.value().lines(
        [&](std::string_view line, std::uint64_t) {
            if (!rule.fits(line) || index++ < k) return true;
            found.assign(line);
            seen = true;
            return false;
        },
        mark.line_start);
    if (!scanned) return scanned.error();
    if (!seen) return opened.value().changed_error();
    return found;
}

}  // namespace surface
