#include "platform/win32/module_file.h"

#include <gtest/gtest.h>

namespace rt::win32 {
namespace {

// A bitmap 101 named "Skin" and an icon of the same number without a name. The file: header
// (16 bytes), two records at 16 and 36, the name at 56, the bitmap's data at 60, the icon's at 63.
ModuleFile sample_module() {
    ModuleFile module;
    module.resources.push_back({ResourceType::Bitmap, 101, "Skin", {1, 2, 3}});
    module.resources.push_back({ResourceType::Icon, 101, "", {4, 5}});
    return module;
}

std::vector<uint8_t> sample_file() {
    std::optional<std::vector<uint8_t>> file = write_module_file(sample_module());
    EXPECT_TRUE(file.has_value());
    return file.value_or(std::vector<uint8_t>{});
}

void put(std::vector<uint8_t>& file, std::size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        file[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
}

TEST(ModuleFileTest, WritesAndReadsBackWhatItHolds) {
    std::vector<uint8_t> file = sample_file();
    ASSERT_EQ(file.size(), 65u);
    std::optional<ModuleFile> read = read_module_file(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, sample_module());
    // Names compare without regard to case; numbers are per type.
    ASSERT_NE(read->find(ResourceType::Bitmap, "SKIN"), nullptr);
    EXPECT_EQ(read->find(ResourceType::Bitmap, "SKIN")->number, 101);
    EXPECT_EQ(read->find(ResourceType::Icon, "Skin"), nullptr);
    ASSERT_NE(read->find(ResourceType::Icon, 101), nullptr);
    EXPECT_EQ(read->find(ResourceType::Icon, 101)->data, (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(read->find(ResourceType::Bitmap, 102), nullptr);
    // An empty module is a module too.
    std::optional<std::vector<uint8_t>> empty = write_module_file({});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(read_module_file(*empty).has_value());
}

TEST(ModuleFileTest, RefusesEveryDamagedFieldAndEveryTruncation) {
    const struct {
        const char* what;
        std::size_t at;
        uint32_t value;
        int width;
    } kCases[] = {
        {"magic", 0, 'X', 1},
        {"version", 4, 2, 2},
        {"reserved", 6, 1, 2},
        {"size field larger than the file", 12, 66, 4},
        {"size field smaller than the file", 12, 64, 4},
        {"count beyond the directory's room", 8, 3, 4},
        {"count too large to be true", 8, 0xFFFFFFFFu, 4},
        {"unknown type", 16, 3, 2},
        {"number 0", 18, 0, 2},
        {"same number twice in a type", 36, 1, 2}, // the icon becomes bitmap 101
        {"name inside the directory", 20, 40, 4},
        {"name past the end", 20, 64, 4},
        {"name length past the end", 24, 10, 4},
        {"name offset without a length", 40, 56, 4},
        {"name offset wrapping", 20, 0xFFFFFFFEu, 4},
        {"name with a blank", 57, ' ', 1},
        {"name with a control character", 57, 1, 1},
        {"name read as a number", 56, '#', 1},
        {"data past the end", 28, 63, 4},
        {"data size wrapping", 32, 0xFFFFFFFFu, 4},
        {"empty data", 52, 0, 4},
        {"data inside the directory", 48, 20, 4},
    };
    const std::vector<uint8_t> good = sample_file();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = good;
        put(file, c.at, c.value, c.width);
        EXPECT_FALSE(read_module_file(file).has_value());
    }
    for (std::size_t size = 0; size < good.size(); ++size) {
        EXPECT_FALSE(read_module_file(std::span(good).first(size)).has_value()) << size;
    }
}

TEST(ModuleFileTest, RefusesRecordsThatCopyMoreThanTheFileHolds) {
    // Two records over the same 60 data bytes: each lies inside the file, together they copy
    // more than it holds, which would let a small file claim a great deal of memory.
    ModuleFile module;
    module.resources.push_back({ResourceType::Bitmap, 1, "", std::vector<uint8_t>(60, 7)});
    module.resources.push_back({ResourceType::Bitmap, 2, "", std::vector<uint8_t>(60, 7)});
    std::vector<uint8_t> file = write_module_file(module).value();
    ASSERT_TRUE(read_module_file(file).has_value());
    put(file, 48, 56, 4); // the second record's data at the first one's
    file.resize(116);     // the second copy no longer stored
    put(file, 12, 116, 4);
    EXPECT_FALSE(read_module_file(file).has_value());
}

TEST(ModuleFileTest, TheWriterKeepsTheRulesTheReaderChecks) {
    const struct {
        const char* what;
        ModuleResource second;
    } kCases[] = {
        {"number 0", {ResourceType::Icon, 0, "", {1}}},
        {"number used twice", {ResourceType::Bitmap, 101, "", {1}}},
        {"name used twice, other case", {ResourceType::Bitmap, 102, "SKIN", {1}}},
        {"name read as a number", {ResourceType::Bitmap, 102, "#5", {1}}},
        {"name with a blank", {ResourceType::Bitmap, 102, "a b", {1}}},
        {"name too long", {ResourceType::Bitmap, 102, std::string(256, 'n'), {1}}},
        {"no data", {ResourceType::Bitmap, 102, "", {}}},
        {"unknown type", {static_cast<ResourceType>(7), 102, "", {1}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ModuleFile module;
        module.resources.push_back({ResourceType::Bitmap, 101, "Skin", {1}});
        module.resources.push_back(c.second);
        EXPECT_FALSE(write_module_file(module).has_value());
    }
    ModuleFile longest;
    longest.resources.push_back({ResourceType::Bitmap, 65535, std::string(255, 'n'), {1}});
    EXPECT_TRUE(write_module_file(longest).has_value());
}

} // namespace
} // namespace rt::win32
