// Reading a game's file through the descriptor held from the reading before, while the path still names it.
#include "surface/held_file.h"

#include <unistd.h>

namespace surface {

Result<ReadableFile> HeldFile::open(std::string_view game_path) {
    if (const auto same = still_named(game_path, m_fd, m_opened)) return *same;
    close();
    auto opened = open_for_reading(game_path, Appends::None);
    if (!opened) return opened.error();
    m_fd = opened.value().fd;
    m_opened = opened.value().stamp;
    return opened;
}

void HeldFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace surface
