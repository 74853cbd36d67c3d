// Fuzz target: the Windows-1253 codec and the UTF-8 helpers, both ways, on any bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/game_fuzz.h"
#include "surface/text/code_page.h"

namespace {

using fuzz::check;
namespace cp1253 = surface::cp1253;
namespace utf8 = surface::utf8;

// The bytes as code-page text: every byte is one character, and the bytes the page assigns
// come back from the encoder exactly.
void check_as_code_page(std::string_view bytes) {
    const std::string decoded = cp1253::decode_bytes(bytes);
    check(utf8::is_valid(decoded), "decoding gave ill-formed UTF-8");
    check(utf8::to_u32(decoded).size() == bytes.size(), "decoding did not give one character per byte");
    bool all_assigned = true;
    for (const char byte : bytes) {
        const char32_t c = cp1253::decode(static_cast<std::uint8_t>(byte));
        if (c == utf8::replacement) {
            all_assigned = false;
            continue;
        }
        check(cp1253::encode(c) == static_cast<std::uint8_t>(byte), "a byte does not come back from its character");
    }
    const auto encoded = cp1253::encode_text(decoded);
    check(encoded.has_value() == all_assigned, "encoding refused a text of assigned bytes, or took U+FFFD");
    if (encoded) check(*encoded == bytes, "decode then encode did not give the bytes back");
}

// The bytes as UTF-8 text: the helpers agree on what is well formed, and the encoder gives
// back exactly what decoding its bytes gives.
void check_as_utf8(std::string_view text) {
    const bool valid = utf8::is_valid(text);
    const std::u32string characters = utf8::to_u32(text);
    const std::string again = utf8::from_u32(characters);
    check(utf8::is_valid(again), "from_u32 gave ill-formed UTF-8");
    check(valid == (again == text), "is_valid disagrees with a decode and encode round trip");
    check(utf8::to_u32(again) == characters, "re-encoding changed the characters");

    std::size_t pos = 0;
    std::size_t count = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        utf8::next(text, pos);
        check(pos > start && pos - start <= 4 && pos <= text.size(), "next() stepped wrongly");
        ++count;
    }
    check(count == characters.size(), "next() and to_u32 count characters differently");

    const auto encoded = cp1253::encode_text(text);
    if (!valid) check(!encoded, "ill-formed UTF-8 was encoded");
    if (encoded) {
        check(encoded->size() == characters.size(), "encoding did not give one byte per character");
        check(cp1253::decode_bytes(*encoded) == text, "encode then decode did not give the text back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_as_code_page(bytes);
    check_as_utf8(bytes);
    return 0;
}
