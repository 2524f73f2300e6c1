// A fresh runtime and desktop for each test of the enhanced controls, dw_isd_comdep registered,
// and category stores filled from tables of (id, label, parent id).
#pragma once

#include "controls/dw_isd_comdep.h"
#include "platform/dw/dw.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tool::testing {

using namespace rt;

inline std::string text(const Str& s) {
    return s.is_null() ? "(null)" : s.bytes();
}

struct Category {
    const char* id; // nullptr: a null id
    const char* name;
    const char* parent;
};

inline void fill(DwEngine& store, const std::vector<Category>& rows) {
    const auto value = [](const char* s) {
        return s == nullptr ? Str::null() : Str::from_bytes(s);
    };
    for (const Category& r : rows) {
        const Int32 row = store.InsertRow(0);
        store.SetItem(row, "lvid", value(r.id));
        store.SetItem(row, "lvname", value(r.name));
        store.SetItem(row, "lvprt", value(r.parent));
    }
}

// A column's values over the rows, joined by ",".
inline std::string column(const DwEngine& store, const char* name) {
    std::string out;
    for (int32_t row = 1; row <= store.RowCount().value(); ++row) {
        out += (row > 1 ? "," : "") + text(store.GetItemString(row, Str::from_bytes(name)));
    }
    return out;
}

class ControlsTest : public rt::testing_ui::UiTest {
protected:
    void SetUp() override {
        register_dw_isd_comdep();
        UiTest::SetUp();
    }
};

} // namespace tool::testing
