// The scripted random source: the numbers in the order a test pushed them, then the last one again.
#include "surface/testing/scripted_random.h"

namespace surface::testing {

float ScriptedRandom::next() {
    ++m_draws;
    if (!m_values.empty()) {
        m_last = m_values.front();
        m_values.pop_front();
    }
    return m_last;
}

}  // namespace surface::testing
