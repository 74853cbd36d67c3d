// Keys typed into a window one after another, each checked for whether it clicked and how the game reads after it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "surface/testing/driver.h"

namespace surface::testing {

struct KeyStep {
    const char* what;
    const char* key;
    Driver::Held held;
    bool clicks;
    std::string after;  // the game as `state` reads it once the key is typed
};

inline void type_keys(Driver& driver, const std::vector<KeyStep>& steps, const std::function<std::string()>& state) {
    for (const KeyStep& step : steps) {
        SCOPED_TRACE(std::string(step.what) + ": " + step.key);
        EXPECT_EQ(driver.key(step.key, step.held), step.clicks);
        EXPECT_EQ(state(), step.after);
    }
}

}  // namespace surface::testing
