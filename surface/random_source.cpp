// The product's generator is seeded from the clock at each call, as the games ask before every draw.
#include "surface/random_source.h"

#include <chrono>

namespace surface {

void ClockRandom::seed_from_clock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<unsigned>(now), static_cast<unsigned>(now >> 32),
                      static_cast<unsigned>(std::random_device{}())};
    m_engine.seed(seq);
}

float ClockRandom::next() {
    // 24 random bits give every float in [0, 1) on an even grid and never 1 itself.
    const auto bits = m_engine() >> 8;
    return static_cast<float>(bits) / 16777216.0f;
}

float ScriptedRandom::next() {
    ++m_draws;
    if (!m_values.empty()) {
        m_last = m_values.front();
        m_values.pop_front();
    }
    return m_last;
}

}  // namespace surface
