// A small two-band DataWindow object for the tests: a header with three column titles and a
// detail band with the columns of a category table, a computed field and a background layer.
#pragma once

#include "platform/dw/dw.h"

#include <string>
#include <string_view>

namespace rt::testing {

inline constexpr std::string_view kCategoriesName = "t_dw_categories";

inline constexpr std::string_view kCategoriesText = R"(
    header(height=80)
    detail(height=64)
    footer(height=20)
    data(name=lvid type=string)
    data(name=lvname type=string)
    data(name=lvprt type=string)
    data(name=amount type=number)
    rectangle(name=r_back band=background x=0 y=0 width=2000 height=1000)
    text(name=lvid_t band=header x=5 y=4 width=300 height=60 text="Lvid")
    text(name=lvname_t band=header x=310 y=4 width=400 height=60 text="Lvname")
    text(name=lvprt_t band=header x=715 y=4 width=300 height=60 text="Lvprt")
    text(name=t_1 band=header x=1100 y=4 width=100 height=60 text="!")
    column(name=lvid x=5 y=2 width=300 height=60)
    column(name=lvname x=310 y=2 width=400 height=60 font.face="Arial" font.height=-12)
    column(name=lvprt x=715 y=2 width=300 height=60)
    column(name=amount x=1020 y=2 width=200 height=60)
    compute(name=c_label x=1230 y=2 width=300 height=60 expression="lvid + ':' + lvname")
)";

inline void register_categories() {
    static const DwRegistration registration{kCategoriesName, kCategoriesText};
}

// A store of the fixture with rows of (lvid, lvname, lvprt).
struct CategoryRow {
    const char* id;
    const char* name;
    const char* parent;
};

template <size_t N>
void fill(DwEngine& store, const CategoryRow (&rows)[N]) {
    for (const CategoryRow& r : rows) {
        const Int32 row = store.InsertRow(0);
        store.SetItem(row, "lvid", Str::from_bytes(r.id));
        store.SetItem(row, "lvname", Str::from_bytes(r.name));
        store.SetItem(row, "lvprt", Str::from_bytes(r.parent));
    }
}

inline std::string column_texts(const DwEngine& store, const char* column) {
    std::string out;
    for (int32_t row = 1; row <= store.RowCount().value(); ++row) {
        const Str text = store.GetItemString(row, Str::from_bytes(column));
        out += (out.empty() ? "" : ",") + (text.is_null() ? std::string("<null>") : text.bytes());
    }
    return out;
}

} // namespace rt::testing
