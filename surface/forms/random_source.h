// Random numbers: the source a window draws from, and the clock-seeded generator of the product.
#pragma once

#include <cstdint>
#include <random>

namespace surface {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed_from_clock() = 0;
    // The next number r, 0 <= r < 1, in single precision as the classic runtime gives it.
    virtual float next() = 0;
};

// A SplitMix64 sequence: seeding it is one store, where a Mersenne Twister fills 624 words
// through a seed sequence and twists them all again at the first draw, at every new game.
class ClockRandom final : public RandomSource {
public:
    void seed_from_clock() override;
    float next() override;

private:
    std::uint64_t m_state = 0x9E3779B97F4A7C15u;
};

}  // namespace surface
