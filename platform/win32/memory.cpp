/*
 * Emulates a 32-bit address space: blocks are byte vectors kept in order of their numeric address,
 * and callers hold these numbers instead of host pointers. allocate finds a free gap; release and
 * clear give blocks back and keep the byte total and the object counts in step. Reads and writes
 * go through holder, which accepts a range when it lies within one live block. The string and word
 * functions build on bytes, room_at and write, so they share that check.
 */
#include "platform/win32/memory.h"

#include "platform/win32/le_bytes.h"
#include "platform/win32/object_table.h"

#include <algorithm>
#include <cstring>

namespace rt::win32 {

namespace {

constexpr uint32_t kFirstAddress = 0x10000000u;
constexpr uint32_t kEndAddress = 0x40000000u; // below the object handles
constexpr uint32_t kAlignment = 16;

uint64_t rounded(uint64_t size) {
    // A size of 0 still takes a slot, so that each block has its own address: 0 and 1 give 16, 17
    // gives 32.
    return (std::max<uint64_t>(size, 1) + kAlignment - 1) / kAlignment * kAlignment;
}

} // namespace

// Returns 0 when a limit is reached or no gap is large enough; a new block is filled with zeros.
uint32_t Memory::allocate(uint32_t size) {
    if (size > kMaxBlock || total_ + size > kMaxTotal || blocks_.size() >= kMaxBlocks) {
        return 0;
    }
    uint64_t span = rounded(size);
    // Next fit from where the last block went, wrapping once to the start of the region.
    uint64_t candidate = std::max<uint64_t>(next_, kFirstAddress);
    bool wrapped = false;
    for (;;) {
        // The candidate otherwise moves only upwards, so allowing a single wrap guarantees that
        // the search ends.
        if (candidate + span > kEndAddress) {
            if (wrapped) {
                return 0;
            }
            wrapped = true;
            candidate = kFirstAddress;
        }
        auto after = blocks_.lower_bound(static_cast<uint32_t>(candidate));
        if (after != blocks_.begin()) {
            auto before = std::prev(after);
            uint64_t before_end = before->first + rounded(before->second.data.size());
            // The block before the candidate may reach past it. The search then restarts from that
            // block's end, because the new position must be checked against the region's end
            // again.
            if (before_end > candidate) {
                candidate = before_end;
                continue;
            }
        }
        // The gap fits when no block follows or the next one starts at or after the end of the new
        // slot.
        if (after == blocks_.end() || after->first >= candidate + span) {
            break;
        }
        candidate = after->first + rounded(after->second.data.size());
    }
    auto address = static_cast<uint32_t>(candidate);
    blocks_.emplace(address, Block{std::vector<uint8_t>(size, 0)});
    // Counts the requested size, not the rounded slot; release subtracts the same figure.
    total_ += size;
    next_ = static_cast<uint32_t>(candidate + span);
    note_created(ObjectKind::MemoryBlock);
    return address;
}

bool Memory::release(uint32_t address) {
    auto found = blocks_.find(address);
    if (found == blocks_.end()) {
        return false;
    }
    total_ -= found->second.data.size();
    blocks_.erase(found);
    note_released(ObjectKind::MemoryBlock);
    return true;
}

std::optional<uint32_t> Memory::block_size(uint32_t address) const {
    auto found = blocks_.find(address);
    if (found == blocks_.end()) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(found->second.data.size());
}

// Finds the last block starting at or before the address and checks the range against its real
// size, without the padding. In a block of 20 bytes, offset 16 with length 4 is accepted and
// length 5 is refused. A length of 0 is accepted even at the block's end. `offset` is set on
// success alone.
const Memory::Block* Memory::holder(uint32_t address, uint32_t length, uint32_t& offset) const {
    auto after = blocks_.upper_bound(address);
    if (after == blocks_.begin()) {
        return nullptr;
    }
    auto found = std::prev(after);
    uint64_t start = found->first;
    uint64_t size = found->second.data.size();
    if (uint64_t{address} + length > start + size || (size == 0 && address != start)) {
        return nullptr;
    }
    if (address - start >= size && length > 0) {
        return nullptr;
    }
    offset = static_cast<uint32_t>(address - start);
    return &found->second;
}

std::optional<std::span<uint8_t>> Memory::bytes(uint32_t address, uint32_t length) {
    uint32_t offset = 0;
    const Block* block = holder(address, length, offset);
    if (block == nullptr) {
        return std::nullopt;
    }
    // The cast undoes the const that holder adds; this overload runs on a non-const Memory, so the
    // bytes are writable. The span must not be used after the block is released.
    auto* data = const_cast<uint8_t*>(block->data.data());
    return std::span<uint8_t>(data + offset, length);
}

std::optional<std::span<const uint8_t>> Memory::bytes(uint32_t address, uint32_t length) const {
    uint32_t offset = 0;
    const Block* block = holder(address, length, offset);
    if (block == nullptr) {
        return std::nullopt;
    }
    return std::span<const uint8_t>(block->data.data() + offset, length);
}

bool Memory::write(uint32_t address, std::span<const uint8_t> data) {
    auto target = bytes(address, static_cast<uint32_t>(data.size()));
    if (!target || data.size() > UINT32_MAX) {
        return false;
    }
    // An empty span may have a null pointer, which memcpy must not be given; the address still had
    // to be valid.
    if (!data.empty()) {
        std::memcpy(target->data(), data.data(), data.size());
    }
    return true;
}

uint32_t Memory::room_at(uint32_t address) const {
    uint32_t offset = 0;
    const Block* block = holder(address, 0, offset);
    // A result of 0 means either an address outside the blocks or one exactly at a block's end.
    return block != nullptr ? static_cast<uint32_t>(block->data.size() - offset) : 0;
}

std::optional<std::string> Memory::read_string(uint32_t address) const {
    auto room = bytes(address, room_at(address));
    if (!room || room->empty()) {
        return std::nullopt;
    }
    auto end = std::find(room->begin(), room->end(), uint8_t{0});
    // Without a terminator inside the block there is no string, so the search does not run on into
    // a neighbour.
    if (end == room->end()) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(room->data()),
                       static_cast<std::size_t>(end - room->begin()));
}

bool Memory::write_string(uint32_t address, std::string_view text) {
    // Equality is refused too, as the terminator needs a byte: 6 bytes of room take at most 5
    // characters. Nothing is written on failure.
    if (text.size() >= room_at(address)) {
        return false;
    }
    auto target = bytes(address, static_cast<uint32_t>(text.size() + 1));
    if (!target) {
        return false;
    }
    std::memcpy(target->data(), text.data(), text.size());
    (*target)[text.size()] = 0;
    return true;
}

std::optional<uint32_t> Memory::read_word(uint32_t address) const {
    auto data = bytes(address, 4);
    if (!data) {
        return std::nullopt;
    }
    return le32(*data, 0);
}

bool Memory::write_word(uint32_t address, uint32_t value) {
    // Low byte first, matching le32 in read_word whatever the host's byte order: 0x12345678 is
    // stored as 78 56 34 12.
    const uint8_t data[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                             static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return write(address, data);
}

void Memory::clear() {
    // One release is noted per block, so the object counts balance as if each had been released
    // singly.
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        note_released(ObjectKind::MemoryBlock);
    }
    blocks_.clear();
    total_ = 0;
    // allocate raises 0 to kFirstAddress, so addresses start over and old ones may be handed out
    // again.
    next_ = 0;
}

Memory& memory() {
    static Memory instance;
    return instance;
}

} // namespace rt::win32
