// A text file read block by block as it is split into lines, without holding the file or a string per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sys/types.h>
#include <memory>
#include <string>
#include <string_view>

#include "surface/result.h"
#include "surface/text_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace surface {

// What a read gives as its reason when a line that was there is gone at the next reading.
inline constexpr const char* changed_detail = "the file changed while it was being read";

// A file a count has read, held open (and so under its shared lock) to find its lines again,
// reading no further than the size it had at the open. A file that came whole in the count's
// first read and is no larger than `kept_size` keeps its bytes, so finding a line in it again
// reads nothing. It owns the descriptor and closes it when it goes; it moves, but is not copied.
class CountedFile {
public:
    static constexpr std::size_t kept_size = 4096;

    explicit CountedFile(ReadableFile file);
    CountedFile(CountedFile&& other) noexcept;
    CountedFile& operator=(CountedFile&& other) noexcept;
    CountedFile(const CountedFile&) = delete;
    CountedFile& operator=(const CountedFile&) = delete;
    ~CountedFile();

    int fd() const { return m_fd; }
    std::uint64_t size() const { return m_size; }
    // Given what the first read (from the file's start) brought.
    void keep_if_whole(const char* bytes, std::size_t n);
    // A file no larger than kept_size read whole into the kept bytes with one read, with no
    // buffer between; false, keeping nothing, for a larger file or a read that brings less.
    bool keep_small();
    // The kept bytes: empty unless the file came whole and is not empty.
    std::string_view kept() const { return m_whole; }
    // pread that goes on after a signal and reads nothing at or past the size at the open (from
    // the kept bytes when there are some): the bytes read, 0 at the end, -1 with errno set.
    ssize_t read(char* buffer, std::size_t size, std::uint64_t offset) const;

private:
    int m_fd;
    std::uint64_t m_size;
    std::string m_whole;
};

// A read of a game's file that failed: the system's reason, or what else went wrong.
FileError read_failure(std::string_view game_path, std::string detail);

// The bits set in x. The baseline instruction set has no popcount, and std::popcount would call
// out to a library routine; this is the same count in a dozen inline operations.
[[gnu::always_inline]] inline int count_bits(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// Well-formed UTF-8 checked a block at a time, with the verdict utf8::is_valid gives the
// whole text; a sequence may be cut between two blocks.
class Utf8Check {
public:
    void feed(std::string_view bytes);
    bool failed() const { return m_state == reject; }
    // Valid so far and not inside a sequence: a text that ended here would be valid.
    bool complete() const { return m_state == accept; }
    bool any_non_ascii() const { return m_non_ascii; }
    bool operator==(const Utf8Check&) const = default;

    static constexpr std::uint8_t accept = 0;
    static constexpr std::uint8_t reject = 8;

private:
    std::uint8_t m_state = accept;
    bool m_non_ascii = false;
};

// The first CR or LF in [p, end), or end.
inline const char* find_line_end(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (hits != 0) return p + __builtin_ctz(static_cast<unsigned>(hits));
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

// Splits a file into lines as decode_text does (CR LF, lone LF and lone CR end a line; a
// line end at the very end adds no line; a UTF-8 byte-order mark is not part of the first
// line) and settles its encoding as detect_encoding would for the whole file, reading no
// further than the caller's lines and the encoding need.
class LineScan {
public:
    // Opens the file with the checks and errors of read_text_file.
    static Result<LineScan> open(std::string_view game_path);
    // Takes over a file open_for_reading opened (and closes it), to read it line by line from its start.
    static LineScan adopt(std::string_view game_path, ReadableFile file);

    // Calls on_line(raw, offset) for each line from the line that starts at byte `from`,
    // in file order: raw is the line's bytes without its end, offset where it starts in
    // the file. Stops early when on_line returns false.
    template <typename OnLine>
    Status lines(OnLine&& on_line, std::uint64_t from = 0);

    // Reads start at `bytes` and double up to a whole block: for a caller that wants only the
    // first lines of what may be a large file, and would otherwise copy a whole block it never uses.
    void start_small(std::size_t bytes) { m_read_size = bytes; }

    // The file's encoding; reads on past the lines scanned so far only when those do not
    // already settle it.
    Result<Encoding> encoding();
    // Whether the bytes scanned so far still allow the file to be UTF-8 (and a line's
    // reading could depend on the rest of the file).
    bool utf8_open() const { return !m_bom && !m_check.failed(); }
    bool bom() const { return m_bom; }
    // For a line that was there at the first reading and is gone at the next.
    FileError changed_error() const;

private:
    LineScan(std::string game_path, ReadableFile file);

    // Moves the unread bytes to the front and reads more after them; false at the end of the file.
    Result<bool> refill();
    FileError read_error(int err) const;

    std::string m_game_path;
    CountedFile m_file;  // never keeps bytes: a scan reads each part once
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_read_size = SIZE_MAX;  // the most the next read asks for
    std::uint64_t m_buffer_offset = 0;  // file offset of m_buffer[0]
    std::size_t m_begin = 0;            // first unread byte in the buffer
    std::size_t m_end = 0;              // end of the bytes read into the buffer
    bool m_skip_lf = false;             // the last block ended with a CR whose LF may come next
    bool m_bom = false;
    Utf8Check m_check;
    std::uint64_t m_checked_to = 0;  // bytes from the start that the check has seen
    bool m_at_eof = false;           // the check has seen the whole file
};

template <typename OnLine>
Status LineScan::lines(OnLine&& on_line, std::uint64_t from) {
    m_buffer_offset = from;
    m_begin = m_end = 0;
    m_skip_lf = false;
    for (;;) {
        auto more = refill();
        if (!more) return more.error();
        const char* const base = m_buffer.get();
        const char* p = base + m_begin;
        const char* const end = base + m_end;
        for (;;) {
            const char* q = find_line_end(p, end);
            if (q == end) break;
            if (!on_line(std::string_view(p, static_cast<std::size_t>(q - p)), m_buffer_offset + (p - base)))
                return Done{};
            if (*q == '\r' && q + 1 == end) {
                m_skip_lf = true;
                ++q;
            } else {
                q += (*q == '\r' && q[1] == '\n') ? 2 : 1;
            }
            p = q;
        }
        m_begin = static_cast<std::size_t>(p - base);
        if (!more.value()) {
            if (p < end) on_line(std::string_view(p, static_cast<std::size_t>(end - p)), m_buffer_offset + (p - base));
            return Done{};
        }
    }
}

}  // namespace surface
