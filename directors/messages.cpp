// The texts of the directors game's names-file boxes, each naming the file, where it lies and what to do.
#include "directors/messages.h"

#include "directors/words.h"
#include "surface/files/paths.h"

namespace directors::messages {

namespace {

// What a line needs for the game to play it, as playable() decides.
std::string playable_line() {
    // The limit is taken from max_names, so the text follows the constant; the rest is prose and
    // must be kept in step with playable() by hand.
    return "The file is plain text with one director's full name per line, and only its first " +
           std::to_string(max_names) +
           " lines count. A name is played when it is words of the letters A to Z, small or capital, with or "
           "without accents, separated by single spaces (for example Agnes Varda); blanks at either end need no guess.";
}

// Both arguments come without a full stop, which is added here. The first completes the sentence
// after the path, so "is empty" reads "the names file c:\Mydocs\directors.txt is empty."
std::string no_game(const std::string& what_went_wrong, const std::string& what_to_do) {
    return "No game can start: the names file " + std::string(names_file_path) + " " + what_went_wrong +
           ".\n\nOn this machine it is the file\n" + surface::paths::where(names_file_path) + "\n\n" + what_to_do +
           ".\n\n" + playable_line() + " Then press New Game.";
}

}  // namespace

std::string unreadable_names_file(const surface::FileError& error) {
    using surface::FileErrorKind;
    switch (error.kind) {
    case FileErrorKind::NotFound:
        return no_game("was not found", "Create it as a plain text file");
    case FileErrorKind::NotAFile:
        return no_game("is a folder or a device, not a file", "Move it out of the way and create the file in its place");
    case FileErrorKind::AccessDenied:
        return no_game("cannot be opened: permission denied", "Make it readable for your user");
    // Every other kind of failure lands here and shows the error's own detail, as there is no
    // special advice for it.
    default:
        return no_game("could not be read (" + error.detail + ")", "Check the file and the disk it lies on");
    }
}

// Only for a file without a single line; a file of blank lines gets no_playable_name().
std::string empty_names_file() { return no_game("is empty", "Add at least one director's full name to it"); }

// The advice gives the line limit because a good name further down is not read.
std::string no_playable_name() {
    return no_game("holds no name that can be played",
                   "Add at least one director's full name to it, on one of its first " + std::to_string(max_names) +
                       " lines");
}

}  // namespace directors::messages
