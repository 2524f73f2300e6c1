// Arrays of platform values, indexed by platform numbers.
//
// BoundedArray has declared bounds (1 to 13, 0 to 15, 48 to 70, ...); an index outside them raises
// error 3 and a null index error 8; a floating index truncates toward zero, and one that is not
// finite or beyond 64 bits raises error 25, as storing it would. UnboundedArray starts empty with
// a lower bound of 1 and grows when an element past its end is assigned (the new elements keep
// their initial value); reading past its end raises error 3. When the runtime lets scripts go on,
// a failed read gives a null element and a failed write changes nothing.
//
//     BoundedArray<Str> units(1, 13);
//     units[k] = "...";         // assignment through the element proxy
//     Str unit = units[k];      // read
//     const Str& same = units.ref(k); // read without a copy
#pragma once

#include "platform/value/number.h"
#include "platform/value/runtime_error.h"

#include <cstdint>
#include <vector>

namespace rt {

namespace detail {

// The index as a 64-bit integer, or nothing after a raised error: 8 for a null index, 25 for a
// floating index that cannot be stored as a whole number (not finite, or beyond 64 bits).
template <typename I>
bool resolve_index(const I& index, int64_t& out) {
    const Operand op = operand(index);
    if (op.null) {
        raise(RuntimeErrorCode::NullIndex);
        return false;
    }
    if (op.kind != NumberKind::Floating) {
        out = op.i;
        return true;
    }
    const Int64 whole = op.d; // truncates, or raises error 25 and stays null
    out = whole.value();
    return !whole.is_null();
}

} // namespace detail

template <typename T, bool Grows>
class ArrayBase {
public:
    class Element {
    public:
        operator T() const { // NOLINT: reads like the script
            return valid_ ? array_.read(index_) : T::null();
        }
        Element& operator=(const T& value) {
            if (valid_) {
                array_.write(index_, value);
            }
            return *this;
        }
        Element& operator=(const Element& other) { return *this = static_cast<T>(other); }

    private:
        friend class ArrayBase;
        Element(ArrayBase& array, int64_t index, bool valid)
            : array_(array), index_(index), valid_(valid) {}
        ArrayBase& array_;
        int64_t index_;
        bool valid_;
    };

    template <detail::AnyNumber I>
    Element operator[](const I& index) {
        int64_t i = 0;
        const bool valid = detail::resolve_index(index, i);
        return Element(*this, i, valid);
    }
    template <detail::AnyNumber I>
    T operator[](const I& index) const {
        int64_t i = 0;
        if (!detail::resolve_index(index, i)) {
            return T::null();
        }
        return read(i);
    }
    // The element itself rather than a copy, for tables read in hot loops; after a raised error
    // (when the script goes on) a null element. The reference lives until the array grows.
    template <detail::AnyNumber I>
    const T& ref(const I& index) const {
        int64_t i = 0;
        if (!detail::resolve_index(index, i)) {
            return null_element();
        }
        const T* element = at(i);
        if (element == nullptr) {
            raise(RuntimeErrorCode::ArrayBound);
            return null_element();
        }
        return *element;
    }

    int64_t lower_bound() const { return lower_; }
    int64_t upper_bound() const { return lower_ + static_cast<int64_t>(elements_.size()) - 1; }
    size_t size() const { return elements_.size(); }
    const std::vector<T>& elements() const { return elements_; }

protected:
    ArrayBase(int64_t lower, size_t count) : lower_(lower), elements_(count), count_(count) {}

private:
    static const T& null_element() {
        static const T null = T::null();
        return null;
    }

    T read(int64_t index) const {
        const T* element = at(index);
        if (element == nullptr) {
            raise(RuntimeErrorCode::ArrayBound);
            return T::null();
        }
        return *element;
    }

    void write(int64_t index, const T& value) {
        if constexpr (Grows) {
            if (index > upper_bound() && index < lower_ + (int64_t{1} << 24)) {
                elements_.resize(static_cast<size_t>(index - lower_ + 1));
                count_ = elements_.size();
            }
        }
        T* element = const_cast<T*>(at(index));
        if (element == nullptr) {
            raise(RuntimeErrorCode::ArrayBound);
            return;
        }
        *element = value;
    }

    // The element at an index, or nullptr outside the bounds. The count is kept beside the vector
    // so that the compiler can follow the check (it loses the vector's size through its pointers
    // and would warn about accesses that the check excludes).
    const T* at(int64_t index) const {
        const uint64_t offset = static_cast<uint64_t>(index) - static_cast<uint64_t>(lower_);
        return offset < count_ ? elements_.data() + offset : nullptr;
    }

    int64_t lower_;
    std::vector<T> elements_;
    size_t count_;
};

template <typename T>
class BoundedArray : public ArrayBase<T, false> {
public:
    BoundedArray(int64_t lower, int64_t upper)
        : ArrayBase<T, false>(lower, upper >= lower ? static_cast<size_t>(upper - lower + 1) : 0) {}
};

template <typename T>
class UnboundedArray : public ArrayBase<T, true> {
public:
    UnboundedArray() : ArrayBase<T, true>(1, 0) {}
};

} // namespace rt
