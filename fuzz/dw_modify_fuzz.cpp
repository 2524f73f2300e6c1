// Modify statements from outside: any text gives "" or an error text, and the objects stay
// usable (every numeric property still evaluates).
#include "dw_fuzz_store.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::DataStore& store = fuzz::fresh_store();
    const std::string text(reinterpret_cast<const char*>(data), size);
    store.Modify(rt::Str::from_bytes(text));
    store.Modify(rt::Str::from_bytes("create bitmap(name=p_fuzz x=\"1\t" + text + "\")"));
    store.Describe(rt::Str::from_bytes(text));
    for (const rt::DwObject& object : store.live().objects) {
        store.number_property(object, "x", 1);
        store.object_value(object, 1);
    }
    return 0;
}
