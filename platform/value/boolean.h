// Bool: the platform's boolean, which may be null.
//
// The conversion to a C++ bool is explicit and false for null, so that `if (a > b)` reads like the
// original scripts and a null condition counts as false. Comparisons of values give a Bool.
// The C++ operators && || ! are deliberately not overloaded: they keep their short-circuit and
// treat null as false, which is what a condition needs. and_/or_/not_ give three-valued results for
// a value that is stored rather than tested.
#pragma once

namespace rt {

class Bool {
public:
    constexpr Bool() = default;
    constexpr Bool(bool value) : value_(value) {} // NOLINT: a C++ bool is a platform boolean

    static constexpr Bool null() {
        Bool b;
        b.null_ = true;
        return b;
    }

    constexpr bool is_null() const { return null_; }
    // The stored value; false when null.
    constexpr bool value() const { return !null_ && value_; }
    constexpr explicit operator bool() const { return value(); }

    friend constexpr Bool not_(Bool a) { return a.null_ ? null() : Bool(!a.value_); }
    // Three-valued: false and null is false, true or null is true, otherwise null wins.
    friend constexpr Bool and_(Bool a, Bool b) {
        if ((!a.null_ && !a.value_) || (!b.null_ && !b.value_)) {
            return false;
        }
        return a.null_ || b.null_ ? null() : Bool(true);
    }
    friend constexpr Bool or_(Bool a, Bool b) {
        if ((!a.null_ && a.value_) || (!b.null_ && b.value_)) {
            return true;
        }
        return a.null_ || b.null_ ? null() : Bool(false);
    }
    friend constexpr Bool operator==(Bool a, Bool b) {
        return a.null_ || b.null_ ? null() : Bool(a.value_ == b.value_);
    }
    friend constexpr Bool operator!=(Bool a, Bool b) { return not_(a == b); }

private:
    bool value_ = false;
    bool null_ = false;
};

} // namespace rt
