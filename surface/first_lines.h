// The first lines of a file in one buffer, from one read of its start when that holds them, and read again only when its bytes changed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "surface/held_file.h"
#include "surface/result.h"
#include "surface/text_file.h"

namespace surface {

// Where a line lies in a buffer of lines.
struct LineSpan {
    std::size_t begin;
    std::size_t size;
};

// Lines as read_text_file gives them, or their bytes as they stand in the file, for a caller
// that judges them in their encoding and decodes only the few it keeps.
enum class LineForm { Decoded, Raw };

// How a reading again goes about the file.
struct Rereading {
    // Held open from one reading to the next, for a file no game appends to (see HeldFile).
    HeldFile* held = nullptr;
    // A file that is by its stamp the one the lines were read from, unchanged since a reading made
    // after it had settled (see unchanged_since_read), is not read at all.
    bool unless_unchanged = false;
};

// The first lines of a file, decoded as read_text_file decodes them (or raw), in one buffer: a game
// that looks at a hundred lines on every click pays for a few allocations, not one a line.
class FirstLines {
public:
    std::size_t size() const { return m_spans.size(); }
    bool empty() const { return m_spans.empty(); }
    std::string_view operator[](std::size_t i) const {
        return std::string_view(m_text).substr(m_spans[i].begin, m_spans[i].size);
    }
    // Every line as a string of its own, for a caller that keeps them all.
    std::vector<std::string> strings() const;
    // The encoding the lines read in, as far as they need one: for lines of plain ASCII, which
    // read alike either way, the rest of the file is not looked at, and it is Windows-1253 unless
    // a byte-order mark says UTF-8.
    Encoding encoding() const { return m_encoding; }
    // Whether the file at the path is, by its stamp, the one these lines were read from, unchanged
    // since: false unless the file had settled when it was read (see ReadableFile::settled).
    bool unchanged_since_read(std::string_view game_path) const;

private:
    friend Result<bool> read_first_lines_again(std::string_view game_path, std::size_t count, FirstLines& lines,
                                               LineForm form, Rereading how);

    // Whether a file of this stamp is, unchanged, the one the lines were read from after it had settled.
    bool read_from(const FileStamp& stamp) const { return m_settled && stamp == m_stamp; }
    // The lines of a file whose first bytes came whole in one read, split in one pass over them;
    // false, with this object left as it was, when those bytes alone do not settle the lines (or
    // their encoding).
    bool take_start(std::string_view bytes, bool whole, std::size_t count, LineForm form);
    // Whether the same reading of these bytes gives these lines: they are the bytes already in
    // m_text[0, m_start_size).
    bool same_start(std::string_view bytes, bool whole, std::size_t count, LineForm form) const;

    // The lines' bytes as read; a line whose reading differs is decoded after them all, and its
    // span moves there. When the lines came from the file's first bytes alone, m_text starts with
    // those bytes, line ends and all.
    std::string m_text;
    std::vector<LineSpan> m_spans;
    std::size_t m_start_size = 0;  // 0 unless the lines came from the file's first bytes alone
    std::size_t m_count = 0;       // the lines asked for
    bool m_from_start = false;
    bool m_whole = false;  // those bytes were the whole file
    LineForm m_form = LineForm::Decoded;
    Encoding m_encoding = Encoding::Windows1253;
    FileStamp m_stamp;
    bool m_settled = false;
};

// The first `count` lines of a file. The rest of the file is read only when these lines hold
// letters whose reading depends on it.
Result<FirstLines> read_first_lines(std::string_view game_path, std::size_t count,
                                    LineForm form = LineForm::Decoded);

// The same reading into `lines`. When the file starts with the very bytes `lines` was read from
// (and so would give the very same lines), they are kept as they are and the result is false;
// else they are read afresh and it is true. On failure `lines` is left as it was.
Result<bool> read_first_lines_again(std::string_view game_path, std::size_t count, FirstLines& lines,
                                    LineForm form = LineForm::Decoded, Rereading how = {});

}  // namespace surface
