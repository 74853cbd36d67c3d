// ScriptedRandom: the random source of tests, which gives the numbers a test asks for.
#pragma once

#include <deque>
#include <initializer_list>

#include "surface/forms/random_source.h"

namespace surface::testing {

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

}  // namespace surface::testing
