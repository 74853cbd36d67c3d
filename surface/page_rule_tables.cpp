// A rule on code-page lines worked out once for the bit-mask pass: byte ranges, nibble tables, classes, and the code to use.
#include <algorithm>
#include <vector>

#include "surface/page_pass.h"

namespace surface::page_pass {

namespace {

// The tables of a byte set of at most `most` distinct rows, in bits 0 up; false when it has more.
bool nibble_tables(const std::array<bool, 256>& set, std::size_t most, NibbleTables& tables) {
    tables = NibbleTables{};
    std::array<std::uint16_t, 8> rows{};
    std::size_t row_count = 0;
    for (int h = 0; h < 16; ++h) {
        std::uint16_t row = 0;
        for (int l = 0; l < 16; ++l)
            if (set[static_cast<std::size_t>(h * 16 + l)]) row |= static_cast<std::uint16_t>(1u << l);
        if (row == 0) continue;
        const auto found = static_cast<std::size_t>(std::find(rows.begin(), rows.begin() + row_count, row) - rows.begin());
        if (found == row_count) {
            if (row_count == most) return false;
            rows[row_count++] = row;
        }
        const auto bit = static_cast<std::uint8_t>(1u << found);
        tables.high[static_cast<std::size_t>(h)] = bit;
        for (int l = 0; l < 16; ++l)
            if (row & (1u << l)) tables.low[static_cast<std::size_t>(l)] |= bit;
    }
    return true;
}

// Moves the inner set's rows up and gives the bits freed below them, at most two, to a superset
// of the bytes of the upper half that may not stand first or last: rows of them that do not all
// get a bit of their own share one, the pair that grows least first. The pass looks such a byte
// up in the rule only where the superset meets the first or last byte of a line. False when no
// bit is left over.
bool add_bad_end_bits(const PageRule& rule, const std::array<bool, 256>& inner, Prepared& made) {
    int inner_rows = 0;
    for (const std::uint8_t bits : made.nibbles.high) inner_rows = std::max(inner_rows, 32 - __builtin_clz(bits | 1u));
    const int spare = std::min(2, 7 - inner_rows);
    if (spare <= 0) return false;
    for (std::uint8_t& bits : made.nibbles.low) bits = static_cast<std::uint8_t>(bits << spare);
    for (std::uint8_t& bits : made.nibbles.high) bits = static_cast<std::uint8_t>(bits << spare);
    made.inner_bits = static_cast<std::uint8_t>(0x7F & ~((1u << spare) - 1));
    made.bad_bits = static_cast<std::uint8_t>((1u << spare) - 1);

    // The low nibbles of bad bytes of each row, and the high nibbles whose row it is.
    struct Row {
        std::uint16_t lows;
        std::uint16_t highs;
    };
    std::vector<Row> rows;
    for (int h = 8; h < 16; ++h) {
        std::uint16_t lows = 0;
        for (int l = 0; l < 16; ++l) {
            const auto b = static_cast<std::size_t>(h * 16 + l);
            if (!rule.end[b] && !inner[b]) lows = static_cast<std::uint16_t>(lows | (1u << l));
        }
        if (lows == 0) continue;
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.lows == lows; });
        if (same != rows.end()) {
            same->highs = static_cast<std::uint16_t>(same->highs | (1u << h));
        } else {
            rows.push_back({lows, static_cast<std::uint16_t>(1u << h)});
        }
    }
    while (rows.size() > static_cast<std::size_t>(spare)) {
        const auto grown = [&](std::size_t i, std::size_t j) { return __builtin_popcount(rows[i].lows | rows[j].lows); };
        std::size_t best_i = 0, best_j = 1;
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = i + 1; j < rows.size(); ++j)
                if (grown(i, j) < grown(best_i, best_j)) {
                    best_i = i;
                    best_j = j;
                }
        rows[best_i].lows = static_cast<std::uint16_t>(rows[best_i].lows | rows[best_j].lows);
        rows[best_i].highs = static_cast<std::uint16_t>(rows[best_i].highs | rows[best_j].highs);
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(best_j));
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto bit = static_cast<std::uint8_t>(1u << k);
        for (std::size_t n = 0; n < 16; ++n) {
            if (rows[k].lows & (1u << n)) made.nibbles.low[n] |= bit;
            if (rows[k].highs & (1u << n)) made.nibbles.high[n] |= bit;
        }
    }
    return true;
}

void prepare(const PageRule& rule, Prepared& made) {
    made = Prepared{};
    made.end = rule.end;
    made.longest = std::min<std::uint64_t>(rule.longest, UINT64_MAX);
    made.lazy_lengths = made.longest >= lazy_lengths_from;
    // The pass tells lines of one, two and three bytes or more apart, no other lengths.
    if (rule.shortest < 1 || rule.shortest > 3) return;
    made.no_single = rule.shortest > 1 ? ~std::uint64_t{0} : 0;
    made.no_pair = rule.shortest > 2 ? ~std::uint64_t{0} : 0;
    // A line end is never part of a line, so the sets leave it out.
    std::array<bool, 256> inner = rule.inner;
    inner['\r'] = inner['\n'] = false;
    for (int b = 0; b < 256; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // A first or last byte inside the inner set is taken as allowed there without a look.
        if (inner[i] && !rule.end[i]) return;
        const bool line_end = b == '\r' || b == '\n';
        if (b < 0x80 && !line_end && !rule.end[i]) made.all_suspect = ~std::uint64_t{0};
        made.classes[i] = static_cast<std::uint8_t>((inner[i] ? 0 : class_other) | (line_end ? class_end : 0) |
                                                    (!line_end && !rule.end[i] ? class_bad_end : 0));
    }

    made.simple_ascii = true;
    for (int b = 0; b < 0x80; ++b)
        if (b != '\r' && b != '\n' && (inner[static_cast<std::size_t>(b)] || !rule.end[static_cast<std::size_t>(b)]))
            made.simple_ascii = false;
    // The upper half again, where the simple look-up finds the line ends too (a byte of the upper
    // half is never taken for one, as the look-up asks only ASCII bytes whether they end a line).
    std::copy(made.classes.begin() + 0x80, made.classes.end(), made.simple_upper.begin());
    made.simple_upper['\r'] |= class_end;
    made.simple_upper['\n'] |= class_end;

    bool ranges_fit = true;
    for (int b = 0; b < 256; ++b) {
        if (!inner[static_cast<std::size_t>(b)]) continue;
        if (made.range_count > 0 && made.ranges[made.range_count - 1].high == b - 1) {
            made.ranges[made.range_count - 1].high = b;
        } else if (made.range_count == max_ranges) {
            ranges_fit = false;
        } else {
            made.ranges[made.range_count++] = {b, b};
        }
    }
    // Bit 7 of the inner set's tables tells the line ends (in the row of high nibble 0).
    const bool nibbles_fit = nibble_tables(inner, 7, made.nibbles);
    if (nibbles_fit) made.bad_bits_fit = add_bad_end_bits(rule, inner, made);
    made.nibbles.high[0] |= 0x80;
    made.nibbles.low['\r'] |= 0x80;
    made.nibbles.low['\n'] |= 0x80;

    const bool avx512 = processor_has(BulkPath::Avx512) && made.lazy_lengths;
    const bool avx2 = processor_has(BulkPath::Avx2) && nibbles_fit;
    BulkPath wanted = chosen_bulk_path();
    if (wanted == BulkPath::Best || (wanted == BulkPath::Avx512 && !avx512)) wanted = BulkPath::Avx512;
    if (wanted == BulkPath::Avx512 && !avx512) wanted = BulkPath::Avx2;
    if (wanted == BulkPath::Avx2 && !avx2) wanted = BulkPath::Plain;
    made.path = wanted;
    made.usable = wanted != BulkPath::Plain || ranges_fit;
}

}  // namespace

const Prepared& prepared(const PageRule& rule) {
    struct Cache {
        bool valid = false;
        BulkPath forced = BulkPath::Best;
        PageRule rule;
        Prepared made;
    };
    thread_local Cache cache;
    if (!cache.valid || cache.forced != chosen_bulk_path() || cache.rule.shortest != rule.shortest ||
        cache.rule.longest != rule.longest || cache.rule.end != rule.end || cache.rule.inner != rule.inner) {
        cache.rule = rule;
        cache.forced = chosen_bulk_path();
        prepare(rule, cache.made);
        cache.valid = true;
    }
    return cache.made;
}

}  // namespace surface::page_pass
