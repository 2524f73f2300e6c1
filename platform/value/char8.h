// Char8: the platform's char, one byte (0 to 255) that may be null.
#pragma once

#include "platform/value/boolean.h"

#include <cstdint>

namespace rt {

class Char8 {
public:
    constexpr Char8() = default;
    constexpr explicit Char8(uint8_t code) : code_(code) {}
    constexpr Char8(char c) : code_(static_cast<uint8_t>(c)) {} // NOLINT: 'a' reads as a char

    static constexpr Char8 null() {
        Char8 c;
        c.null_ = true;
        return c;
    }

    constexpr bool is_null() const { return null_; }
    constexpr uint8_t code() const { return code_; }

    friend constexpr Bool operator==(Char8 a, Char8 b) {
        return a.null_ || b.null_ ? Bool::null() : Bool(a.code_ == b.code_);
    }
    friend constexpr Bool operator!=(Char8 a, Char8 b) { return not_(a == b); }

private:
    uint8_t code_ = 0;
    bool null_ = false;
};

} // namespace rt
