// Fuzz target: reading any bytes as a word file, whole and by its first lines, and appending a line to them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/game_fuzz.h"
#include "surface/text/code_page.h"
#include "surface/testing/raw_lines.h"
#include "surface/testing/temp_folder.h"
#include "surface/files/append_line.h"
#include "surface/files/file_lines.h"

namespace {

using fuzz::check;
using surface::Encoding;
namespace utf8 = surface::utf8;

// The bytes 0x80 to 0xFF, which no ASCII text holds.
std::string_view high_bytes() {
    // Built once and kept for the life of the process, so the view returned stays valid.
    static const std::string bytes = [] {
        std::string all;
        // The counter is an int because an 8-bit one would wrap after 0xFF and the loop would not
        // end.
        for (int b = 0x80; b <= 0xFF; ++b) all.push_back(static_cast<char>(b));
        return all;
    }();
    return bytes;
}

bool ends_a_line(std::string_view bytes) {
    // Empty bytes count as ended, since there is no open line for an append to continue.
    return bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n';
}

void check_decoded(std::string_view bytes, const surface::FileLines& lines) {
    // Compared before the mark is removed, because detection has to see the same bytes that were
    // split.
    check(lines.encoding() == surface::detect_encoding(bytes), "splitting and detection disagree on the encoding");
    const bool bom = bytes.starts_with(surface::utf8_mark);
    if (bom) bytes.remove_prefix(3);
    // Without a mark, being well-formed is what makes bytes count as UTF-8. With a mark they may
    // be ill-formed and still be read as UTF-8.
    if (lines.encoding() == Encoding::Utf8 && !bom) check(utf8::is_valid(bytes), "ill-formed text taken as UTF-8");

    const auto raw = surface::testing::raw_lines(bytes);
    // The counts are compared first because the loop below uses one index for both lists.
    check(lines.size() == raw.size(), "the number of lines differs from the number of line ends");
    for (std::size_t k = 0; k < raw.size(); ++k) {
        check(lines.raw(k) == raw[k], "a line's bytes are not the file's");
        const std::string line = lines.text(k);
        check(utf8::is_valid(line), "a line is not well-formed UTF-8");
        // Windows-1253 text is decoded byte by byte. Otherwise the trip through code points and
        // back gives the well-formed text expected of a line, even where its bytes are ill-formed.
        const std::string expected = lines.encoding() == Encoding::Windows1253
                                         ? surface::cp1253::decode_bytes(raw[k])
                                         : utf8::from_u32(utf8::to_u32(raw[k]));
        check(line == expected, "a line is not its bytes decoded");
    }
}

// The first lines of a file read as the whole file reads them.
void check_first_lines(const std::string& path, const surface::FileLines& whole, std::size_t most) {
    const auto first = surface::read_lines(path, most);
    check(first.ok(), "a plain file could not be read by its first lines");
    // Asking for 4 lines of a file that has 2 must give 2, not an error or empty lines.
    check(first.value().size() == std::min(most, whole.size()), "the first lines are not as many as asked");
    // Decoded text is compared, so the first lines must be read in the whole file's encoding even
    // when the bytes that decide it come further down.
    for (std::size_t k = 0; k < first.value().size(); ++k)
        check(first.value().text(k) == whole.text(k), "a first line reads other than in the whole file");
}

// What an append must do: keep every byte there was, add the text and CR LF, and read back.
void check_append(const std::string& path, std::string_view old_bytes, std::string_view text,
                  const surface::Status& appended, std::string_view new_bytes) {
    // Text with a line end would add more than one line, so append_line has to refuse it.
    check(!appended || text.find_first_of("\r\n") == std::string_view::npos, "a text with a line end was appended");
    if (!appended) {
        check(new_bytes == old_bytes, "a refused append changed the file: " + surface::describe(appended.error()));
        return;
    }
    check(new_bytes.size() > old_bytes.size() && new_bytes.substr(0, old_bytes.size()) == old_bytes,
          "an append changed what the file held");
    check(new_bytes.substr(new_bytes.size() - 2) == "\r\n", "an appended line does not end in CR LF");
    // Only a file of plain ASCII, which reads the same either way, may come to read as UTF-8.
    const bool ascii = old_bytes.find_first_of(high_bytes()) == std::string_view::npos;
    // Appending "é" to a file holding "cat" may turn it into UTF-8, but a file that already has
    // bytes above 0x7F must keep the encoding it had, or its old lines would change their meaning.
    check(ascii || surface::detect_encoding(new_bytes) == surface::detect_encoding(old_bytes),
          "an append changed how the file reads");
    // Lines read back are well-formed UTF-8, so ill-formed text could not equal its own line; the
    // byte checks above are all that applies to it.
    if (!utf8::is_valid(text) || text.find_first_of("\r\n") != std::string_view::npos) return;

    const auto old_content = surface::FileLines::from_bytes(std::string(old_bytes));
    // A file with no line yet (empty, or a byte-order mark alone) starts one.
    const bool continues = !ends_a_line(old_bytes) && !old_content.empty();
    // The text joins a last line left open: "cat" and then "nap" read back as "catnap", while
    // "cat\r\n" and then "nap" give a new line "nap".
    const std::string expected = continues ? old_content.text(old_content.size() - 1) + std::string(text) : std::string(text);
    // Read again from the disk, so the reader is tested on the appended file as well as the bytes.
    const auto reread = surface::read_lines(path);
    check(reread.ok(), "the file cannot be read after an append");
    check(!reread.value().empty() && reread.value().text(reread.value().size() - 1) == expected,
          "the appended line does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One folder serves the whole process, and text.txt is written afresh for each input before it
    // is read.
    static const surface::testing::TempFolder folder("fuzz_text_file");
    const std::string path = (folder.path() / "text.txt").string();

    const fuzz::Script input(data, size);
    const std::string_view bytes = input.word_file();
    // The script bytes serve here as the text to append. Their length comes from a single byte, so
    // there are at most 255 of them.
    const std::string_view text = input.script_bytes();

    const auto content = surface::FileLines::from_bytes(std::string(bytes));
    check_decoded(bytes, content);

    folder.write("text.txt", bytes);
    const auto read = surface::read_lines(path);
    check(read.ok(), "a plain file could not be read");
    // Reading from the disk and splitting in memory must agree on the lines and on the encoding,
    // which lets content stand for the file in the checks that follow.
    check(read.value().texts() == content.texts() && read.value().encoding() == content.encoding(),
          "reading the file differs from splitting its bytes");
    // Asks for 1 to 4 lines, never 0, depending on the input: a text of 6 bytes gives 1 + 6 % 4 =
    // 3.
    check_first_lines(path, content, 1 + text.size() % 4);

    // Comes after the reading checks, because content describes the file as it was before the
    // append.
    const auto appended = surface::append_line(path, text);
    check_append(path, bytes, text, appended, folder.read("text.txt"));
    return 0;
}
