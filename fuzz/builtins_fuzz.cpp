// The built-ins that read texts from outside (field texts, grid values, opening parameters,
// formats): any bytes give a result, never a crash, and the readers agree with the writers.
#include "platform/builtins/builtins.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace rt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Str text = Str::from_bytes(std::string(reinterpret_cast<const char*>(data), size));

    const Int32 number = Long(text);
    if (number.value() != 0 && !static_cast<bool>(Long(String(number)) == number)) {
        std::abort();
    }
    static_cast<void>(Integer(text));

    const CivilDate date = Date(text);
    if (IsDate(text).value() == date.is_null()) {
        std::abort();
    }
    if (!date.is_null() && !static_cast<bool>(Date(String(date)) == date)) {
        std::abort();
    }
    const TimeOfDay time = Time(text);
    if (!static_cast<bool>(Time(String(time)) == time)) {
        std::abort();
    }

    // The text as a format of each kind of value.
    static_cast<void>(String(CivilDate(2011, 2, 6), text));
    static_cast<void>(String(TimeOfDay(8, 5, 9), text));
    static_cast<void>(String(-1234567.891, text));
    static_cast<void>(String(Int32(-2147483647 - 1), text));
    static_cast<void>(Mid(text, Len(text) / 2, 3));
    static_cast<void>(Pos(text, Right(text, 2)));
    static_cast<void>(Upper(Trim(text)));
    return 0;
}
