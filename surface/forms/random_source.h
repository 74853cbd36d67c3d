// Random numbers: the clock-seeded generator of the product and the scripted source of tests.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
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

// Gives the numbers a test asks for, in order; once they run out it repeats the last one.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::initializer_list<float> values) : m_values(values) {}
    void push(float value) { m_values.push_back(value); }
    void seed_from_clock() override { ++m_seeds; }
    float next() override;
    int seeds() const { return m_seeds; }
    int draws() const { return m_draws; }

private:
    std::deque<float> m_values;
    float m_last = 0.0f;
    int m_seeds = 0;
    int m_draws = 0;
};

}  // namespace surface
