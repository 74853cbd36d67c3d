// Lines that hold a byte other than a space, counted 64 bytes at a time with bit masks instead of line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "surface/bulk_path.h"
#include "surface/kept_bytes.h"
#include "surface/result.h"
#include "surface/line_scan.h"
#include "surface/text_file.h"

namespace surface {

// Lines are split as decode_text splits them (a CR LF between two lines adds no blank one), and the encoding is settled as detect_encoding
// settles it. A space is the same byte in both encodings and any other byte reads as
// something else, so whether a line is blank never depends on the encoding.
class NonBlankLines {
public:
    static Result<NonBlankLines> scan(std::string_view game_path);
    class Remembered;
    // The same for a file open_for_reading opened, which the scan takes over (and closes). With
    // `last`, a file that is read in chunks (neither small nor mapped) is compared with the bytes
    // of the count before, read by read: a read of the same bytes is not counted again when the
    // pass stands at its start as it stood then, so only the reads that changed, and any whose
    // start they changed, are counted.
    static Result<NonBlankLines> scan(std::string_view game_path, ReadableFile file, Remembered* last = nullptr);

    // No line at all: nothing after a byte-order mark.
    bool empty() const { return m_empty; }
    std::size_t size() const { return m_count; }
    Encoding encoding() const { return m_encoding; }

    // Non-blank line k (0-based, below size()) from its first byte that is not a space to
    // its end, as raw bytes.
    Result<std::string> from_first_non_space(std::size_t k) const;

    // Where the bit-mask pass stood at the start of a chunk, so that it can start there again.
    struct State {
        bool after_end = true;    // the byte before was a line end (or this is the start)
        bool in_spaces = false;   // a line start's search for a non-space runs on
        bool operator==(const State&) const = default;
    };

private:
    struct Chunk {
        std::uint64_t offset;
        std::size_t count_before;
        State state;
        Utf8Check check;  // of the bytes before the chunk
    };

public:
    // The bytes of the last file a count read in chunks, and what it found in them, kept by the
    // caller from one count to the next. A player who starts game after game on the same word
    // bank, or adds a word at its end, has most of it counted only once.
    class Remembered {
    private:
        friend class NonBlankLines;
        void forget();

        bool m_valid = false;
        KeptBytes m_bytes;
        std::vector<Chunk> m_chunks;
        std::size_t m_count = 0;
        Utf8Check m_check;
        State m_state;  // at the end of the bytes
        bool m_bom = false;
        std::uint64_t m_size = 0;  // of the file counted
    };

private:

    NonBlankLines(std::string game_path, ReadableFile file) : m_game_path(std::move(game_path)), m_file(file) {}

    std::string m_game_path;
    CountedFile m_file;
    std::vector<Chunk> m_chunks;
    bool m_empty = true;
    std::size_t m_count = 0;
    Encoding m_encoding = Encoding::Windows1253;
};

}  // namespace surface
