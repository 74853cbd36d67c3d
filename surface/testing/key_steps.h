// Keys typed into a window one after another, each checked for whether it clicked and how the game reads after it,
// and keys typed while a box is open, which must not reach the window.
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

// Does `open`, an action that must be taken and open a box, and types `key` while each box it
// opens is open: none may click anything behind the box. A key with no box to meet fails too.
inline void expect_key_stopped_by_box(Driver& driver, const std::string& key, const std::function<bool()>& open) {
    bool reached = true;
    driver.host().on_box = [&](const BoxRecord&) { reached = driver.key(key); };
    const bool taken = open();
    driver.host().on_box = nullptr;
    ASSERT_TRUE(taken) << "the action that opens the box was refused";
    EXPECT_FALSE(reached) << "the key " << key << " reached the window behind the box, or no box opened";
}

}  // namespace surface::testing
