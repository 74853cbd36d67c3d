// A word file small enough to come whole in one read, and the lines a game keeps of it, kept from one New Game to the next while its bytes stay the same.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "surface/first_lines.h"
#include "surface/line_scan.h"
#include "surface/result.h"
#include "surface/text_file.h"

namespace surface {

// The lines of a small file that a rule keeps, as judged at one reading of its bytes. Lines are
// split as decode_text splits them, and the encoding is the one detect_encoding gives.
class SmallFile {
public:
    // A word file of a hundred lines is a kilobyte or two.
    static constexpr std::size_t most = 4096;

    // No line at all: nothing, or nothing after a byte-order mark.
    bool empty() const { return m_lines == 0; }
    std::size_t lines() const { return m_lines; }
    // The lines kept.
    std::size_t size() const { return m_kept.size(); }
    Encoding encoding() const { return m_encoding; }
    // The bytes of kept line k (0-based, below size()), without its line end.
    std::string_view kept(std::size_t k) const {
        return std::string_view(m_bytes).substr(m_kept[k].begin, m_kept[k].size);
    }

    // Reads the file again as open_for_reading opens it. When it holds at most `most` bytes and
    // they come whole in one read, the result is nullopt and `last` holds their lines: kept as it
    // is when it was judged from these very bytes (so that nothing is judged again), else made
    // afresh with keep(raw, encoding) deciding which lines count. Any other file (a larger one,
    // or one a read finds cut short or cannot read) is given back open for the caller's own
    // reading, which says what it finds; `last` is then left as it was, as it is on failure.
    template <typename Keep>
    static Result<std::optional<ReadableFile>> read_again(std::string_view game_path,
                                                          std::shared_ptr<const SmallFile>& last, Keep keep);

private:
    // The file's bytes when it is small and came whole (in `buffer`, of `most` bytes), else the file still open.
    struct Reading {
        std::optional<ReadableFile> other;
        std::string_view bytes;
    };
    static Result<Reading> read(std::string_view game_path, char* buffer);
    // The bytes split into lines and their encoding settled; no line kept yet.
    explicit SmallFile(std::string_view bytes);
    // Calls on_line(raw) for each line, in file order.
    template <typename OnLine>
    void each_line(OnLine on_line) const;

    std::string m_bytes;
    Encoding m_encoding = Encoding::Windows1253;
    bool m_bom = false;
    std::size_t m_lines = 0;
    std::vector<LineSpan> m_kept;
};

template <typename OnLine>
void SmallFile::each_line(OnLine on_line) const {
    const char* const base = m_bytes.data();
    const char* const end = base + m_bytes.size();
    const char* p = base + (m_bom ? 3 : 0);
    while (p < end) {
        const char* const q = find_line_end(p, end);
        on_line(static_cast<std::size_t>(p - base), static_cast<std::size_t>(q - p));
        if (q == end) break;
        // A line end at the very end adds no line: the loop ends there.
        p = q + (*q == '\r' && q + 1 < end && q[1] == '\n' ? 2 : 1);
    }
}

template <typename Keep>
Result<std::optional<ReadableFile>> SmallFile::read_again(std::string_view game_path,
                                                          std::shared_ptr<const SmallFile>& last, Keep keep) {
    char buffer[most];
    auto read = SmallFile::read(game_path, buffer);
    if (!read) return read.error();
    if (read.value().other) return read.value().other;
    const std::string_view bytes = read.value().bytes;
    if (last && last->m_bytes == bytes) return std::optional<ReadableFile>{};
    // Made afresh rather than changed in place: a list handed out earlier may still hold `last`.
    std::shared_ptr<SmallFile> fresh(new SmallFile(bytes));
    // An edited file keeps about as many lines as before; room for them saves growing step by step.
    fresh->m_kept.reserve(last ? last->m_kept.size() + 16 : 64);
    fresh->each_line([&](std::size_t begin, std::size_t size) {
        ++fresh->m_lines;
        if (keep(bytes.substr(begin, size), fresh->m_encoding)) fresh->m_kept.push_back({begin, size});
    });
    last = std::move(fresh);
    return std::optional<ReadableFile>{};
}

}  // namespace surface
