// Fuzz target: reading any bytes as a text file, and appending a line to them, through the public text-file API.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/game_fuzz.h"
#include "surface/code_page.h"
#include "surface/testing/raw_lines.h"
#include "surface/testing/temp_folder.h"
#include "surface/text_file.h"

namespace {

using fuzz::check;
using surface::Encoding;
namespace utf8 = surface::utf8;

// The bytes 0x80 to 0xFF, which no ASCII text holds.
std::string_view high_bytes() {
    // Built once, on the first call, so the view handed out stays valid for the rest of the run.
    static const std::string bytes = [] {
        std::string all;
        // The counter is an int because an unsigned 8-bit one would wrap from 0xFF to 0 and the
        // loop would not end.
        for (int b = 0x80; b <= 0xFF; ++b) all.push_back(static_cast<char>(b));
        return all;
    }();
    return bytes;
}

// Empty bytes count as ended, since they hold no open line for an append to continue; testing that
// first also keeps back() off an empty view.
bool ends_a_line(std::string_view bytes) {
    return bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n';
}

void check_decoded(std::string_view bytes, const surface::TextFileContent& content) {
    // substr cuts the count to what is there, so an input shorter than three bytes compares
    // unequal instead of throwing.
    const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    check(content.bom == bom, "the byte-order mark was not seen as it is");
    check(content.encoding == surface::detect_encoding(bytes), "decoding and detection disagree on the encoding");
    // The mark goes after detect_encoding has seen the whole input and before the split into raw
    // lines, because the first decoded line must not carry it.
    if (bom) bytes.remove_prefix(3);
    if (content.encoding == Encoding::Utf8 && !bom) check(utf8::is_valid(bytes), "ill-formed text taken as UTF-8");

    const auto raw = surface::testing::raw_lines(bytes);
    // The sizes must agree before the loop, which indexes content.lines by the count of raw lines.
    check(content.lines.size() == raw.size(), "the number of lines differs from the number of line ends");
    for (std::size_t k = 0; k < raw.size(); ++k) {
        const std::string& line = content.lines[k];
        check(line.find_first_of("\r\n") == std::string::npos, "a line holds a line-end character");
        check(utf8::is_valid(line), "a line is not well-formed UTF-8");
        // The check above lets ill-formed bytes through behind a byte-order mark, so UTF-8 lines
        // are compared after a round trip through UTF-32, not byte for byte.
        const std::string expected = content.encoding == Encoding::Windows1253
                                         ? surface::cp1253::decode_bytes(raw[k])
                                         : utf8::from_u32(utf8::to_u32(raw[k]));
        check(line == expected, "a line is not its bytes decoded");
    }
}

void check_same(const surface::TextFileContent& a, const surface::TextFileContent& b, const char* what) {
    check(a.lines == b.lines && a.encoding == b.encoding && a.bom == b.bom, what);
}

// What an append must do: keep every byte there was, add the text and CR LF, and read back.
void check_append(const std::string& path, std::string_view old_bytes, std::string_view text,
                  const surface::Status& appended, std::string_view new_bytes) {
    // Refusing is an allowed outcome for an append, as long as the bytes on disk are untouched.
    if (!appended) {
        check(new_bytes == old_bytes, "a refused append changed the file: " + surface::describe(appended.error()));
        return;
    }
    check(new_bytes.size() > old_bytes.size() && new_bytes.substr(0, old_bytes.size()) == old_bytes,
          "an append changed what the file held");
    check(new_bytes.substr(new_bytes.size() - 2) == "\r\n", "an appended line does not end in CR LF");
    // Only a file of plain ASCII, which reads the same either way, may come to read as UTF-8.
    const bool ascii = old_bytes.find_first_of(high_bytes()) == std::string_view::npos;
    check(ascii || surface::detect_encoding(new_bytes) == surface::detect_encoding(old_bytes),
          "an append changed how the file reads");
    // Text with a line end would come back as several lines, and ill-formed text could not equal a
    // decoded line, so for these the byte checks above are all that is asked.
    if (!utf8::is_valid(text) || text.find_first_of("\r\n") != std::string_view::npos) return;

    const auto old_content = surface::decode_text(old_bytes);
    // A file with no line yet (empty, or a byte-order mark alone) starts one.
    const bool continues = !ends_a_line(old_bytes) && !old_content.lines.empty();
    // Appending "c" to "ab" must read back as "abc", but after "ab\r\n" as a last line of its own,
    // "c".
    const std::string expected = continues ? old_content.lines.back() + std::string(text) : std::string(text);
    const auto reread = surface::read_text_file(path);
    check(reread.ok(), "the file cannot be read after an append");
    check(!reread.value().lines.empty() && reread.value().lines.back() == expected,
          "the appended line does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One folder serves the whole run, and each input puts its own bytes into the same text.txt.
    static const surface::testing::TempFolder folder("fuzz_text_file");
    const std::string path = (folder.path() / "text.txt").string();

    const fuzz::Script input(data, size);
    const std::string_view bytes = input.word_file();
    const std::string_view text = input.script_bytes();

    const auto content = surface::decode_text(bytes);
    check_decoded(bytes, content);

    folder.write("text.txt", bytes);
    const auto read = surface::read_text_file(path);
    check(read.ok(), "a plain file could not be read");
    check_same(read.value(), content, "reading the file differs from decoding its bytes");

    surface::FileTable files;
    check(files.open_input(1, path).ok(), "a plain file could not be opened");
    check(files.encoding(1) == content.encoding, "the numbered file found another encoding");
    for (const std::string& line : content.lines) {
        check(!files.eof(1), "end of file before the last line");
        const auto next = files.line_input(1);
        check(next.ok() && next.value() == line, "line by line reading differs from the whole file");
    }
    // Past the last line both signs are required: eof must be true and line_input must fail
    // instead of giving an empty line.
    check(files.eof(1) && !files.line_input(1).ok(), "a line past the end was read");
    // The numbered file is closed before append_line works on the same path.
    files.close(1);

    const auto appended = surface::append_line(path, text);
    check_append(path, bytes, text, appended, folder.read("text.txt"));
    return 0;
}
