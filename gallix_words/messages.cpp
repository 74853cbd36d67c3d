// The word-bank game's messages about its word bank: each says what went wrong and what to do.
#include "gallix_words/messages.h"

#include <cerrno>
#include <cstring>

namespace gallix_words {

namespace {

// Turns file errors and wordless banks into a reason and a piece of advice, which Form1 sets into
// its message boxes. Reasons for a failed reading continue a sentence that starts with the bank's
// path, while reasons for a failed writing are clauses of their own after a colon. The two kinds
// therefore can't be swapped. Errors without wording of their own fall to a default that quotes
// the error's detail.
const char* const create_advice =
    "Create it as a text file with one word per line, or press \"Add a new word\" to start it "
    "with a word of your own.";

}  // namespace

WordBankTrouble reading_failure(const surface::FileError& error) {
    using surface::FileErrorKind;
    switch (error.kind) {
    case FileErrorKind::NotFound: return {"does not exist", create_advice};
    case FileErrorKind::NotAFile:
        return {"is not a plain file (it is a folder or a device)",
                "Move it out of the way, then create the word bank as a text file with one word per line."};
    case FileErrorKind::AccessDenied:
        return {"cannot be opened: permission denied", "Make the file readable for your user."};
    default: return {"could not be read (" + error.detail + ")", "Check the file and the disk it lies on."};
    }
}

WordBankTrouble wordless_bank(surface::NoWord shortage) {
    // Blank lines alone count as no word, so a file that isn't empty can still end up here.
    return {shortage == surface::NoWord::NoLine ? "is empty" : "holds only blank lines", create_advice};
}

WordBankTrouble writing_failure(const surface::FileError& error) {
    using surface::FileErrorKind;
    // Starts with a space because it is joined to advice that already ends in a full stop. It is
    // used where the same word can be added again once the cause is gone.
    const std::string again = " Then add the word again.";
    switch (error.kind) {
    case FileErrorKind::Unencodable:
        // Only a bank that already holds Greek code-page bytes refuses a character; any other
        // takes it in UTF-8.
        return {"the word bank is written in the Windows-1253 (Greek) code page, which cannot hold \"" +
                    error.detail + "\"",
                "To use such letters, save the word bank as UTF-8; or type the word without them."};
    case FileErrorKind::NotOneLine:
        return {"it holds a line break, and the word bank takes one word per line",
                "Add each word on its own, without a line break."};
    case FileErrorKind::NotAFile:
        return {"the word bank's path is a folder or a device, not a file",
                "Move what is there out of the way; the next word added creates the word bank."};
    case FileErrorKind::AccessDenied:
        return {"permission to write the word bank was denied", "Make the file writable for your user." + again};
    case FileErrorKind::CannotCreateFolder:
        return {"the folder for the word bank could not be made (" + error.detail + ")",
                "Create that folder yourself, or move away the file that stands on its way." + again};
    default:
        // The causes from here on are told apart by the detail text, compared with the system's
        // own wording for each error number. A full disk and a used-up quota share one answer, as
        // freeing space helps with both. A detail that matches none of them gets the general
        // message at the end.
        if (error.detail == std::strerror(ENOSPC) || error.detail == std::strerror(EDQUOT))
            return {"the disk is full (" + error.detail + ")", "Free some space on that disk." + again};
        if (error.detail == surface::locked_by_another_program)
            return {"another program keeps the word bank locked",
                    "Close the program that holds the word bank open." + again};
        if (error.detail == std::strerror(EFBIG))
            return {"the word bank has grown as large as this system lets a file grow",
                    "Remove words you no longer need from the word bank." + again};
        return {"the word bank could not be written (" + error.detail + ")",
                "Check the file and the disk it lies on." + again};
    }
}

}  // namespace gallix_words
