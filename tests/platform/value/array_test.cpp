/*
 * Checks how arrays with fixed bounds and arrays that grow treat an index inside and outside their
 * range. Steps expected to fail go through a helper that turns the raised ScriptFailure into its
 * number, under the default error mode. One test switches to ErrorMode::Continue for its scope,
 * where the failing step completes and the error is collected afterwards with take_last_error().
 */
#include "platform/value/value.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace rt {
namespace {

// Gives 0 when the step raises nothing, so a case that wrongly succeeds differs from its expected
// 3, 8 or 25. Other exception types pass through to the test framework.
int failure_number(const std::function<void()>& step) {
    try {
        step();
    } catch (const ScriptFailure& failure) {
        return failure.number();
    }
    return 0;
}

TEST(Array, DeclaredBoundsAreKept) {
    BoundedArray<Str> units(1, 13);
    BoundedArray<Int16> cells(0, 15);
    BoundedArray<Int32> letters(48, 70);
    EXPECT_EQ(units.size(), 13u);
    EXPECT_EQ(cells.lower_bound(), 0);
    EXPECT_EQ(letters.upper_bound(), 70);
    letters[48] = Int32(7);
    letters[Int16(70)] = Int32(9);
    EXPECT_EQ(Int32(letters[48]).value(), 7);
    EXPECT_EQ(Int32(letters[70.9]).value(), 9); // a floating index truncates
    EXPECT_FALSE(Str(units[13]).is_null());     // elements start at their initial value
}

TEST(Array, OutOfBoundsAndNullIndexFailTheScriptByDefault) {
    BoundedArray<Str> units(1, 13);
    const struct {
        const char* what;
        std::function<void()> step;
        int number;
    } kCases[] = {
        {"read past the top", [&] { Str s = units[14]; }, 3},
        {"read below the bottom", [&] { Str s = units[0]; }, 3},
        {"write past the top", [&] { units[14] = Str("x"); }, 3},
        {"read with a null index", [&] { Str s = units[Int16::null()]; }, 8},
        {"write with a null index", [&] { units[Int32::null()] = Str("x"); }, 8},
        // Indexes no element could have: never a silent null.
        {"read at the lowest long long", [&] { Str s = units[INT64_MIN]; }, 3},
        {"write at the lowest long long", [&] { units[INT64_MIN] = Str("x"); }, 3},
        {"read with a NaN index", [&] { Str s = units[std::nan("")]; }, 25},
        {"read with an index beyond 64 bits", [&] { Str s = std::as_const(units)[1e30]; }, 25},
        {"write with an infinite index", [&] { units[HUGE_VAL] = Str("x"); }, 25},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failure_number(c.step), c.number);
    }
}

TEST(Array, WhenScriptsGoOnAFailedReadIsNullAndAFailedWriteChangesNothing) {
    ScopedErrorMode go_on(ErrorMode::Continue);
    BoundedArray<Str> units(1, 13);
    units[1] = Str("元");

    const Str past = units[14];
    EXPECT_TRUE(past.is_null());
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::ArrayBound);

    const Str null_index = units[Int16::null()];
    EXPECT_TRUE(null_index.is_null());
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::NullIndex);

    units[Int16::null()] = Str("x");
    // This second failing write replaces the NullIndex left by the line before: one error is
    // remembered, not a queue, so a single take empties the record.
    units[0] = Str("x");
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::ArrayBound);
    EXPECT_TRUE(static_cast<bool>(Str(units[1]) == "元")); // the script went on, nothing changed
    EXPECT_EQ(take_last_error(), std::nullopt);
}

TEST(Array, UnboundedArrayGrowsOnAssignment) {
    UnboundedArray<Int16> values;
    EXPECT_EQ(values.size(), 0u);
    // Elements count from 1, so this assignment makes three of them, and the skipped element 2
    // reads as the initial 0, not null.
    values[3] = Int16(5);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(Int16(values[2]).value(), 0);
    EXPECT_EQ(Int16(values[3]).value(), 5);
    // Indexing alone cannot tell a read from a write. The conversion to Int16 makes this a read,
    // which fails where an assignment would have grown the array.
    EXPECT_EQ(failure_number([&] { static_cast<void>(Int16(values[4])); }), 3);
}

} // namespace
} // namespace rt
