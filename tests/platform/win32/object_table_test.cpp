/*
 * Checks the bookkeeping behind integer handles and block addresses: typed lookup and removal,
 * bounds and limits of memory blocks, the shared stock bitmap, the reset, and the keys made from
 * library names. The state is reached through global accessors, so an object one test adds is
 * visible to whatever runs next until it is removed or reset. The two memory tests compare
 * absolute block counts and therefore need to start with no live block.
 */
#include "platform/win32/gdi_objects.h"
#include "tests/platform/win32/win32_fixture.h"

#include <memory>
#include <vector>

namespace rt::testing_win32 {
namespace {

using win32::Bitmap;
using win32::BitmapObject;
using win32::DeviceContext;
using win32::ObjectKind;
using win32::objects;

using ObjectTableTest = Win32Test;

TEST_F(ObjectTableTest, HandlesArePositiveCountedAndCheckedByKind) {
    const win32::ObjectCounts before = win32::counts();
    uint32_t bitmap = objects().add(std::make_unique<BitmapObject>(Bitmap(2, 2)));
    uint32_t dc = objects().add(std::make_unique<DeviceContext>(win32::DcKind::Memory));
    EXPECT_GT(static_cast<int32_t>(bitmap), 0);
    EXPECT_NE(bitmap, dc);
    EXPECT_EQ(win32::counts()[ObjectKind::Bitmap], before[ObjectKind::Bitmap] + 1);
    EXPECT_NE(objects().find<BitmapObject>(bitmap), nullptr);
    EXPECT_EQ(objects().find<BitmapObject>(dc), nullptr); // another kind
    EXPECT_EQ(objects().find<BitmapObject>(0), nullptr);
    // Whether the next number belongs to the device context or to nothing, a lookup for a bitmap
    // has to answer null.
    EXPECT_EQ(objects().find<BitmapObject>(bitmap + 1), nullptr);
    EXPECT_TRUE(objects().remove(bitmap));
    EXPECT_FALSE(objects().remove(bitmap));
    EXPECT_TRUE(objects().remove(dc));
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(ObjectTableTest, TheStockBitmapIsSharedAndNeverCountedOrRemoved) {
    const win32::ObjectCounts before = win32::counts();
    uint32_t stock = win32::stock_bitmap();
    EXPECT_EQ(win32::stock_bitmap(), stock);
    EXPECT_EQ(win32::counts(), before);
    EXPECT_FALSE(objects().remove(stock));
    const BitmapObject* mono = objects().find<BitmapObject>(stock);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->image.width(), 1);
    EXPECT_EQ(mono->image.bits_per_pixel(), 1);
}

TEST_F(ObjectTableTest, MemoryRefusesWhatNoLiveBlockHolds) {
    win32::Memory& memory = win32::memory();
    uint32_t block = memory.allocate(8);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(win32::counts()[ObjectKind::MemoryBlock], 1);
    // A word is four bytes, so offset 4 fills bytes 4 to 7 and just fits the 8-byte block; offset
    // 5 would need byte 8.
    EXPECT_TRUE(memory.write_word(block + 4, 0x04030201u));
    EXPECT_EQ(memory.read_word(block + 4), 0x04030201u);
    EXPECT_FALSE(memory.write_word(block + 5, 1)); // runs past the end
    // The test has not written bytes 0 to 3, so either no string or one of at most 7 characters is
    // accepted.
    EXPECT_FALSE(memory.read_string(block).has_value() && memory.read_string(block)->size() > 7);
    EXPECT_FALSE(memory.write_string(block, "12345678")); // no room for the terminator
    EXPECT_TRUE(memory.write_string(block, "1234567"));
    EXPECT_EQ(memory.read_string(block), "1234567");
    // Only the start address releases a block; the refused call must leave it live for the next
    // line to succeed.
    EXPECT_FALSE(memory.release(block + 1));
    EXPECT_TRUE(memory.release(block));
    EXPECT_FALSE(memory.release(block));
    EXPECT_FALSE(memory.read_word(block).has_value());
    EXPECT_EQ(memory.allocate(win32::Memory::kMaxBlock + 1), 0u);
    EXPECT_EQ(win32::counts()[ObjectKind::MemoryBlock], 0);
}

TEST_F(ObjectTableTest, EmptyBlocksAreBoundedInNumberToo) {
    win32::Memory& memory = win32::memory();
    for (std::size_t i = 0; i < win32::Memory::kMaxBlocks; ++i) {
        ASSERT_NE(memory.allocate(0), 0u) << i;
    }
    // At the limit, blocks with and without bytes are both refused, and the count below shows that
    // neither refusal was recorded.
    EXPECT_EQ(memory.allocate(0), 0u);
    EXPECT_EQ(memory.allocate(4), 0u);
    EXPECT_EQ(win32::counts()[ObjectKind::MemoryBlock],
              static_cast<int64_t>(win32::Memory::kMaxBlocks));
}

// The holder is made on the first call and later calls return the same vector, so a test can fill
// it, reset, and look again.
std::vector<int>& area_notes() {
    static win32::AreaState<std::vector<int>> notes;
    return notes.value;
}

TEST_F(ObjectTableTest, ResetForgetsObjectsBlocksAndTheStateOfEveryArea) {
    area_notes().push_back(1);
    objects().add(std::make_unique<BitmapObject>(Bitmap(1, 1)));
    const uint32_t stock = win32::stock_bitmap();
    ASSERT_NE(win32::memory().allocate(4), 0u);
    win32::reset_win32();
    EXPECT_TRUE(area_notes().empty());
    EXPECT_EQ(win32::counts(), win32::ObjectCounts{}) << win32::counts().to_string();
    EXPECT_EQ(win32::memory().live_blocks(), 0u);
    EXPECT_EQ(objects().size(), 0u);
    // The stock bitmap is made again on its next use, not left as a stale handle.
    EXPECT_EQ(objects().find<BitmapObject>(stock), nullptr);
    // This must follow the lookup of the old handle, because the call makes a new bitmap that
    // might receive the same number.
    EXPECT_NE(objects().find<BitmapObject>(win32::stock_bitmap()), nullptr);
}

TEST_F(ObjectTableTest, LibraryNamesIgnoreCaseAndTakeTheDefaultExtension) {
    EXPECT_EQ(win32::library_key("USER32.DLL"), "user32.dll");
    EXPECT_EQ(win32::library_key("gdi32"), "gdi32.dll");
    EXPECT_EQ(win32::library_key("KERNEL32"), "kernel32.dll");
    // A trailing dot means "no extension": the dot is dropped and .dll is not appended.
    EXPECT_EQ(win32::library_key("pbvm90."), "pbvm90");
    EXPECT_EQ(win32::library_key("ButtonSkin.dll"), "buttonskin.dll");
}

} // namespace
} // namespace rt::testing_win32
