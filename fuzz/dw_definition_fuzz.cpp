// Definition texts: any text reads or gives an error; a text that reads makes a usable object.
#include "platform/dw/dw.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (rt::register_dataobject("f_dw_fuzzed", text)) {
        return 0;
    }
    rt::DataStore store;
    store.DataObject = "f_dw_fuzzed";
    store.InsertRow(0);
    store.InsertRow(0);
    rt::layout(store, rt::DwView{1, 0});
    rt::hit_test(store, rt::DwView{1, 400}, 10, 300);
    for (const rt::DwObject& object : store.live().objects) {
        store.number_property(object, "x", 1);
        store.object_value(object, 1);
        store.Describe(rt::Str::from_bytes(object.name + ".band"));
    }
    return 0;
}
