// The first lines of a file: one pass over the start of it in 64-byte blocks, and the general reading block by block.
#include "surface/first_lines.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "surface/code_page.h"
#include "surface/kept_lines.h"
#include "surface/line_scan.h"

namespace surface {

std::vector<std::string> FirstLines::strings() const {
    std::vector<std::string> all;
    all.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) all.emplace_back((*this)[i]);
    return all;
}

namespace {

// The first read of a file's start: a hundred lines of names or words are a few kilobytes,
// however long the file.
constexpr std::size_t start_size = 4096;

// Decodes the lines from `first` on whose reading differs from their bytes, after all the text.
void decode_lines(std::string& text, std::vector<LineSpan>& spans, std::size_t first, Encoding encoding) {
    for (std::size_t i = first; i < spans.size(); ++i) {
        LineSpan& span = spans[i];
        const auto raw = [&] { return std::string_view(text).substr(span.begin, span.size); };
        if (!has_non_ascii(raw())) continue;
        if (encoding == Encoding::Windows1253) {
            const std::size_t at = text.size();
            text.resize(at + cp1253::decoded_room(span.size));
            const char* end = cp1253::decode_into(text.data() + at, raw());
            text.resize(static_cast<std::size_t>(end - text.data()));
            span = {at, text.size() - at};
        } else if (!utf8::is_valid(raw())) {
            // Only a file with a byte-order mark holds ill-formed UTF-8; valid UTF-8 is its own reading.
            const std::string decoded = decode_line(raw(), Encoding::Utf8);
            span = {text.size(), decoded.size()};
            text += decoded;
        }
    }
}

// The general reading, block by block, for a file whose first bytes do not settle its first lines.
Result<Encoding> scan_first_lines(LineScan& scan, std::size_t count, LineForm form, std::string& text,
                                  std::vector<LineSpan>& spans) {
    scan.start_small(start_size);
    // A line of a word file is a word or a name, seldom more than a dozen bytes.
    const std::size_t expected_lines = std::min<std::size_t>(count, 256);
    spans.reserve(expected_lines);
    text.reserve(expected_lines * 16);
    std::size_t first_non_ascii = SIZE_MAX;
    if (count > 0) {
        auto scanned = scan.lines([&](std::string_view raw, std::uint64_t) {
            if (first_non_ascii == SIZE_MAX && has_non_ascii(raw)) first_non_ascii = spans.size();
            spans.push_back({text.size(), raw.size()});
            text.append(raw);
            return spans.size() < count;
        });
        if (!scanned) return scanned.error();
    }
    // ASCII reads alike in either encoding, so only other letters need the rest of the file.
    if (first_non_ascii == SIZE_MAX) return scan.bom() ? Encoding::Utf8 : Encoding::Windows1253;
    auto encoding = scan.encoding();
    if (!encoding) return encoding.error();
    if (form == LineForm::Decoded) decode_lines(text, spans, first_non_ascii, encoding.value());
    return encoding.value();
}

// Bit i of each mask tells what byte i of a block of 64 is.
struct BlockMasks {
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t high = 0;  // 0x80 and above
};

BlockMasks block_masks(const char* p) {
    BlockMasks m;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        const auto bits = [](__m128i x) { return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(x))}; };
        m.cr |= bits(_mm_cmpeq_epi8(v, cr)) << (16 * part);
        m.lf |= bits(_mm_cmpeq_epi8(v, lf)) << (16 * part);
        m.high |= bits(v) << (16 * part);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (p[i] == '\r') m.cr |= bit;
        if (p[i] == '\n') m.lf |= bit;
        if (static_cast<unsigned char>(p[i]) >= 0x80) m.high |= bit;
    }
#endif
    return m;
}

// The masks of the last `n` (below 64) bytes; the bits past them are clear.
BlockMasks tail_masks(const char* p, std::size_t n) {
    char block[64] = {};
    std::memcpy(block, p, n);
    return block_masks(block);
}

// The bits of the block at `at` from the one of byte `start` on (all of them when it lies before).
std::uint64_t from_bit(std::size_t start, std::size_t at) {
    if (start <= at) return ~std::uint64_t{0};
    return start - at >= 64 ? 0 : ~std::uint64_t{0} << (start - at);
}

}  // namespace

bool FirstLines::take_start(std::string_view bytes, bool whole, std::size_t count, LineForm form) {
    const char* const base = bytes.data();
    const std::size_t n = bytes.size();
    // A file shorter than the mark holds no mark: its bytes are lines like any others.
    const bool bom = n >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
    // Gathered here and only then stored, so that bytes which do not settle the lines leave this
    // object as it was. A game asks for a hundred lines; more than this many are left to the
    // general reading, so that the gathering takes a few kilobytes of the stack, not sixty-four.
    LineSpan spans[512];
    const std::size_t most = std::min(count, std::size(spans));
    std::size_t lines = 0;
    std::size_t first_non_ascii = SIZE_MAX;
    std::size_t non_ascii_bytes = 0;
    std::size_t start = bom ? 3 : 0;  // where the next line starts
    bool high_before = false;         // that line holds a byte above ASCII in the blocks before
    bool cr_before = false;           // the block before ends in a CR
    bool done = count == 0;  // `most` lines gathered
    for (std::size_t at = 0; at < n && !done; at += 64) {
        const BlockMasks m = n - at >= 64 ? block_masks(base + at) : tail_masks(base + at, n - at);
        // The CRs of this block that an LF follows, in it or first in the next one.
        const bool lf_next = at + 64 < n && base[at + 64] == '\n';
        const std::uint64_t cr_lf = m.cr & ((m.lf >> 1) | (std::uint64_t{lf_next} << 63));
        std::uint64_t from = from_bit(start, at);  // the bytes of the block from the line's start on
        // An LF right after a CR is the second byte of one line end.
        for (std::uint64_t ends = m.cr | (m.lf & ~((m.cr << 1) | std::uint64_t{cr_before})); ends != 0; ends &= ends - 1) {
            const auto i = static_cast<unsigned>(__builtin_ctzll(ends));
            const std::uint64_t before_end = (std::uint64_t{1} << i) - 1;
            const std::size_t size = at + i - start;
            if (high_before || (m.high & from & before_end) != 0) {
                if (first_non_ascii == SIZE_MAX) first_non_ascii = lines;
                non_ascii_bytes += size;
            }
            spans[lines++] = {start, size};
            if (lines == most) {
                if (most < count) return false;
                done = true;
                break;
            }
            // A CR that ends what was read may have its LF next: bytes that are not the whole file
            // then hold too few lines, which is found after the pass.
            const unsigned pair = (cr_lf >> i) & 1;
            start = at + i + 1 + pair;
            from = (~before_end << 1) << pair;
            high_before = false;
        }
        cr_before = (m.cr >> 63) != 0;
        high_before = high_before || (m.high & from) != 0;
    }
    if (!done) {
        // The last line runs on past what was read, unless the file ends here.
        if (!whole) return false;
        if (start < n) {
            if (high_before) {
                if (first_non_ascii == SIZE_MAX) first_non_ascii = lines;
                non_ascii_bytes += n - start;
            }
            spans[lines++] = {start, n - start};
        }
    }
    Encoding encoding = Encoding::Windows1253;
    if (bom) {
        encoding = Encoding::Utf8;
    } else if (first_non_ascii != SIZE_MAX) {
        // Settled as detect_encoding settles it for the whole file: by a byte that cannot be
        // UTF-8, or by the end of the file.
        Utf8Check check;
        check.feed(bytes);
        if (!check.failed() && !whole) return false;
        if (!check.failed() && check.complete() && check.any_non_ascii()) encoding = Encoding::Utf8;
    }
    const bool decode = form == LineForm::Decoded && first_non_ascii != SIZE_MAX;
    m_spans.assign(spans, spans + lines);
    m_text.reserve(bytes.size() + (decode ? 3 * non_ascii_bytes + 1 : 0));
    m_text.assign(bytes);
    if (decode) decode_lines(m_text, m_spans, first_non_ascii, encoding);
    m_form = form;
    m_encoding = encoding;
    m_start_size = bytes.size();
    m_count = count;
    m_from_start = true;
    m_whole = whole;
    return true;
}

bool FirstLines::same_start(std::string_view bytes, bool whole, std::size_t count, LineForm form) const {
    return m_from_start && m_count == count && m_form == form && m_whole == whole && m_start_size == bytes.size() &&
           std::memcmp(m_text.data(), bytes.data(), bytes.size()) == 0;
}

Result<bool> read_first_lines_again(std::string_view game_path, std::size_t count, FirstLines& lines,
                                    LineForm form, Rereading how) {
    auto opened = how.held ? how.held->open(game_path) : open_for_reading(game_path);
    if (!opened) return opened.error();
    const ReadableFile file = opened.value();
    {
        // Closed on every way out but the general reading's, which takes the file over, unless it is held.
        FdGuard closer(how.held ? -1 : file.fd);
        if (how.unless_unchanged && lines.read_from(file.stamp)) return false;
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(file.size, start_size));
        char start[start_size];
        // A read that brings less than the size the file had at the open finds it cut short: the
        // general reading then says what it finds.
        if (wanted == 0 || read_at(file.fd, start, wanted, 0) == static_cast<ssize_t>(wanted)) {
            const std::string_view bytes(start, wanted);
            const bool whole = file.size <= start_size;
            const auto stamped = [&] {
                lines.m_stamp = file.stamp;
                lines.m_settled = file.settled;
            };
            if (lines.same_start(bytes, whole, count, form)) {
                stamped();
                return false;
            }
            // Into `lines` itself, whose buffers are then used again.
            if (lines.take_start(bytes, whole, count, form)) {
                stamped();
                return true;
            }
        }
        closer.release();
        if (how.held) how.held->let_go();
    }
    LineScan scan = LineScan::adopt(game_path, file);
    FirstLines fresh;
    auto encoding = scan_first_lines(scan, count, form, fresh.m_text, fresh.m_spans);
    if (!encoding) return encoding.error();
    fresh.m_form = form;
    fresh.m_encoding = encoding.value();
    fresh.m_stamp = file.stamp;
    fresh.m_settled = file.settled;
    lines = std::move(fresh);
    return true;
}

bool FirstLines::unchanged_since_read(std::string_view game_path) const {
    const std::optional<FileStamp> now = stamp_of(game_path);
    return now && read_from(*now);
}

Result<FirstLines> read_first_lines(std::string_view game_path, std::size_t count, LineForm form) {
    FirstLines lines;
    auto read = read_first_lines_again(game_path, count, lines, form);
    if (!read) return read.error();
    return lines;
}

}  // namespace surface
