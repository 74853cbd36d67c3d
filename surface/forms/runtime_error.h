// RuntimeError: an error that the game does not trap; the runtime reports it and ends the program.
#pragma once

#include <stdexcept>
#include <string>

namespace surface {

// Error numbers follow the classic runtime's own, so a report reads as players know it.
enum class RuntimeErrorCode : int {
    InvalidCall = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    BadFileNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    InputPastEnd = 62,
    PathFileAccess = 75,
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(RuntimeErrorCode code, const std::string& message)
        : std::runtime_error(message), m_code(code) {}
    RuntimeErrorCode code() const { return m_code; }

private:
    RuntimeErrorCode m_code;
};

}  // namespace surface
