/*
 * Exercises both forms of Fire: the one that forwards arguments to a callback, and the one that
 * returns a function's result, each with a set and an empty target.
 */
#include "foundation/ActionExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace foundation {
namespace {

TEST(ActionExtensions, FireCallsSetCallbacksAndSkipsEmptyOnes) {
    std::string seen;
    std::function<void(const std::string&, int)> two = [&](const std::string& s, int n) {
        seen = s + std::to_string(n);
    };
    ActionExtensions::Fire(two, "x", 5);
    EXPECT_EQ(seen, "x5");

    std::function<void()> none;
    std::function<void(int, int, int, int, int)> five;
    // Getting past these two calls is the whole check, since invoking an empty std::function
    // throws std::bad_function_call. Five is the most arguments Fire accepts.
    ActionExtensions::Fire(none);
    ActionExtensions::Fire(five, 1, 2, 3, 4, 5);
}

TEST(ActionExtensions, FireOfAnEmptyFunctionGivesTheDefault) {
    std::function<int()> number;
    std::function<std::shared_ptr<int>()> pointer;
    EXPECT_EQ(ActionExtensions::Fire(number), 0);
    EXPECT_EQ(ActionExtensions::Fire(pointer), nullptr);

    number = [] { return 7; };
    EXPECT_EQ(ActionExtensions::Fire(number), 7);
}

}  // namespace
}  // namespace foundation
