// The emulated 32-bit memory: blocks with addresses, for what callers pass by address (texts,
// records) and for the blocks LocalAlloc hands out.
//
// Every access names an address and a length and is checked against the live block that holds the
// address: a freed address, an address no block holds, or a range that runs past its block's end
// is refused (nullopt or false), never a crash. Blocks are zero-filled. Addresses are positive as
// signed 32-bit numbers, 16-byte aligned, and a freed range may be handed out again later.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rt::win32 {

class Memory {
public:
    // The largest block, the most that all live blocks may hold together, and how many blocks
    // may live at once (empty ones hold nothing but still cost their keeping).
    static constexpr uint32_t kMaxBlock = 16u << 20;
    static constexpr uint64_t kMaxTotal = 256u << 20;
    static constexpr std::size_t kMaxBlocks = 1u << 20;

    // A new block of `size` bytes (0 gives a block of its own too); 0 when it cannot be had.
    uint32_t allocate(uint32_t size);
    // Frees the block that starts at `address`; false for any other address.
    bool release(uint32_t address);
    bool is_block(uint32_t address) const { return blocks_.contains(address); }
    // The size of the block that starts at `address`, or nullopt.
    std::optional<uint32_t> block_size(uint32_t address) const;

    // `length` bytes from `address`, all inside one live block.
    std::optional<std::span<uint8_t>> bytes(uint32_t address, uint32_t length);
    std::optional<std::span<const uint8_t>> bytes(uint32_t address, uint32_t length) const;
    bool write(uint32_t address, std::span<const uint8_t> data);
    // The zero-terminated text at `address`, without its terminator; nullopt when the block ends
    // before a zero byte or the address is not in a block.
    std::optional<std::string> read_string(uint32_t address) const;
    // Writes `text` and a zero byte; false when they do not fit in the block.
    bool write_string(uint32_t address, std::string_view text);
    // Room from `address` to the end of its block (0 when not in a block).
    uint32_t room_at(uint32_t address) const;

    // 32-bit little-endian words, as records lay their fields out.
    std::optional<uint32_t> read_word(uint32_t address) const;
    bool write_word(uint32_t address, uint32_t value);

    std::size_t live_blocks() const { return blocks_.size(); }
    void clear();

private:
    struct Block {
        std::vector<uint8_t> data;
    };
    // The block holding [address, address + length), or null.
    const Block* holder(uint32_t address, uint32_t length, uint32_t& offset) const;

    std::map<uint32_t, Block> blocks_;
    uint64_t total_ = 0;
    uint32_t next_ = 0;
};

Memory& memory();

} // namespace rt::win32
