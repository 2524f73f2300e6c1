// The host's amount input: any line is an amount, the null amount or no amount, never a crash;
// every amount it reads is finite and f_get_amount gives text or fails with error 3 or 8.
#include "platform/builtins/builtins.h"
#include "utility/amount_text_input.h"
#include "utility/f_get_amount.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace rt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<Float64> amount = tool::read_amount_text(line);
    if (!amount) {
        return 0;
    }
    if (!amount->is_null() && !std::isfinite(amount->value())) {
        std::abort();
    }
    // Error 3 exactly when the rounded amount has 14 or more integer digits, error 8 for null.
    const size_t digits = String(Abs(*amount), "#0.00").view().find('.');
    try {
        if (tool::f_get_amount(*amount).is_null() || amount->is_null() || digits >= 14) {
            std::abort();
        }
    } catch (const ScriptFailure& failure) {
        const bool expected =
            failure.code() == RuntimeErrorCode::ArrayBound
                ? !amount->is_null() && digits >= 14
                : failure.code() == RuntimeErrorCode::NullIndex && amount->is_null();
        if (!expected) {
            std::abort();
        }
    }
    return 0;
}
