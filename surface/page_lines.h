// Lines of a Windows-1253 file whose bytes fit a per-byte rule, counted 64 bytes at a time with bit masks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "surface/bulk_path.h"
#include "surface/kept_bytes.h"
#include "surface/line_scan.h"
#include "surface/result.h"

namespace surface {

// A rule on a line's code-page bytes: its length, what may stand first and last, what between.
struct PageRule {
    std::array<bool, 256> end{};
    std::array<bool, 256> inner{};  // every inner byte must also be allowed at the ends
    std::size_t shortest = 1;
    std::size_t longest = SIZE_MAX;

    bool fits(std::string_view raw) const;
    bool operator==(const PageRule&) const = default;
};


// Counting runs over whole blocks, with no branch per line. It applies when the file's first
// block already shows that it is not UTF-8 (so it is read in Windows-1253 whatever follows),
// the rule's inner bytes can be told apart in bulk, its shortest line is one to three bytes,
// and no line is longer than the rule allows; otherwise scan() gives nullopt and the caller
// reads line by line.
//
// The file is read once, in blocks that stay in the processor's cache. Every 4 KiB the count so
// far and where the pass stands are noted, so that fitting line k is found again by reading one
// such stretch through the descriptor the scan opened (and still holds, with its shared lock).
class PageLines {
public:
    static Result<std::optional<PageLines>> scan(std::string_view game_path, const PageRule& rule);
    class Remembered;
    // The same for a file open_for_reading opened, which the scan takes over (and closes). With
    // `last`, a file that is read rather than mapped is compared with the bytes of the count
    // before: what is the same up to the first read that differs is not judged again.
    static Result<std::optional<PageLines>> scan(std::string_view game_path, const PageRule& rule, ReadableFile file,
                                                 Remembered* last = nullptr);

    bool empty() const { return m_empty; }
    std::size_t size() const { return m_count; }

    // The bytes of fitting line k (0-based, below size()), without its line end.
    Result<std::string> raw(std::size_t k, const PageRule& rule) const;

    // Where the bit-mask pass stands between two blocks of 64 bytes.
    struct Flow {
        std::uint64_t end_top = 1;    // the byte before was a line end (or this is the start)
        std::uint64_t first_top = 0;  // the byte before was the first of its line
        std::uint64_t carry = 0;      // a line's search for a spoiling byte runs on
        std::uint64_t gap = 0;        // bytes of the line that runs on, read so far
    };

    // The noted count and flow at the start of each stretch of the file.
    struct Stretch {
        std::size_t count_before;  // fitting lines that end before the stretch
        Flow flow;
    };

    // The bytes of the last file a count read whole, and what it found in them, kept by the caller
    // from one count to the next. A player who starts game after game on the same word file, or
    // adds a word at its end, has most of it judged only once.
    class Remembered {
    private:
        friend class PageLines;
        void forget();

        bool m_valid = false;
        PageRule m_rule;
        KeptBytes m_bytes;
        std::vector<Stretch> m_stretches;
        std::size_t m_count = 0;
    };

private:
    PageLines(std::string game_path, ReadableFile file);

    std::string m_game_path;
    CountedFile m_file;
    std::vector<Stretch> m_stretches;
    std::size_t m_count = 0;
    bool m_empty = true;
};

}  // namespace surface
