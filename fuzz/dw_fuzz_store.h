// A store of a small two-band object with two rows, shared by the data-grid fuzz targets.
#pragma once

#include "platform/dw/dw.h"

namespace fuzz {

// Each call returns the same static store, filled again, so a reference from an earlier call sees
// the new contents.
inline rt::DataStore& fresh_store() {
    // Being static, the registration is made once, on the first call, and before DataObject below
    // refers to its name.
    static const rt::DwRegistration registration{
        "f_dw_table", R"dw(
        header(height=80) detail(height=64) footer(height=10)
        data(name=lvid type=string) data(name=amount type=number) data(name=day type=date)
        text(name=lvid_t band=header x=5 y=4 width=300 height=60 text="Lvid")
        column(name=lvid x=5 y=2 width=300 height=60)
        column(name=amount x=310 y=2 width=200 height=60)
        compute(name=c_1 x="0)dw"
                      "\t"
                      R"dw(integer(describe('lvid.x')) + 5" expression="lvid + string(amount)")
        bitmap(name=p_1 band=foreground filename="a.bmp")
    )dw"};
    static rt::DataStore store;
    store.DataObject = "f_dw_table";
    // Row 1 gets a text with a quote and a fraction; row 2 is left unset, as is day in both rows,
    // so expressions also meet columns without a value.
    store.InsertRow(0);
    store.SetItem(1, "lvid", rt::Str("it's"));
    store.SetItem(1, "amount", rt::Float64(2.5));
    store.InsertRow(0);
    return store;
}

} // namespace fuzz
