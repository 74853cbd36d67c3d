// Plain sentences for file errors.
#include "surface/files/file_error.h"

#include <cerrno>
#include <cstring>

namespace surface {

std::string describe(const FileError& error) {
    std::string name = error.path.empty() ? "the file" : error.path;
    // The place on this machine is added only when it says something new: "C:\Words.dat" lying at
    // "/data/Words.dat" becomes "C:\Words.dat (/data/Words.dat)", while equal paths are named
    // once.
    if (!error.resolved_path.empty() && error.resolved_path != error.path) name += " (" + error.resolved_path + ")";
    const std::string reason = error.detail.empty() ? "" : ": " + error.detail;
    switch (error.kind) {
        case FileErrorKind::NotFound:
            return name + " was not found";
        case FileErrorKind::NotAFile:
            // This detail already holds a "not", so the sentence below would turn it into "is not
            // a regular file, not a file". That one needs a noun such as "a folder".
            if (error.detail.empty() || error.detail == "not a regular file") return name + " is not a regular file";
            return name + " is " + error.detail + ", not a file";
        case FileErrorKind::AccessDenied:
            return "permission to use " + name + " was denied";
        case FileErrorKind::ReadFailed:
            return name + " could not be read" + reason;
        case FileErrorKind::WriteFailed:
            // The error number isn't kept in FileError, so the detail is compared with the
            // system's text for it. The match is exact: a detail that append_line lengthened after
            // a failed truncation falls through to the general sentence and is shown whole.
            if (error.detail == std::strerror(ENOSPC)) return "the disk is full";
            if (error.detail == std::strerror(EDQUOT)) return "the disk quota is used up";
            if (error.detail == std::strerror(EFBIG)) return name + " has grown as large as it may";
            return name + " could not be written" + reason;
        case FileErrorKind::CannotCreateFolder:
            return "the folder for " + name + " could not be created" + reason;
        case FileErrorKind::Unencodable:
            if (error.detail.empty()) return name + " cannot hold a character of the text";
            return name + " cannot hold the character " + error.detail;
        case FileErrorKind::NotOneLine:
            return "the text to add to " + name + " holds a line end, so it is not one line";
    }
    // Reached only by a kind outside the enumerators, since each case returns.
    return name + ": unknown error";
}

}  // namespace surface
