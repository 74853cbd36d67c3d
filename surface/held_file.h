// A game's file kept open from one reading to the next, so that reading it again costs a status call instead of an open.
#pragma once

#include <string_view>

#include "surface/result.h"
#include "surface/text_file.h"

namespace surface {

// For a file no game appends to: it is opened without waiting for appends. While the game's path
// names the file held, a reading asks the path for its status and reads through the descriptor;
// once the path names another file (or none), the held one is closed and the path opened afresh,
// with the errors open_for_reading gives.
class HeldFile {
public:
    HeldFile() = default;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() { close(); }

    // The file the path names now, as open_for_reading gives it; the descriptor stays held and is
    // not the caller's to close.
    Result<ReadableFile> open(std::string_view game_path);
    // Hands the descriptor over to a caller that will close it itself.
    void let_go() { m_fd = -1; }
    void close();
    bool holding() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    FileStamp m_opened;  // of the file at its open: its device and file number name it
};

}  // namespace surface
