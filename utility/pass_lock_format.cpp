/*
 * Builds the shared constants once, on the first call, and returns the same object each time, so
 * callers may keep references into it.
 */
#include "utility/pass_lock_format.h"

#include "platform/builtins/builtins.h"

namespace tool {
using namespace rt;

const PassLockFormat& pass_lock_format() {
    static const PassLockFormat format{Asc(String(Char8(kPassLockSeed))),
                                       String(Char8(kPassLockBelowMarker)),
                                       String(Char8(kPassLockAboveMarker))};
    return format;
}

} // namespace tool
