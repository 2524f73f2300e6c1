#include "utility/f_pass_exp.h"
#include "utility/f_pass_lock.h"
#include "utility/pass_lock_format.h"

#include <cctype>
#include <gtest/gtest.h>

namespace tool {
namespace {

using namespace rt;

constexpr int kSeed = static_cast<unsigned char>(kPassLockSeed);
const std::string kBelow(1, kPassLockBelowMarker);
const std::string kAbove(1, kPassLockAboveMarker);

Str byte_text(int code) {
    return Str::from_bytes(std::string(1, static_cast<char>(code)));
}

TEST(FPassLock, FormatConstantsAreTheStoredOnes) {
    // The seed and markers are a stored format: these values are what every kept text used.
    EXPECT_EQ(kSeed, 100);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(kPassLockBelowMarker)));
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(kPassLockAboveMarker)));
    EXPECT_NE(kPassLockBelowMarker, kPassLockAboveMarker);
}

TEST(FPassLock, WritesOneGroupPerByteForEachRowOfTheFormat) {
    const struct {
        int byte;
        std::string group;
    } kCases[] = {
        {kSeed - 1, "1" + kBelow + "0"}, // 1 <= d <= 9: d, below marker, "0"
        {kSeed - 7, "7" + kBelow + "0"},
        {kSeed - 9, "9" + kBelow + "0"},
        {kSeed - 10, "010"}, // 10 <= d <= 99: units digit, tens digit, "0"
        {kSeed - 42, "240"},
        {kSeed - 99, "990"},
        {kSeed, "000"},                  // the seed itself
        {kSeed + 1, "1" + kAbove + "1"}, // r <= 9: r, above marker, q
        {200, "0" + kAbove + "2"},
        {205, "5" + kAbove + "2"},
        {117, "171"}, // 10 <= r <= 99: r tens first, q
        {199, "991"},
        {255, "552"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(f_pass_lock(byte_text(c.byte)).bytes(), c.group);
        EXPECT_EQ(f_pass_exp(Str::from_bytes(c.group)).bytes(), byte_text(c.byte).bytes());
    }
}

TEST(FPassLock, RoundTripsEveryByteAndChineseText) {
    std::string all;
    for (int code = 1; code <= 255; ++code) {
        all.push_back(static_cast<char>(code));
        const Str one = byte_text(code);
        EXPECT_EQ(f_pass_exp(f_pass_lock(one)).bytes(), one.bytes()) << "byte " << code;
    }
    const Str every_byte = Str::from_bytes(all);
    const Str locked = f_pass_lock(every_byte);
    EXPECT_EQ(locked.bytes().size(), 3 * all.size());
    EXPECT_EQ(f_pass_exp(locked).bytes(), all);

    const Str chinese = "口令：账本2011年";
    EXPECT_EQ(to_utf8(f_pass_exp(f_pass_lock(chinese))), "口令：账本2011年");
    EXPECT_EQ(f_pass_lock(chinese).bytes().size(), 3 * chinese.bytes().size());
}

TEST(FPassLock, EmptyAndNullGiveEmpty) {
    for (const Str& text : {Str(""), Str::null()}) {
        EXPECT_EQ(f_pass_lock(text).bytes(), "");
        EXPECT_FALSE(f_pass_lock(text).is_null());
        EXPECT_EQ(f_pass_exp(text).bytes(), "");
        EXPECT_FALSE(f_pass_exp(text).is_null());
    }
    const Str seeds = Str::from_bytes(std::string(3, kPassLockSeed));
    EXPECT_EQ(f_pass_lock(seeds).bytes(), "000000000");
    EXPECT_EQ(f_pass_exp(Str("000000000")).bytes(), seeds.bytes());
}

TEST(FPassExp, RestoresTextsTheScrambleDidNotMake) {
    const auto byte = byte_text;
    const std::string seed(1, kPassLockSeed);
    const struct {
        std::string locked;
        std::string restored;
    } kCases[] = {
        // A short last group: its missing characters read as "", which is 0.
        {"5", byte(kSeed - 5).bytes()},   // "" + "5" through the two-digit path
        {"12", byte(kSeed - 21).bytes()}, // "2" + "1", units first
        {"0007", seed + byte(kSeed - 7).bytes()},
        {"9" + kBelow, byte(kSeed - 9).bytes()}, // the below marker without its "0"
        // Letters other than the markers read as 0.
        {"abc", seed},
        {"a5b", seed},                    // Integer("5a") is 0: S - 0
        {"3x2", byte(2 * kSeed).bytes()}, // Integer("3x") is 0: 0 + 2 * S
        // Values beyond a byte keep their low eight bits; 0 adds nothing.
        {"999", byte((99 + 9 * kSeed) % 256).bytes()},
        {"687", ""}, // 68 + 7 * 100 = 768 = 3 * 256
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.locked);
        EXPECT_EQ(f_pass_exp(Str::from_bytes(c.locked)).bytes(), c.restored);
    }
}

} // namespace
} // namespace tool
