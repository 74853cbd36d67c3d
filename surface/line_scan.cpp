// Block reads, the UTF-8 check that carries over between blocks, and the settling of a file's encoding.
#include "surface/line_scan.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "surface/paths.h"

namespace surface {

namespace {

constexpr std::size_t block_size = 64 * 1024;

// Byte classes of the check: what a byte may be in a well-formed sequence.
enum Class : std::uint8_t { Ascii, Cont80, Cont90, ContA0, Bad, Lead2, LeadE0, Lead3, LeadED, LeadF0, Lead4, LeadF4 };

constexpr std::array<std::uint8_t, 256> byte_classes = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t c = Bad;
        if (b < 0x80) c = Ascii;
        else if (b < 0x90) c = Cont80;
        else if (b < 0xA0) c = Cont90;
        else if (b < 0xC0) c = ContA0;
        else if (b >= 0xC2 && b <= 0xDF) c = Lead2;
        else if (b == 0xE0) c = LeadE0;
        else if (b == 0xED) c = LeadED;
        else if (b >= 0xE1 && b <= 0xEF) c = Lead3;
        else if (b == 0xF0) c = LeadF0;
        else if (b >= 0xF1 && b <= 0xF3) c = Lead4;
        else if (b == 0xF4) c = LeadF4;
        classes[static_cast<std::size_t>(b)] = c;
    }
    return classes;
}();

// States: 0 between characters, 1-3 that many continuation bytes to come, 4-7 the narrowed
// second byte after E0, ED, F0 and F4 (which rule out overlong forms, surrogates and values
// past U+10FFFF), 8 rejected for good.
constexpr std::uint8_t R = Utf8Check::reject;
constexpr std::uint8_t transitions[9][12] = {
    //       Asc Cont80 Cont90 ContA0 Bad Lead2 E0 Lead3 ED F0 Lead4 F4
    /* 0 */ {0, R, R, R, R, 1, 4, 2, 5, 6, 3, 7},
    /* 1 */ {R, 0, 0, 0, R, R, R, R, R, R, R, R},
    /* 2 */ {R, 1, 1, 1, R, R, R, R, R, R, R, R},
    /* 3 */ {R, 2, 2, 2, R, R, R, R, R, R, R, R},
    /* 4 */ {R, R, R, 1, R, R, R, R, R, R, R, R},
    /* 5 */ {R, 1, 1, R, R, R, R, R, R, R, R, R},
    /* 6 */ {R, R, 2, 2, R, R, R, R, R, R, R, R},
    /* 7 */ {R, 2, R, R, R, R, R, R, R, R, R, R},
    /* 8 */ {R, R, R, R, R, R, R, R, R, R, R, R},
};

bool has_non_ascii_16(const char* p) {
#if defined(__SSE2__)
    return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) != 0;
#else
    for (int i = 0; i < 16; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return true;
    return false;
#endif
}

}  // namespace

void Utf8Check::feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    std::uint8_t state = m_state;
    while (p < end && state != reject) {
        // Runs of ASCII between characters are the common case and are skipped in bulk.
        if (state == accept && end - p >= 16 && !has_non_ascii_16(p)) {
            p += 16;
            continue;
        }
        const auto byte = static_cast<unsigned char>(*p++);
        if (byte >= 0x80) m_non_ascii = true;
        state = transitions[state][byte_classes[byte]];
    }
    m_state = state;
}

LineScan::LineScan(std::string game_path, ReadableFile file)
    : m_game_path(std::move(game_path)), m_file(file), m_buffer(new char[block_size]), m_capacity(block_size) {}

Result<LineScan> LineScan::open(std::string_view game_path) {
    auto opened = open_for_reading(game_path);
    if (!opened) return opened.error();
    return adopt(game_path, opened.value());
}

LineScan LineScan::adopt(std::string_view game_path, ReadableFile file) { return LineScan(std::string(game_path), file); }

CountedFile::CountedFile(ReadableFile file) : m_fd(file.fd), m_size(file.size) {}

CountedFile::CountedFile(CountedFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_size(other.m_size), m_whole(std::move(other.m_whole)) {}

CountedFile& CountedFile::operator=(CountedFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
        m_whole = std::move(other.m_whole);
    }
    return *this;
}

CountedFile::~CountedFile() {
    if (m_fd >= 0) ::close(m_fd);  // closing also drops the flock
}

void CountedFile::keep_if_whole(const char* bytes, std::size_t n) {
    if (n == m_size && n <= kept_size && bytes != m_whole.data()) m_whole.assign(bytes, n);
}

bool CountedFile::keep_small() {
    if (m_size == 0 || m_size > kept_size) return false;
    m_whole.resize(static_cast<std::size_t>(m_size));
    if (read_at(m_fd, m_whole.data(), m_whole.size(), 0) == static_cast<ssize_t>(m_size)) return true;
    m_whole.clear();
    return false;
}

ssize_t CountedFile::read(char* buffer, std::size_t size, std::uint64_t offset) const {
    const std::uint64_t limit = m_whole.empty() ? m_size : m_whole.size();
    if (offset >= limit) return 0;
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, limit - offset));
    if (!m_whole.empty()) {
        std::memcpy(buffer, m_whole.data() + offset, size);
        return static_cast<ssize_t>(size);
    }
    return read_at(m_fd, buffer, size, offset);
}

FileError read_failure(std::string_view game_path, std::string detail) {
    return FileError{FileErrorKind::ReadFailed, std::string(game_path), paths::where(game_path), std::move(detail)};
}

FileError LineScan::read_error(int err) const { return read_failure(m_game_path, std::strerror(err)); }

FileError LineScan::changed_error() const { return read_failure(m_game_path, changed_detail); }

Result<bool> LineScan::refill() {
    // The unread part is the start of a line that goes on in the next block.
    const std::size_t kept = m_end - m_begin;
    if (kept > 0 && m_begin > 0) std::memmove(m_buffer.get(), m_buffer.get() + m_begin, kept);
    m_buffer_offset += m_begin;
    m_begin = 0;
    m_end = kept;
    if (m_capacity - kept < block_size / 2) {
        // A line longer than a block: the buffer grows to hold it whole.
        std::unique_ptr<char[]> larger(new char[m_capacity * 2]);
        std::memcpy(larger.get(), m_buffer.get(), kept);
        m_buffer = std::move(larger);
        m_capacity *= 2;
    }
    const std::uint64_t read_at = m_buffer_offset + kept;
    const std::size_t wanted = std::min(m_capacity - kept, m_read_size);
    if (m_read_size < m_capacity) m_read_size *= 2;
    const ssize_t n = m_file.read(m_buffer.get() + kept, wanted, read_at);
    if (n < 0) return read_error(errno);
    m_end = kept + static_cast<std::size_t>(n);

    if (read_at == 0 && m_buffer_offset == 0) {
        m_bom = n >= 3 && std::string_view(m_buffer.get(), 3) == "\xEF\xBB\xBF";
        if (m_bom) m_begin = 3;
    }
    if (m_skip_lf && n > 0) {
        m_skip_lf = false;
        if (m_buffer[kept] == '\n') {
            // Only an empty unread part can precede it: the CR ended the line before.
            ++m_begin;
        }
    }
    // Every byte of the file goes through the check once, whatever part of it is scanned again.
    const std::uint64_t fresh_from = std::max(read_at, m_checked_to);
    const std::uint64_t read_to = read_at + static_cast<std::uint64_t>(n);
    if (fresh_from == m_checked_to && read_to > fresh_from) {
        m_check.feed(std::string_view(m_buffer.get() + kept + (fresh_from - read_at), read_to - fresh_from));
        m_checked_to = read_to;
    }
    if (n == 0 && read_at >= m_checked_to) m_at_eof = true;
    return n > 0;
}

Result<Encoding> LineScan::encoding() {
    if (m_bom) return Encoding::Utf8;
    // Reads on only while the rest could still make a difference.
    char block[16 * 1024];
    while (!m_at_eof && !m_check.failed()) {
        const ssize_t n = m_file.read(block, sizeof block, m_checked_to);
        if (n < 0) return read_error(errno);
        if (n == 0) {
            m_at_eof = true;
            break;
        }
        m_check.feed(std::string_view(block, static_cast<std::size_t>(n)));
        m_checked_to += static_cast<std::uint64_t>(n);
    }
    // Plain ASCII counts as the games' own code page, as detect_encoding has it.
    if (m_check.failed() || !m_check.any_non_ascii() || !m_check.complete()) return Encoding::Windows1253;
    return Encoding::Utf8;
}

}  // namespace surface
