// Result<T>: a value or the error that kept it from being made; errors travel as values at the edges.
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "surface/files/file_error.h"

namespace surface {

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(FileError error) : m_data(std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_data); }
    const T& value() const& { return std::get<0>(m_data); }
    T&& value() && { return std::get<0>(std::move(m_data)); }
    const FileError& error() const { return std::get<1>(m_data); }

private:
    std::variant<T, FileError> m_data;
};

// A result that carries nothing when it succeeds.
struct Done {};
using Status = Result<Done>;

}  // namespace surface
