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

TEST(Units, WrongTypeGivesMinusOneAndNullGivesNull) {
    EXPECT_EQ(PixelsToUnits(10, kXUnitsToPixels).value(), -1);
    EXPECT_EQ(UnitsToPixels(10, kYPixelsToUnits).value(), -1);
    EXPECT_EQ(PixelsToUnits(10, 0).value(), -1);
    EXPECT_TRUE(PixelsToUnits(Int32::null(), kXPixelsToUnits).is_null());
    EXPECT_TRUE(UnitsToPixels(10, Int16::null()).is_null());
}

} // namespace
} // namespace rt
