// Str: the platform's string, an owned copy of GBK bytes that may be null.
//
// Lengths and positions count bytes from 1 (a Chinese character is two bytes). Texts compare by
// byte code (unsigned), and any operation or comparison with a null gives null.
//
// Sources are UTF-8 and the strings are GBK, so a text enters through one of three doors:
// - a literal of the sources, which converts implicitly so that calls read like the scripts:
//   Str s = "cell"; Pos(name, "cell"); text + "-". An ASCII literal is copied as it stands; any
//   other is read as UTF-8 and converted to GBK, exactly as "年"_gbk is (converted on each use, so
//   keep hot ones in a static); a literal GBK cannot hold is a programming error;
// - bytes taken as they stand (Str::from_bytes), or UTF-8 from outside (platform/value/gbk.h).
#pragma once

#include "platform/value/boolean.h"
#include "platform/value/char8.h"

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace rt {

class Str {
public:
    Str() = default;
    template <size_t N>
    Str(const char (&literal)[N]) { // NOLINT: literals read like the scripts
        assign_source_literal(std::string_view(literal, N - 1));
    }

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

    // A char appended to a text; a char of code 0 adds nothing, since a text cannot hold byte 0.
    friend Str operator+(const Str& a, Char8 c) { return a + of_char(c); }
    friend Str operator+(Char8 c, const Str& a) { return of_char(c) + a; }
    Str& operator+=(Char8 c) { return *this += of_char(c); }

    friend Bool operator==(const Str& a, const Str& b) {
        if (a.null_ || b.null_) {
            return Bool::null();
        }
        return a.bytes_ == b.bytes_;
    }
    friend Bool operator!=(const Str& a, const Str& b) { return not_(a == b); }
    friend Bool operator<(const Str& a, const Str& b) {
        return order(a, b, [](int c) { return c < 0; });
    }
    friend Bool operator<=(const Str& a, const Str& b) {
        return order(a, b, [](int c) { return c <= 0; });
    }
    friend Bool operator>(const Str& a, const Str& b) {
        return order(a, b, [](int c) { return c > 0; });
    }
    friend Bool operator>=(const Str& a, const Str& b) {
        return order(a, b, [](int c) { return c >= 0; });
    }

    // Byte-code order of two non-null texts; std::string compares as unsigned char.
    static int compare_bytes(std::string_view a, std::string_view b) { return a.compare(b); }

private:
    void assign_source_literal(std::string_view utf8);
    static Str of_char(Char8 c) {
        if (c.is_null()) {
            return null();
        }
        return c.code() == 0 ? Str() : from_bytes(std::string(1, static_cast<char>(c.code())));
    }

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
