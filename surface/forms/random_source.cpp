// The product's generator is seeded from the clock at each call, as the games ask before every draw.
#include "surface/forms/random_source.h"

#include <chrono>

namespace surface {

void ClockRandom::seed_from_clock() {
    // The clock alone repeats for two games started in the same tick of a coarse clock, so the
    // system's own entropy is mixed in.
    const auto now = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const std::uint64_t entropy = std::random_device{}();
    m_state = now ^ (entropy << 32 | entropy);
}

float ClockRandom::next() {
    m_state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    // 24 random bits give every float in [0, 1) on an even grid and never 1 itself.
    return static_cast<float>(z >> 40) / 16777216.0f;
}

}  // namespace surface
