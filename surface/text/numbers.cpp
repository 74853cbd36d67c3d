// Banker's rounding and range checks for conversions to the runtime's integer types.
#include "surface/text/numbers.h"

#include <cmath>
#include <limits>

#include "surface/forms/runtime_error.h"

namespace surface::numbers {

namespace {

// Done by hand rather than with nearbyint so a changed floating-point rounding mode
// cannot alter the result.
double round_half_even(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;  // exact: both lie within one unit
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1.0;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

template <typename Int>
Int checked_round(double value) {
    if (!std::isfinite(value)) {
        throw RuntimeError(RuntimeErrorCode::Overflow, "Overflow");
    }
    const double rounded = round_half_even(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        throw RuntimeError(RuntimeErrorCode::Overflow, "Overflow");
    }
    return static_cast<Int>(rounded);
}

}  // namespace

std::int16_t to_integer(double value) {
    return checked_round<std::int16_t>(value);
}

std::int32_t to_long(double value) {
    return checked_round<std::int32_t>(value);
}

double int_floor(double value) {
    return std::floor(value);
}

}  // namespace surface::numbers
