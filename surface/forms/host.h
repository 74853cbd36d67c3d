// Host: the modal boxes and the end of the program, which a real desktop or a test script provides.
#pragma once

#include <stdexcept>
#include <string>

namespace surface {

enum class MessageIcon { None, Stop };

class Host {
public:
    virtual ~Host() = default;
    // Shows a modal box with one OK button; returns when the player has closed it.
    virtual void message_box(const std::string& text, const std::string& title, MessageIcon icon) = 0;
    // Shows a modal input box; returns the typed text, or an empty text on Cancel.
    virtual std::string input_box(const std::string& prompt, const std::string& title,
                                  const std::string& default_text) = 0;
};

// Thrown by an end command; whoever dispatched the event stops the program when it arrives.
// Nothing after the end command runs, as with the classic runtime's End.
class ProgramEnded : public std::exception {
public:
    const char* what() const noexcept override { return "program ended"; }
};

[[noreturn]] inline void end_program() { throw ProgramEnded{}; }

}  // namespace surface
