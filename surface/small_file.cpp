// Reading a small word file whole with one read, and splitting it into lines.
#include "surface/small_file.h"

#include <unistd.h>

namespace surface {

SmallFile::SmallFile(std::string_view bytes) : m_bytes(bytes) { m_encoding = detect_encoding(bytes, &m_bom); }

Result<SmallFile::Reading> SmallFile::read(std::string_view game_path, char* buffer) {
    auto opened = open_for_reading(game_path);
    if (!opened) return opened.error();
    const ReadableFile file = opened.value();
    if (file.size > most) return Reading{file, {}};
    const auto wanted = static_cast<std::size_t>(file.size);
    const ssize_t n = wanted > 0 ? read_at(file.fd, buffer, wanted, 0) : 0;
    // A read that fails or brings less than the size at the open is left to the caller's reading.
    if (n != static_cast<ssize_t>(wanted)) return Reading{file, {}};
    ::close(file.fd);  // closing also drops the shared lock
    return Reading{std::nullopt, std::string_view(buffer, wanted)};
}

}  // namespace surface
