// f_pass_exp reads texts the host kept, which may be damaged or made by hand: any bytes give one
// restored byte at most per started group of three, never a crash, and every text restores again
// to itself after a scramble.
#include "utility/f_pass_exp.h"
#include "utility/f_pass_lock.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace rt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Str text = Str::from_bytes(std::string(reinterpret_cast<const char*>(data), size));
    const Str restored = tool::f_pass_exp(text);
    if (restored.is_null() || restored.bytes().size() > (size + 2) / 3) {
        std::abort();
    }
    if (restored.bytes().find('\0') == std::string::npos &&
        tool::f_pass_exp(tool::f_pass_lock(restored)).bytes() != restored.bytes()) {
        std::abort();
    }
    return 0;
}
