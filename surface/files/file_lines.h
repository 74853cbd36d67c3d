// The one reader of the games' word files: a file's lines as one reading found them, and their encoding.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "surface/files/result.h"
#include "surface/files/system_file.h"
#include "surface/text/encoding.h"

namespace surface {

using system_file::Appends;

inline constexpr std::size_t every_line = std::numeric_limits<std::size_t>::max();

// The bytes of a file in one buffer and where each line lies in them. CR LF, lone LF and lone CR
// each end a line, and a line end at the very end adds no line, so "A\r\nB\r\n" and "A\r\nB"
// both hold A and B. A byte-order mark is no part of the first line.
class FileLines {
public:
    // The first `most_lines` lines of `bytes`. Their encoding is told from those lines when that
    // settles it (plain ASCII, a byte-order mark, or bytes that are not UTF-8), else from all of
    // `bytes`, which then must be the whole file.
    static FileLines from_bytes(std::string bytes, std::size_t most_lines = every_line);

    std::size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }
    Encoding encoding() const { return m_encoding; }
    // Line i (0-based, below size()) as it stands in the file, without its line end.
    std::string_view raw(std::size_t i) const {
        return std::string_view(m_bytes).substr(m_lines[i].begin, m_lines[i].size);
    }
    // Line i as UTF-8 text.
    std::string text(std::size_t i) const { return decode_line(raw(i), m_encoding); }
    std::vector<std::string> texts() const;

private:
    friend Result<FileLines> read_lines(std::string_view, std::size_t, Appends);
    struct Span {
        std::size_t begin;
        std::size_t size;
    };
    // Whether the lines kept read alike whatever bytes follow them in the file.
    bool encoding_settled() const;

    std::string m_bytes;
    std::vector<Span> m_lines;
    std::size_t m_kept_end = 0;  // where the last line kept ends, its line end included
    Encoding m_encoding = Encoding::Windows1253;
};

// Reads a game's file anew: opened without blocking (only a regular file is read), read no
// further than its size at the open, and closed. With `most_lines`, reading stops once that many
// lines are in, unless their encoding depends on the rest of the file. With Appends::Awaited it
// waits a bounded time for an append under way, for a file a game appends to.
Result<FileLines> read_lines(std::string_view game_path, std::size_t most_lines = every_line,
                             Appends appends = Appends::None);

}  // namespace surface
