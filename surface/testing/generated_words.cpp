// A small fixed generator, so that the files of tests and benchmarks are the same on every machine.
#include "surface/testing/generated_words.h"

#include <array>
#include <string_view>

#include "surface/files/file_lines.h"
#include "surface/text/code_page.h"

namespace surface::testing {

namespace {

// A linear congruential generator: its sequence is fixed by the standard, unlike the distributions.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    std::uint32_t below(std::uint32_t n) {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % n;
    }

private:
    std::uint32_t m_state;
};

constexpr std::array<std::string_view, 35> greek_small = {
    "α", "β", "γ", "δ", "ε", "ζ", "η", "θ", "ι", "κ", "λ", "μ", "ν", "ξ", "ο", "π", "ρ", "σ",
    "τ", "υ", "φ", "χ", "ψ", "ω", "ς", "ά", "έ", "ή", "ί", "ό", "ύ", "ώ", "ϊ", "ϋ", "ΐ"};
constexpr std::array<std::string_view, 31> greek_capital = {
    "Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Η", "Θ", "Ι", "Κ", "Λ", "Μ", "Ν", "Ξ", "Ο", "Π",
    "Ρ", "Σ", "Τ", "Υ", "Φ", "Χ", "Ψ", "Ω", "Ά", "Έ", "Ή", "Ί", "Ό", "Ύ", "Ώ"};
// Signs a word file may hold by mistake; every one of them has a place in Windows-1253.
constexpr std::array<std::string_view, 9> signs = {"1", "-", ".", "\t", "€", "µ", "΅", "«", "'"};
// Characters only a UTF-8 file can hold.
constexpr std::array<std::string_view, 4> outside_page = {"é", "ß", "ж", "☃"};
// Bytes that Windows-1253 leaves unassigned.
constexpr std::array<std::string_view, 3> unassigned = {"\xAA", "\xD2", "\xFF"};

class LineMaker {
public:
    explicit LineMaker(const GeneratedWords& wanted) : m_wanted(wanted), m_random(wanted.seed) {}

    // One line in UTF-8, except for unassigned bytes, which are added already encoded.
    std::string line() {
        switch (m_random.below(10)) {
        case 0: return "";
        case 1: return std::string(1 + m_random.below(3), ' ');
        case 2: return " " + word(2, 8) + std::string(m_random.below(2), ' ');
        case 3: return capital() + word(1, 8) + " " + capital() + word(1, 9);
        case 4: return word(15, 40);
        case 5: return word(1, 5) + pick(signs) + word(0, 4);
        case 6: return odd_character();
        case 7: return capital() + word(0, 9);
        default: return word(1, 11);
        }
    }

    std::string encoded_line() { return encoded(line()); }

    std::string line_end() {
        switch (m_random.below(8)) {
        case 0: return "\n";
        case 1: return "\r";
        default: return "\r\n";
        }
    }

private:
    template <std::size_t N>
    std::string pick(const std::array<std::string_view, N>& from) {
        return std::string(from[m_random.below(N)]);
    }

    std::string letter() {
        if (m_wanted.alphabet == Alphabet::Greek) return pick(greek_small);
        return std::string(1, static_cast<char>('a' + m_random.below(26)));
    }

    std::string capital() {
        if (m_wanted.alphabet == Alphabet::Greek) return pick(greek_capital);
        return std::string(1, static_cast<char>('A' + m_random.below(26)));
    }

    std::string word(std::uint32_t shortest, std::uint32_t longest) {
        std::string out;
        const std::uint32_t length = shortest + m_random.below(longest - shortest + 1);
        for (std::uint32_t i = 0; i < length; ++i) out += letter();
        return out;
    }

    std::string odd_character() {
        const std::string middle = m_wanted.encoding == Encoding::Utf8 ? pick(outside_page) : pick(unassigned);
        return word(1, 4) + middle + word(1, 4);
    }

    std::string encoded(const std::string& text) {
        if (m_wanted.encoding == Encoding::Utf8) return text;
        // Unassigned bytes are already bytes; everything else is a character of the page.
        std::string out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t start = pos;
            const char32_t c = utf8::next(text, pos);
            const auto byte = cp1253::encode(c);
            if (c != utf8::replacement && byte) {
                out.push_back(static_cast<char>(*byte));
            } else {
                out.append(text, start, pos - start);
            }
        }
        return out;
    }

    const GeneratedWords& m_wanted;
    Sequence m_random;
};

}  // namespace

std::string generate_words(const GeneratedWords& wanted) {
    LineMaker maker(wanted);
    std::string bytes = wanted.bom ? "\xEF\xBB\xBF" : "";
    bytes.reserve(wanted.lines * 12);
    for (std::size_t i = 0; i < wanted.lines; ++i) {
        bytes += maker.encoded_line();
        // The last line goes without its end now and then, as a file edited by hand may.
        if (i + 1 < wanted.lines || wanted.seed % 2 == 0) bytes += maker.line_end();
    }
    return bytes;
}

std::vector<std::string> generated_lines(std::size_t lines_each, std::uint32_t seed) {
    std::vector<std::string> lines;
    for (const Alphabet alphabet : {Alphabet::Latin, Alphabet::Greek})
        for (const Encoding encoding : {Encoding::Windows1253, Encoding::Utf8}) {
            const std::vector<std::string> read =
                FileLines::from_bytes(generate_words({alphabet, encoding, false, lines_each, seed})).texts();
            lines.insert(lines.end(), read.begin(), read.end());
        }
    return lines;
}

}  // namespace surface::testing
