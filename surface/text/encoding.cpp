// Telling a word file's encoding from its bytes, and decoding its lines.
#include "surface/text/encoding.h"

#include "surface/text/code_page.h"

namespace surface {

bool is_ascii(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

Encoding detect_encoding(std::string_view bytes) {
    if (bytes.starts_with(utf8_mark)) return Encoding::Utf8;
    if (!is_ascii(bytes) && utf8::is_valid(bytes)) return Encoding::Utf8;
    return Encoding::Windows1253;
}

std::string decode_line(std::string_view raw, Encoding encoding) {
    if (encoding == Encoding::Windows1253) return cp1253::decode_bytes(raw);
    // Only a file with a byte-order mark can hold ill-formed UTF-8 here.
    return utf8::is_valid(raw) ? std::string(raw) : utf8::from_u32(utf8::to_u32(raw));
}

}  // namespace surface
