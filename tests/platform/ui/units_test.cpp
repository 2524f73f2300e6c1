/*
 * Checks the conversion between pixels and units as plain arithmetic, without a window. The x axis
 * has 32 units to 7 pixels and the y axis 4 units to 1, and the type argument picks axis and
 * direction for both functions.
 */
#include "platform/ui/units.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Units, ConversionsUseOneFixedRatioPerAxis) {
    const struct {
        int32_t value;
        int16_t type;
        int32_t expected;
    } kCases[] = {
        {1024, kXPixelsToUnits, 4681}, {768, kYPixelsToUnits, 3072}, {7, kXPixelsToUnits, 32},
        {1, kXPixelsToUnits, 5},       {0, kXPixelsToUnits, 0},      {-7, kXPixelsToUnits, -32},
        {4681, kXUnitsToPixels, 1024}, {3072, kYUnitsToPixels, 768}, {1394, kXUnitsToPixels, 305},
        {2, kYUnitsToPixels, 1},       {1, kYUnitsToPixels, 0},      {-2, kYUnitsToPixels, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.value << " type " << c.type);
        const Int32 got = c.type <= kYPixelsToUnits ? PixelsToUnits(c.value, c.type)
                                                    : UnitsToPixels(c.value, c.type);
        EXPECT_EQ(got.value(), c.expected);
    }
}

TEST(Units, EitherFunctionGoesByTheTypeAndTheWayBackRestoresPixels) {
    for (int16_t type = kXPixelsToUnits; type <= kYUnitsToPixels; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(PixelsToUnits(100, type).value(), UnitsToPixels(100, type).value());
    }
    // The type wins over the function's name: 305 * 7 / 32 is 66.7, so 67.
    EXPECT_EQ(PixelsToUnits(305, kXUnitsToPixels).value(), 67);
    EXPECT_EQ(UnitsToPixels(305, kXPixelsToUnits).value(), 1394);
    // A unit is smaller than a pixel on both axes, so pixels survive the way there and back.
    for (int32_t pixels = -50; pixels <= 2000; ++pixels) {
        const Int32 x = PixelsToUnits(pixels, kXPixelsToUnits);
        const Int32 y = PixelsToUnits(pixels, kYPixelsToUnits);
        ASSERT_EQ(UnitsToPixels(x, kXUnitsToPixels).value(), pixels);
        ASSERT_EQ(UnitsToPixels(y, kYUnitsToPixels).value(), pixels);
    }
}

TEST(Units, WrongTypeGivesMinusOneAndNullGivesNull) {
    // A wrong type is an error code, while null in either argument gives null.
    for (int16_t type : {0, 5, -1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(PixelsToUnits(10, type).value(), -1);
        EXPECT_EQ(UnitsToPixels(10, type).value(), -1);
    }
    EXPECT_TRUE(PixelsToUnits(Int32::null(), kXPixelsToUnits).is_null());
    EXPECT_TRUE(UnitsToPixels(10, Int16::null()).is_null());
}

} // namespace
} // namespace rt
