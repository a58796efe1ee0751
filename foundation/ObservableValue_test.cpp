/*
 * Checks how ObservableValue reports a write: which writes count as a change, in what order
 * listeners hear of it and which values they are given. Listeners append to a list or set flags,
 * so each test can compare the exact sequence after SetValue returns. Together the cases fix one
 * path: compare, store, raise Changed, then raise ChangedWithPrevious, all inside the SetValue
 * call.
 */
#include "foundation/ObservableValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace foundation {
namespace {

TEST(ObservableValue, RaisesChangedThenChangedWithPreviousOnlyOnChange) {
    ObservableValue<bool> selected(false);
    std::vector<std::string> calls;
    selected.Changed().Add([&](bool v) {
        EXPECT_EQ(selected.Value(), v);  // already stored
        calls.push_back("changed " + std::to_string(v));
    });
    selected.ChangedWithPrevious().Add(
        [&](bool old, bool now) { calls.push_back("previous " + std::to_string(old) + "->" + std::to_string(now)); });

    // Writing the value already held (false over false) must reach neither event.
    selected.SetValue(false);
    EXPECT_TRUE(calls.empty());

    selected.SetValue(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"changed 1", "previous 0->1"}));
}

// The write of 3 runs completely inside the first listener's call for 2, so its events come before
// the rest of the outer write. The second listener then still gets 2, although Value() is already
// 3. The outer ChangedWithPrevious pairs its own old value, 1, with the current value, giving
// 1->3.
TEST(ObservableValue, NestedWriteRunsAtOnceAndOuterListenersKeepTheirValue) {
    ObservableValue<int> value(1);
    std::vector<std::string> calls;
    value.Changed().Add([&](const int& v) {
        calls.push_back("first changed " + std::to_string(v));
        if (v == 2) {
            value.SetValue(3);
        }
    });
    value.Changed().Add([&](const int& v) { calls.push_back("second changed " + std::to_string(v)); });
    value.ChangedWithPrevious().Add([&](const int& old, const int& now) {
        calls.push_back("previous " + std::to_string(old) + "->" + std::to_string(now));
    });

    value.SetValue(2);

    EXPECT_EQ(calls, (std::vector<std::string>{
                         "first changed 2",
                         "first changed 3",
                         "second changed 3",
                         "previous 2->3",
                         "second changed 2",
                         "previous 1->3",
                     }));
    EXPECT_EQ(value.Value(), 3);
}

// The two strings are equal in content but are separate objects, so a to b counts as a change. The
// holder starts out null, which makes the first write no change; the three raises are null to a, a
// to b and b to null.
TEST(ObservableValue, PointersCompareByIdentity) {
    auto a = std::make_shared<std::string>("same");
    auto b = std::make_shared<std::string>("same");
    ObservableValue<std::shared_ptr<std::string>> holder;
    int raises = 0;
    holder.Changed().Add([&](const auto&) { ++raises; });

    holder.SetValue(nullptr);
    EXPECT_EQ(raises, 0);
    holder.SetValue(a);
    holder.SetValue(b);
    holder.SetValue(nullptr);
    EXPECT_EQ(raises, 3);
}

// The exception leaves through SetValue after the value is stored, so a caller that catches it
// must not assume the old value is back.
TEST(ObservableValue, ThrowingListenerStopsTheWriteButKeepsTheValue) {
    ObservableValue<int> value(0);
    bool later = false;
    bool previous = false;
    value.Changed().Add([](const int&) { throw std::runtime_error("listener failed"); });
    value.Changed().Add([&](const int&) { later = true; });
    value.ChangedWithPrevious().Add([&](const int&, const int&) { previous = true; });

    EXPECT_THROW(value.SetValue(5), std::runtime_error);
    EXPECT_EQ(value.Value(), 5);
    EXPECT_FALSE(later);
    EXPECT_FALSE(previous);
}

TEST(ObservableValue, ListenerAddedDuringChangedHearsChangedWithPreviousOfTheSameWrite) {
    ObservableValue<int> value(0);
    int previousCalls = 0;
    value.Changed().Add(
        [&](const int&) { value.ChangedWithPrevious().Add([&](const int&, const int&) { ++previousCalls; }); });
    value.SetValue(1);
    EXPECT_EQ(previousCalls, 1);
}

}  // namespace
}  // namespace foundation
