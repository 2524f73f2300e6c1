// The tree view's condition on an id: whatever bytes the id holds, the condition parses and
// finds exactly the rows whose parent id is that whole id.
#include "controls/dw_isd_comdep.h"
#include "controls/uo_treeview.h"
#include "platform/dw/dw.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace rt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string id(reinterpret_cast<const char*>(data), size);
    std::erase(id, '\0'); // a text holds no byte 0
    tool::register_dw_isd_comdep();
    static DataStore store;
    store.DataObject = "dw_isd_comdep";
    // The id in row 2 only; the others are longer or shorter.
    const Str parents[] = {Str::from_bytes(id + "'"), Str::from_bytes(id),
                           Str::from_bytes(id + id + "~"),
                           Str::from_bytes(id.empty() ? "\"" : id.substr(0, id.size() - 1))};
    for (const Str& parent : parents) {
        store.SetItem(store.InsertRow(0), "lvprt", parent);
    }
    const Str condition = tool::id_condition("lvprt", Str::from_bytes(id));
    if (store.Find(condition, 1, 4) != 2 || store.Find(condition, 3, 4) != 0) {
        std::abort();
    }
    return 0;
}
