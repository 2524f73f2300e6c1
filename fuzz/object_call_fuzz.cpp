// Names and argument values come from the host: any class name, script name and argument list
// (of any count and type) gives a result or a reported failure, never a crash or an exception.
#include "platform/object/object_model.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace rt;

namespace {

// The object that calls are aimed at: of_text is overloaded by argument type, of_div can fail, and
// ue_post queues further work under a name taken from its argument.
struct n_target : NonVisualObject {
    TOOL_CLASS(n_target)
    Str of_text(UInt32 value) { return value.is_null() ? Str::null() : Str("n"); }
    Str of_text(Str value) { return value; }
    Int16 of_div(Int16 a, Int16 b) {
        if (b.value() == 0) {
            raise(RuntimeErrorCode::DivideByZero);
            // The script still has to return a value after raising the failure, and this return
            // keeps the division below from running with a zero divisor.
            return Int16::null();
        }
        return Int16(a.value() / b.value());
    }
    EventResult ue_post(Str name) {
        PostEvent(name);
        Post(name, name);
        return 1;
    }
};

// The explicit signatures pick which of_text overload each entry registers; the bare member name
// would be ambiguous.
TOOL_DEFINE_CLASS(n_target, NonVisualObject, function<Str(UInt32)>("of_text", &n_target::of_text),
                  function<Str(Str)>("of_text", &n_target::of_text),
                  function("of_div", &n_target::of_div), event("ue_post", &n_target::ue_post))

Any argument_of(uint8_t kind, uint8_t value) {
    switch (kind % 8) {
    case 0:
        return Any();
    case 1:
        return Int16(static_cast<int16_t>(value) - 128);
    case 2:
        return Int32(value);
    case 3:
        return UInt32(value);
    case 4:
        // At most seven copies of one byte: 65 gives "A" because 65 % 8 is 1, and multiples of 8
        // give an empty text.
        return Str::from_bytes(std::string(value % 8, static_cast<char>(value)));
    case 5:
        return Bool(value & 1);
    case 6:
        return Float64(value * 1e300);
    default:
        return Ref<Object>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Created once and kept for all inputs, so calls must leave it usable for the next one.
    static Ref<n_target> target = create<n_target>();
    if (size == 0) {
        return 0;
    }
    const size_t name_length = data[0] % 16;
    const std::string name(reinterpret_cast<const char*>(data + 1),
                           std::min(name_length, size - 1));
    std::vector<Any> args;
    // Arguments are (kind, value) pairs after the name. With six bytes and a name length of 2, the
    // name is bytes 1 and 2, bytes 3 and 4 form one argument, and byte 5 is dropped for want of a
    // partner.
    for (size_t i = 1 + name.size(); i + 1 < size; i += 2) {
        args.push_back(argument_of(data[i], data[i + 1]));
    }
    Any result;
    find_class_entry(nullptr, name);
    call_function(*target.get(), name, args, result);
    // A random name rarely matches a script, so the same arguments also go to a registered one:
    // of_text for odd name lengths, of_div for even ones.
    call_function(*target.get(), name.size() % 2 ? "of_text" : "of_div", args, result);
    trigger_event(*target.get(), name.empty() ? "ue_post" : name, args, result);
    post_event(*target.get(), "ue_post", args);
    call_function(nullptr, name, args, result);
    // Reported failures are an accepted outcome; taking them here keeps them from piling up across
    // inputs.
    take_failures();
    if (in_script()) {
        std::abort();
    }
    return 0;
}
