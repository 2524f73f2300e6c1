// Str: the platform's string, an owned copy of GBK bytes that may be null.
//
// Lengths and positions count bytes from 1 (a Chinese character is two bytes). Texts compare by
// byte code (unsigned), and any operation or comparison with a null gives null.
//
// Sources are UTF-8 and the strings are GBK, so a text enters through one of three doors:
// - a plain literal, which must be ASCII (checked at compile time): Str s = "cell";
// - a UTF-8 literal converted to GBK: "年"_gbk (converted on each use; keep hot ones in a static);
// - bytes taken as they stand (Str::from_bytes) or UTF-8 from outside (from_utf8, platform/value/gbk.h).
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/value/boolean.h"

namespace rt {

// A string literal that is ASCII, so its bytes are the same in UTF-8 and GBK.
struct AsciiLiteral {
    template <size_t N>
    consteval AsciiLiteral(const char (&text)[N]) : text(text, N - 1) { // NOLINT
        for (char c : this->text) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                throw "a non-ASCII literal must be written as \"...\"_gbk";
            }
        }
    }
    std::string_view text;
};

class Str {
public:
    Str() = default;
    Str(AsciiLiteral literal) : bytes_(literal.text) {} // NOLINT: literals read like the scripts

    static Str from_bytes(std::string bytes) {
        Str s;
        s.bytes_ = std::move(bytes);
        return s;
    }
    static Str null() {
        Str s;
        s.null_ = true;
        return s;
    }

    bool is_null() const { return null_; }
    // The GBK bytes; empty when null.
    const std::string& bytes() const { return bytes_; }
    std::string& mutable_bytes() { return bytes_; }
    std::string_view view() const { return bytes_; }

    friend Str operator+(const Str& a, const Str& b) {
        if (a.null_ || b.null_) {
            return null();
        }
        Str s;
        s.bytes_.reserve(a.bytes_.size() + b.bytes_.size());
        s.bytes_ = a.bytes_;
        s.bytes_ += b.bytes_;
        return s;
    }
    Str& operator+=(const Str& other) {
        if (other.null_) {
            null_ = true;
            bytes_.clear();
        } else if (!null_) {
            bytes_ += other.bytes_;
        }
        return *this;
    }

    friend Bool operator==(const Str& a, const Str& b) {
        if (a.null_ || b.null_) {
            return Bool::null();
        }
        return a.bytes_ == b.bytes_;
    }
    friend Bool operator!=(const Str& a, const Str& b) { return not_(a == b); }
    friend Bool operator<(const Str& a, const Str& b) { return order(a, b, [](int c) { return c < 0; }); }
    friend Bool operator<=(const Str& a, const Str& b) { return order(a, b, [](int c) { return c <= 0; }); }
    friend Bool operator>(const Str& a, const Str& b) { return order(a, b, [](int c) { return c > 0; }); }
    friend Bool operator>=(const Str& a, const Str& b) { return order(a, b, [](int c) { return c >= 0; }); }

    // Byte-code order of two non-null texts; std::string compares as unsigned char.
    static int compare_bytes(std::string_view a, std::string_view b) { return a.compare(b); }

private:
    template <typename Pred>
    static Bool order(const Str& a, const Str& b, Pred pred) {
        if (a.null_ || b.null_) {
            return Bool::null();
        }
        return pred(compare_bytes(a.bytes_, b.bytes_));
    }

    std::string bytes_;
    bool null_ = false;
};

// A UTF-8 text of the sources converted to GBK; a text GBK cannot hold is a programming error.
Str operator""_gbk(const char* text, size_t size);

} // namespace rt
