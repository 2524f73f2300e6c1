// SetNull(x): makes a variable of any platform type null; it keeps its type.
#pragma once

namespace rt {

template <typename T>
void SetNull(T& variable) {
    variable = T::null();
}

} // namespace rt
