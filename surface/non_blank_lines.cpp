// The bit-mask pass over 64-byte blocks: line ends, and the first non-space byte after each line start.
#include "surface/non_blank_lines.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

#include "surface/bulk_path.h"
#include "surface/line_scan.h"
#include "surface/mapped_bytes.h"
#include "surface/paths.h"

#if defined(__x86_64__)
#include "surface/lane_carry.h"
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace surface {

namespace {

// Each read is a system call, and most reads of a file counted before are only compared; a read
// that changed is counted whole, though, so reads are not made larger still (reads of 128 KiB made
// a New Game after a change a third slower on a 300 KB file, reads of 32 KiB one on the same file
// slower by the calls).
constexpr std::size_t chunk_size = 64 * 1024;
// The drawn word is found again by reading from the checkpoint before it, so checkpoints are
// close together: each read then costs a few kilobytes, not a whole chunk.
constexpr std::size_t checkpoint_size = 4 * 1024;

// A line's blankness needs only where lines end and where spaces are; which end byte it is
// does not matter, since a CR LF's empty middle line is blank anyway.
struct Masks {
    std::uint64_t end = 0;
    std::uint64_t space = 0;
};

// Bit i of each mask tells what byte i of the 64 is.
[[gnu::always_inline]] inline Masks masks_of(const char* p) {
    Masks m;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i space = _mm_set1_epi8(' ');
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        const auto bits = [](__m128i hits) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)));
        };
        m.end |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))) << (16 * part);
        m.space |= bits(_mm_cmpeq_epi8(v, space)) << (16 * part);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (p[i] == '\r' || p[i] == '\n') m.end |= bit;
        if (p[i] == ' ') m.space |= bit;
    }
#endif
    return m;
}

struct Block {
    std::uint64_t firsts;  // the first non-space byte of each non-blank line that starts or goes on here
};

// One block of `valid` bytes (64 but at the end of a read), carrying the state on to the next.
[[gnu::always_inline]] inline Block pass(const Masks& m, unsigned valid, NonBlankLines::State& state) {
    const std::uint64_t in_block = valid == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << valid) - 1;
    const std::uint64_t end = m.end & in_block;
    const std::uint64_t space = m.space & in_block;
    // A CR LF is one line end, but the LF's start lands on the LF and so counts as a blank line.
    const std::uint64_t starts = ((end << 1) | std::uint64_t{state.after_end}) & in_block;
    // Added to the spaces, each start carries through the run of spaces it begins and lands on the
    // first byte after them that is not a space: a line end for a blank line, else the word.
    std::uint64_t sum = 0;
    bool carry = __builtin_add_overflow(space, starts, &sum);
    carry |= __builtin_add_overflow(sum, std::uint64_t{state.in_spaces}, &sum);
    const std::uint64_t landed = sum & ~space & in_block;
    Block block{landed & ~end};
    const unsigned last = valid - 1;
    state.after_end = (end >> last) & 1;
    state.in_spaces = valid == 64 ? carry : ((sum >> valid) & 1);
    return block;
}

// Runs the pass over `n` bytes; calls on_block(index, block) for each 64-byte block.
template <typename OnBlock>
void pass_over(const char* bytes, std::size_t n, NonBlankLines::State& state, OnBlock&& on_block) {
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        if (!on_block(i, pass(masks_of(bytes + i), 64, state))) return;
    }
    if (i < n) {
        char tail[64] = {};
        std::memcpy(tail, bytes + i, n - i);
        on_block(i, pass(masks_of(tail), static_cast<unsigned>(n - i), state));
    }
}

// The non-blank lines that begin or go on in `n` bytes.
std::size_t count_baseline(const char* bytes, std::size_t n, NonBlankLines::State& state) {
    std::size_t count = 0;
    pass_over(bytes, n, state, [&](std::size_t, Block block) {
        count += static_cast<std::size_t>(count_bits(block.firsts));
        return true;
    });
    return count;
}

#if defined(__x86_64__)
// The same masks from two 32-byte loads, on processors that have them.
// (Lambdas would not take the function's instruction set along, so the masks are spelt out.)
[[gnu::target("avx2")]] inline Masks masks_of_avx2(const char* p) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i space = _mm256_set1_epi8(' ');
    const __m256i low_end = _mm256_or_si256(_mm256_cmpeq_epi8(low, cr), _mm256_cmpeq_epi8(low, lf));
    const __m256i high_end = _mm256_or_si256(_mm256_cmpeq_epi8(high, cr), _mm256_cmpeq_epi8(high, lf));
    Masks m;
    m.end = static_cast<unsigned>(_mm256_movemask_epi8(low_end)) |
            std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(high_end))} << 32;
    m.space = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, space))) |
              std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, space)))} << 32;
    return m;
}

[[gnu::target("avx2,popcnt")]] std::size_t count_avx2(const char* bytes, std::size_t n, NonBlankLines::State& state) {
    std::size_t count = 0;
    std::size_t i = 0;
    // A copy of the state stays in registers; the caller's could share memory with the bytes
    // and would be stored and loaded again for every block.
    NonBlankLines::State local = state;
    for (; i + 64 <= n; i += 64)
        count += static_cast<std::size_t>(__builtin_popcountll(pass(masks_of_avx2(bytes + i), 64, local).firsts));
    state = local;
    return count + count_baseline(bytes + i, n - i, state);
}
#endif

#if defined(__x86_64__)
// Eight blocks at once, one in each 64-bit lane: each lane's sum is the one pass() makes, with the
// carries between lanes added as in one 512-bit number. The masks of a run of blocks are all
// stored before any is loaded back eight at a time: a load that right follows the stores it
// reads would wait for them.
[[gnu::target("avx512f,avx512bw,avx512vpopcntdq,avx2,popcnt")]] std::size_t count_avx512(
    const char* bytes, std::size_t n, NonBlankLines::State& state) {
    constexpr std::size_t run_blocks = 64;
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    const __m512i space = _mm512_set1_epi8(' ');
    // The line ends of a run of blocks, after those of the block before them.
    alignas(64) unsigned long long ends[run_blocks + 8];
    alignas(64) unsigned long long spaces[run_blocks];
    ends[7] = state.after_end ? std::uint64_t{1} << 63 : 0;
    unsigned carry = state.in_spaces ? 1 : 0;
    __m512i counts = _mm512_setzero_si512();
    std::size_t i = 0;
    while (n - i >= 512) {
        const std::size_t blocks = std::min(run_blocks, (n - i) / 512 * 8);
        for (std::size_t k = 0; k < blocks; ++k) {
            const __m512i v = _mm512_loadu_si512(bytes + i + 64 * k);
            ends[8 + k] = _cvtmask64_u64(_kor_mask64(_mm512_cmpeq_epi8_mask(v, cr), _mm512_cmpeq_epi8_mask(v, lf)));
            spaces[k] = _cvtmask64_u64(_mm512_cmpeq_epi8_mask(v, space));
        }
        for (std::size_t k = 0; k < blocks; k += 8) {
            const __m512i end = _mm512_load_si512(ends + 8 + k);
            const __m512i blanks = _mm512_load_si512(spaces + k);
            const __m512i before = _mm512_loadu_si512(ends + 7 + k);
            const __m512i starts = _mm512_or_si512(_mm512_slli_epi64(end, 1), _mm512_srli_epi64(before, 63));
            const __m512i sum = add_with_lane_carries(blanks, starts, carry);
            counts = _mm512_add_epi64(counts, _mm512_popcnt_epi64(_mm512_andnot_si512(_mm512_or_si512(blanks, end), sum)));
        }
        ends[7] = ends[7 + blocks];
        i += 64 * blocks;
    }
    state.after_end = (ends[7] >> 63) != 0;
    state.in_spaces = carry != 0;
    const auto count = static_cast<std::size_t>(_mm512_reduce_add_epi64(counts));
    return count + count_avx2(bytes + i, n - i, state);
}
#endif

using Count = std::size_t (*)(const char* bytes, std::size_t n, NonBlankLines::State& state);

// The count for the processor and the path chosen, asked once for a whole file rather than for
// each checkpoint of it.
Count choose_count() {
#if defined(__x86_64__)
    const BulkPath path = chosen_bulk_path();
    if (processor_has(BulkPath::Avx512) && (path == BulkPath::Best || path == BulkPath::Avx512)) return count_avx512;
    if (processor_has(BulkPath::Avx2) && path != BulkPath::Plain) return count_avx2;
#endif
    return count_baseline;
}

}  // namespace

Result<NonBlankLines> NonBlankLines::scan(std::string_view game_path) {
    auto opened = open_for_reading(game_path);
    if (!opened) return opened.error();
    return scan(game_path, opened.value());
}

void NonBlankLines::Remembered::forget() {
    m_valid = false;
    m_bytes.release();
    std::vector<Chunk>().swap(m_chunks);
}

Result<NonBlankLines> NonBlankLines::scan(std::string_view game_path, ReadableFile file, Remembered* last) {
    NonBlankLines result{std::string(game_path), file};
    const auto read_error = [&](int err) {
        if (last) last->forget();
        return read_failure(result.m_game_path, std::strerror(err));
    };

    Utf8Check check;
    State state;
    bool bom = false;
    const Count count_non_blank = choose_count();
    // The file's bytes from `offset` on, in file order.
    const auto take = [&](const char* data, std::size_t n, std::uint64_t offset) {
        std::string_view bytes(data, n);
        if (offset == 0) {
            result.m_file.keep_if_whole(data, n);
            // A file shorter than the mark holds no mark: its bytes are lines like any others.
            bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
            if (bom) bytes.remove_prefix(3);
        }
        const std::uint64_t start = offset + n - bytes.size();
        for (std::size_t at = 0; at < bytes.size(); at += checkpoint_size) {
            const std::size_t piece = std::min(checkpoint_size, bytes.size() - at);
            result.m_chunks.push_back({start + at, result.m_count, state, check});
            if (!bom && !check.failed()) check.feed(bytes.substr(at, piece));
            result.m_count += count_non_blank(bytes.data() + at, piece, state);
        }
    };
    // A file large enough to be mapped is not kept: its bytes would cost as much memory again.
    Remembered* const keep = last && result.m_file.size() < MappedBytes::smallest ? last : nullptr;
    if (last && !keep) last->forget();
    if (result.m_file.keep_small()) {
        if (last) last->forget();
        // A small file is counted where it is kept, with no buffer between.
        const std::string_view kept = result.m_file.kept();
        take(kept.data(), kept.size(), 0);
    } else if (const auto mapped = MappedBytes::map(result.m_file.fd(), result.m_file.size())) {
        result.m_chunks.reserve(mapped->size() / checkpoint_size + 1);
        if (!mapped->guarded([&](const char* data, std::size_t n) { take(data, n, 0); }))
            return read_failure(result.m_game_path, changed_detail);
    } else {
        const bool compare = keep && keep->m_valid;
        if (keep) {
            if (!compare) {
                keep->forget();
                keep->m_bytes.reserve(result.m_file.size());
            }
            // Until this count is whole: a read that fails on the way leaves nothing to go by.
            keep->m_valid = false;
        }
        result.m_chunks.reserve(static_cast<std::size_t>(result.m_file.size() / checkpoint_size + 2));
        std::unique_ptr<char[]> buffer(new char[chunk_size]);
        // The `n` bytes at `offset` are those the count before read there. When the pass stands
        // at `offset` as it stood then, and that count noted where it stood at `offset + n`, its
        // checkpoints over these bytes hold again (their counts moved by what changed before
        // them), and so does what it found in them: they are taken over, and nothing is counted.
        const auto take_over = [&](std::uint64_t offset, std::size_t n) {
            const std::vector<Chunk>& old = keep->m_chunks;
            const auto at = [&](std::uint64_t where) {
                return std::lower_bound(old.begin(), old.end(), where,
                                        [](const Chunk& c, std::uint64_t value) { return c.offset < value; });
            };
            // At the start the pass always stands alike (a byte-order mark puts the first checkpoint after it).
            const auto first = offset == 0 ? old.begin() : at(offset);
            if (offset != 0 && (first == old.end() || first->offset != offset || !(first->state == state) ||
                                !(first->check == check)))
                return false;
            const auto last = at(offset + n);
            if (last == old.end() ? offset + n != keep->m_size : last->offset != offset + n) return false;
            const std::size_t before = first == old.end() ? keep->m_count : first->count_before;
            for (auto c = first; c != last; ++c) {
                result.m_chunks.push_back(*c);
                result.m_chunks.back().count_before = c->count_before - before + result.m_count;
            }
            result.m_count += (last == old.end() ? keep->m_count : last->count_before) - before;
            state = last == old.end() ? keep->m_state : last->state;
            check = last == old.end() ? keep->m_check : last->check;
            if (offset == 0) {
                bom = keep->m_bom;
                result.m_file.keep_if_whole(buffer.get(), n);
            }
            return true;
        };
        std::uint64_t offset = 0;
        for (;;) {
            const ssize_t n = result.m_file.read(buffer.get(), chunk_size, offset);
            if (n < 0) return read_error(errno);
            const auto got = static_cast<std::size_t>(n);
            // Reading nothing is the file's end, which must be where it was.
            const bool same = compare && keep->m_bytes.same(offset, buffer.get(), got, got == 0);
            if (got == 0 && same) break;
            if (same && take_over(offset, got)) {
                offset += got;
                continue;
            }
            if (keep && !same) keep->m_bytes.put(offset, buffer.get(), got);
            if (got == 0) break;
            take(buffer.get(), got, offset);
            offset += got;
        }
        if (keep) {
            keep->m_valid = true;
            keep->m_chunks = result.m_chunks;
            keep->m_count = result.m_count;
            keep->m_check = check;
            keep->m_state = state;
            keep->m_bom = bom;
            keep->m_size = offset;
        }
    }
    // Any byte makes a line: a blank one is a line end alone.
    result.m_empty = result.m_chunks.empty();
    result.m_encoding = bom || (!check.failed() && check.complete() && check.any_non_ascii()) ? Encoding::Utf8
                                                                                             : Encoding::Windows1253;
    return result;
}

Result<std::string> NonBlankLines::from_first_non_space(std::size_t k) const {
    const auto changed = [&] { return read_failure(m_game_path, changed_detail); };
    const auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), k,
                                        [](std::size_t value, const Chunk& c) { return value < c.count_before; });
    if (after == m_chunks.begin()) return changed();
    const Chunk& chunk = *(after - 1);

    // A kept file is looked at where it is kept; any other is read again from the checkpoint.
    char read_into[checkpoint_size];
    const std::string_view kept = m_file.kept();
    const char* const near = kept.empty() ? read_into : kept.data() + std::min<std::uint64_t>(chunk.offset, kept.size());
    const ssize_t n = kept.empty() ? m_file.read(read_into, checkpoint_size, chunk.offset)
                                   : static_cast<ssize_t>(std::min<std::uint64_t>(checkpoint_size, kept.size() - (near - kept.data())));
    if (n < 0) return read_failure(m_game_path, std::strerror(errno));
    State state = chunk.state;
    std::size_t count = chunk.count_before;
    std::size_t found = 0;  // in `near`
    bool seen = false;
    pass_over(near, static_cast<std::size_t>(n), state, [&](std::size_t index, Block block) {
        const auto here = static_cast<std::size_t>(count_bits(block.firsts));
        if (count + here <= k) {
            count += here;
            return true;
        }
        std::uint64_t bits = block.firsts;
        for (std::size_t skip = k - count; skip > 0; --skip) bits &= bits - 1;
        found = index + static_cast<std::size_t>(std::countr_zero(bits));
        seen = true;
        return false;
    });
    if (!seen) return changed();

    // The line runs on to its end, most often inside what was read, else in the blocks after it.
    const char* const stop = find_line_end(near + found, near + n);
    std::string line(static_cast<const char*>(near) + found, stop);
    if (stop < near + n) return line;
    std::unique_ptr<char[]> buffer(new char[chunk_size]);
    for (std::uint64_t at = chunk.offset + static_cast<std::uint64_t>(n);;) {
        const ssize_t more = m_file.read(buffer.get(), chunk_size, at);
        if (more < 0) return read_failure(m_game_path, std::strerror(errno));
        const char* const begin = buffer.get();
        const char* const end_of_line = find_line_end(begin, begin + more);
        line.append(begin, end_of_line);
        if (end_of_line < begin + more || more == 0) return line;
        at += static_cast<std::uint64_t>(more);
    }
}

}  // namespace surface
