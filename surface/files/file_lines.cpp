// Reading a word file whole, or up to its first lines, and splitting it into lines.
#include "surface/files/file_lines.h"

#include <algorithm>

#include "surface/text/code_page.h"

namespace surface {

namespace {

// Line ends counted a piece at a time, so that reading can stop once enough lines are in; the LF
// of a CR LF split between two pieces is not counted again.
struct LineEndCount {
    std::size_t count = 0;
    bool after_cr = false;

    void add(std::string_view piece) {
        for (const char c : piece) {
            if (c == '\r' || (c == '\n' && !after_cr)) ++count;
            after_cr = c == '\r';
        }
    }
};

constexpr std::size_t piece_size = 64 * 1024;

}  // namespace

FileLines FileLines::from_bytes(std::string bytes, std::size_t most_lines) {
    FileLines lines;
    lines.m_bytes = std::move(bytes);
    const std::string_view all = lines.m_bytes;
    std::size_t start = all.starts_with(utf8_mark) ? utf8_mark.size() : 0;
    lines.m_kept_end = start;
    while (start < all.size() && lines.m_lines.size() < most_lines) {
        std::size_t end = start;
        while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
        lines.m_lines.push_back({start, end - start});
        if (end < all.size()) end += all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1;
        start = lines.m_kept_end = end;
    }
    lines.m_encoding = detect_encoding(lines.encoding_settled() ? all.substr(0, lines.m_kept_end) : all);
    return lines;
}

bool FileLines::encoding_settled() const {
    const std::string_view kept = std::string_view(m_bytes).substr(0, m_kept_end);
    return kept.starts_with(utf8_mark) || is_ascii(kept) || !utf8::is_valid(kept);
}

std::vector<std::string> FileLines::texts() const {
    std::vector<std::string> all;
    all.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) all.push_back(text(i));
    return all;
}

Result<FileLines> read_lines(std::string_view game_path, std::size_t most_lines, Appends appends) {
    auto opened = system_file::open_for_reading(game_path, appends);
    if (!opened) return opened.error();
    const system_file::FdGuard guard(opened.value().fd);
    const std::uint64_t size = opened.value().size;
    const auto failed = [&](int err) { return system_file::errno_error(FileErrorKind::ReadFailed, game_path, err); };

    std::string bytes;
    if (most_lines == every_line) {
        if (const int err = system_file::read_until(guard.fd(), bytes, 0, size)) return failed(err);
        return FileLines::from_bytes(std::move(bytes), most_lines);
    }
    LineEndCount ends;
    while (bytes.size() < size && ends.count < most_lines) {
        const std::size_t before = bytes.size();
        const std::uint64_t end = std::min<std::uint64_t>(size, before + piece_size);
        if (const int err = system_file::read_until(guard.fd(), bytes, before, end)) return failed(err);
        if (bytes.size() == before) break;  // the file shrank
        ends.add(std::string_view(bytes).substr(before));
    }
    FileLines lines = FileLines::from_bytes(std::move(bytes), most_lines);
    if (lines.m_bytes.size() < size && !lines.encoding_settled()) {
        // Letters whose reading depends on the rest of the file: it is read too, and judged whole.
        std::string whole = std::move(lines.m_bytes);
        if (const int err = system_file::read_until(guard.fd(), whole, whole.size(), size)) return failed(err);
        return FileLines::from_bytes(std::move(whole), most_lines);
    }
    return lines;
}

}  // namespace surface
