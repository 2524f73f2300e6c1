/*
 * Tests the kernel32 memory functions LocalAlloc, LocalFree and lstrcpy by calling them by name.
 * Addresses are plain 32-bit words, and memory() gives the tests a direct view of the blocks
 * behind them, to prepare contents and check results. The count of live blocks shows whether a
 * call really allocated or freed something, which its return value alone does not always tell.
 */
#include "tests/platform/win32/win32_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace rt::testing_win32 {
namespace {

using win32::memory;
using win32::ObjectKind;
using win32::Word;

using MemoryExportsTest = Win32Test;

// Blocks made by text_at count as well, so a test takes its starting value with those in mind.
int64_t live_blocks() {
    return win32::counts()[ObjectKind::MemoryBlock];
}

// The zero check reads the block allocated with flags 0, so blocks are cleared even without
// 0x0040. A request for 0 bytes still gets an address of its own, which must be freed like the
// others.
TEST_F(MemoryExportsTest, LocalAllocGivesZeroedFixedBlocksAndLocalFreeGivesThemBack) {
    const int64_t before = live_blocks();
    const Word fixed = call("kernel32", "LocalAlloc", {0x0000, 80});
    const Word zeroed = call("KERNEL32.DLL", "LocalAlloc", {0x0040, 16});
    const Word empty = call("kernel32", "LocalAlloc", {0x0040, 0});
    ASSERT_NE(fixed, 0u);
    ASSERT_NE(zeroed, 0u);
    ASSERT_NE(empty, 0u);
    EXPECT_NE(empty, fixed);
    EXPECT_NE(empty, zeroed);
    EXPECT_EQ(memory().block_size(fixed), 80u);
    const auto bytes = std::as_const(memory()).bytes(fixed, 80);
    ASSERT_TRUE(bytes);
    for (uint8_t b : *bytes) {
        EXPECT_EQ(b, 0);
    }
    EXPECT_EQ(live_blocks(), before + 3);

    for (Word block : {fixed, zeroed, empty}) {
        EXPECT_EQ(call("kernel32", "LocalFree", {block}), 0u);
    }
    EXPECT_EQ(live_blocks(), before);
}

// 0x0042 joins the moveable bit 0x0002 to the accepted 0x0040 and is still refused. The largest
// block is 16 MiB, so 16,777,217 bytes is one too many.
TEST_F(MemoryExportsTest, LocalAllocRefusesWhatItCannotGive) {
    const int64_t before = live_blocks();
    const struct {
        Word flags;
        Word bytes;
    } kCases[] = {
        {0x0002, 16},              // moveable: nothing here could lock it
        {0x0042, 16},              // moveable and zeroed
        {0x0000, 0xffffffffu},     // a negative size as the caller's long
        {0x0000, (16u << 20) + 1}, // beyond the largest block
        {0x1000, 16},              // an unknown flag
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.flags);
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(call("kernel32", "LocalAlloc", {c.flags, c.bytes}), 0u);
    }
    EXPECT_EQ(live_blocks(), before);
}

// LocalFree returns 0 on success and the address it was given on refusal. For address 0 the two
// look alike, so the block count has to show that nothing was freed.
TEST_F(MemoryExportsTest, LocalFreeRefusesWhatLocalAllocDidNotHandOut) {
    const Word block = call("kernel32", "LocalAlloc", {0, 8});
    // A live block in the same memory, but not one from LocalAlloc.
    const Word foreign = text_at("held by someone else");
    const int64_t before = live_blocks();

    EXPECT_EQ(call("kernel32", "LocalFree", {0}), 0u); // ignored
    EXPECT_EQ(call("kernel32", "LocalFree", {foreign}), foreign);
    EXPECT_EQ(call("kernel32", "LocalFree", {block + 4}), block + 4); // inside a block
    EXPECT_EQ(call("kernel32", "LocalFree", {0x7fff0000u}), 0x7fff0000u);
    EXPECT_EQ(live_blocks(), before);
    EXPECT_EQ(memory().read_string(foreign), "held by someone else");

    EXPECT_EQ(call("kernel32", "LocalFree", {block}), 0u);
    EXPECT_EQ(call("kernel32", "LocalFree", {block}), block); // freed already
    // One less, not two: the second LocalFree of the same block took nothing away.
    EXPECT_EQ(live_blocks(), before - 1);
}

// The terminating zero needs room too: 79 characters fill the 80-byte block. At offset 70 ten
// bytes remain, so nine characters fit and ten do not.
TEST_F(MemoryExportsTest, LstrcpyCopiesOnlyIntoRoomItHas) {
    const std::string longest(79, 'a');
    const std::string too_long(80, 'b');
    const Word unterminated = memory().allocate(4);
    ASSERT_TRUE(memory().write(unterminated, std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
    const Word freed = text_at("freed");
    ASSERT_TRUE(memory().release(freed));

    // Names the destination by kind because the block's address is not known until the loop
    // allocates it.
    enum class Dest { Block, BlockPlus70, Null, Freed };
    const struct {
        const char* label;
        Dest destination;
        Word source;
        const char* expected; // the block's text afterwards; nullptr: the copy is refused
    } kCases[] = {
        {"a short text", Dest::Block, text_at("tip"), "tip"},
        {"79 bytes and the zero fill 80", Dest::Block, text_at(longest), longest.c_str()},
        {"80 bytes do not", Dest::Block, text_at(too_long), nullptr},
        {"an empty text", Dest::Block, text_at(""), ""},
        {"inside the block, with room", Dest::BlockPlus70, text_at("123456789"), "123456789"},
        {"inside the block, no room", Dest::BlockPlus70, text_at("1234567890"), nullptr},
        {"a null destination", Dest::Null, text_at("x"), nullptr},
        {"a freed destination", Dest::Freed, text_at("x"), nullptr},
        {"a null source", Dest::Block, 0, nullptr},
        {"a freed source", Dest::Block, freed, nullptr},
        {"a source without its zero", Dest::Block, unterminated, nullptr},
        {"a made-up source", Dest::Block, 0x7fff0000u, nullptr},
    };
    for (const char* entry : {"lstrcpy", "lstrcpyA"}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(entry) + ": " + c.label);
            // The freed-destination case relies on this allocation not reusing the address in
            // freed; otherwise the copy would find a live block there and succeed.
            const Word block = call("kernel32", "LocalAlloc", {0, 80});
            ASSERT_TRUE(memory().write_string(block, "before"));
            Word destination = block;
            if (c.destination == Dest::BlockPlus70) {
                destination = block + 70;
                ASSERT_TRUE(memory().write_string(destination, "before"));
            } else if (c.destination == Dest::Null) {
                destination = 0;
            } else if (c.destination == Dest::Freed) {
                destination = freed;
            }
            const Word result = call("kernel32", entry, {destination, c.source});
            if (c.expected == nullptr) {
                EXPECT_EQ(result, 0u);
                EXPECT_EQ(memory().read_string(block), "before"); // nothing written
            } else {
                EXPECT_EQ(result, destination);
                EXPECT_EQ(memory().read_string(destination), c.expected);
            }
            EXPECT_EQ(memory().block_size(block), 80u);
            EXPECT_EQ(call("kernel32", "LocalFree", {block}), 0u);
        }
    }
}

// Source and destination overlap. A plain forward copy would overwrite the source's c with a, and
// later its terminating zero, before reading them. The right result is the untouched "ab" followed
// by the whole old text, 9 bytes with the zero.
TEST_F(MemoryExportsTest, LstrcpyWithinOneBlockCopiesTheTextAsItWas) {
    const Word block = call("kernel32", "LocalAlloc", {0, 16});
    ASSERT_TRUE(memory().write_string(block, "abcdef"));
    EXPECT_EQ(call("kernel32", "lstrcpy", {block + 2, block}), block + 2);
    EXPECT_EQ(memory().read_string(block), "ababcdef");
}

// After a reset the old address counts as foreign, so LocalFree hands it back.
TEST_F(MemoryExportsTest, BlocksAreForgottenAtReset) {
    const Word block = call("kernel32", "LocalAlloc", {0, 8});
    win32::reset_win32();
    EXPECT_EQ(live_blocks(), 0);
    EXPECT_EQ(call("kernel32", "LocalFree", {block}), block);
}

} // namespace
} // namespace rt::testing_win32
