// The header-sort DataWindow driven by real clicks on the desktop: a header click sorts and moves
// or flips the arrow, any other click changes nothing.
#include "controls/uo_dwtitlesort.h"
#include "tests/controls/controls_fixture.h"

#include <dlfcn.h>

namespace tool::testing {
namespace {

struct w_sort : Window {
    TOOL_CLASS(w_sort)
    Ref<uo_dwtitlesort> dw_1;
    w_sort() {
        width = 2000;
        height = 1000;
    }

protected:
    void on_create() override {
        create_control(dw_1, "dw_1");
        dw_1->width = 1600; // room for every header text and for empty space beside them
        dw_1->DataObject = "dw_isd_comdep";
    }
};

TOOL_DEFINE_CLASS(w_sort, Window)

class UoDwTitleSort : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_EQ(Open(w).value(), 1);
        dw = w->dw_1.get();
        fill(*dw, {{"02", "Cash", "A"}, {"03", "Bank", "A"}, {"01", "Till", "02"}});
    }

    // A left press and release at a point of the control given in its units.
    void click_at_units(int x, int y) {
        desktop().move_pointer_to(*dw, static_cast<int>(x_units_to_pixels(x)),
                                  static_cast<int>(y_units_to_pixels(y)));
        desktop().click();
    }
    // A click in the middle of a named object where the control shows it.
    void click_on(const char* name) {
        for (const DwPlaced& placed : layout(*dw, dw->view())) {
            if (placed.object->name == name) {
                click_at_units(static_cast<int>(placed.rect.x + placed.rect.width / 2),
                               static_cast<int>(placed.rect.y + placed.rect.height / 2));
                return;
            }
        }
        FAIL() << "no object " << name << " is shown";
    }
    std::string state() const { return text(dw->is_ordercol) + " " + text(dw->is_sorttype); }
    std::string arrow(const char* property) const {
        return text(dw->Describe(Str::from_bytes(std::string("p_") + property)));
    }
    // The result of the clicked event for a click on the object (null: on no object).
    Int32 clicked_result(const char* object, Int32 row) {
        const DwObjectRef dwo =
            object == nullptr ? DwObjectRef() : dw->dwo_of(dw->live().object(object));
        return dw->TriggerEvent("clicked", Int16(0), Int16(0), row, dwo);
    }

    Ref<w_sort> w;
    uo_dwtitlesort* dw = nullptr;
};

TEST_F(UoDwTitleSort, StartsWithItsPropertiesAndNoSort) {
    const Ref<uo_dwtitlesort> lone = create<uo_dwtitlesort>();
    ASSERT_FALSE(lone.is_null());
    EXPECT_EQ(lone->width.value(), 704);
    EXPECT_EQ(lone->height.value(), 416);
    EXPECT_EQ(text(lone->title), "none");
    EXPECT_TRUE(static_cast<bool>(lone->livescroll));
    EXPECT_EQ(lone->borderstyle.value(), 5);
    EXPECT_EQ(text(lone->is_ordercol), "");
    EXPECT_EQ(text(lone->is_sorttype), "D");
}

TEST_F(UoDwTitleSort, ClicksOnOneHeaderSortUpDownUp) {
    click_on("lvid_t");
    EXPECT_EQ(state(), "lvid A");
    EXPECT_EQ(column(*dw, "lvid"), "01,02,03");
    EXPECT_EQ(arrow("lvid.filename"), "ico/UP.gif");
    EXPECT_EQ(arrow("lvid.band"), "foreground");
    // The default x is the header text's right edge less 70; the expression follows the column.
    EXPECT_EQ(arrow("lvid.x"),
              "268\tInteger(describe('lvid.X')) + (Integer(describe('lvid.Width')) - 70)");
    EXPECT_EQ(arrow("lvid.y") + " " + arrow("lvid.height") + " " + arrow("lvid.width") + " " +
                  arrow("lvid.border") + " " + arrow("lvid.visible"),
              "24 33 51 0 1");

    click_on("lvid_t");
    EXPECT_EQ(state(), "lvid D");
    EXPECT_EQ(column(*dw, "lvid"), "03,02,01");
    EXPECT_EQ(arrow("lvid.filename"), "ico/down.gif");
    EXPECT_EQ(arrow("lvid.x").substr(0, 4), "268\t"); // not placed again

    click_on("lvid_t");
    EXPECT_EQ(state(), "lvid A");
    EXPECT_EQ(column(*dw, "lvid"), "01,02,03");
    EXPECT_EQ(arrow("lvid.filename"), "ico/UP.gif");
    EXPECT_TRUE(take_failures().empty());
}

TEST_F(UoDwTitleSort, TheArrowStaysNearTheEndOfItsColumn) {
    click_on("lvid_t");
    ASSERT_EQ(text(dw->Modify("lvid.width=400")), "");
    EXPECT_EQ(dw->number_property(*dw->live().object("p_lvid"), "x", 0), 9 + 400 - 70);
}

TEST_F(UoDwTitleSort, AnotherHeaderSortsAscendingAndMovesTheArrow) {
    for (int clicks_before : {1, 2}) { // after an ascending and after a descending sort
        SCOPED_TRACE(clicks_before);
        dw->is_ordercol = "";
        dw->Modify("DESTROY p_lvname");
        for (int n = 0; n < clicks_before; ++n) {
            click_on("lvid_t");
        }
        click_on("lvname_t");
        EXPECT_EQ(state(), "lvname A");
        EXPECT_EQ(column(*dw, "lvname"), "Bank,Cash,Till");
        EXPECT_EQ(arrow("lvid.filename"), "!");
        EXPECT_EQ(arrow("lvname.filename"), "ico/UP.gif");
        EXPECT_EQ(arrow("lvname.x").substr(0, 4), "743\t"); // 347 + 466 - 70
    }
}

TEST_F(UoDwTitleSort, ClicksOffTheHeaderTextsChangeNothing) {
    // A header rectangle (no text property), a header text reading "!", and the arrow itself.
    ASSERT_EQ(
        text(dw->Modify("create rectangle(name=r_h band=header x=1200 y=8 width=100 height=60)")),
        "");
    ASSERT_EQ(
        text(dw->Modify(
            "create text(name=t_bang band=header x=1320 y=8 width=100 height=60 text=\"!\")")),
        "");
    click_on("lvid_t");
    const std::string rows = column(*dw, "lvid");
    const struct {
        const char* where;
        const char* object; // what the click lands on; nullptr for empty space
        int x, y;           // in units
    } kCases[] = {
        {"a data row", "lvname", 500, 76 + 30},
        {"a header object without text", "r_h", 1250, 30},
        {"a header text reading !", "t_bang", 1370, 30},
        {"the arrow", "p_lvid", 290, 40},
        {"empty space", nullptr, 1500, 30},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.where);
        const DwHit hit = hit_test(*dw, dw->view(), c.x, c.y);
        ASSERT_EQ(hit.object == nullptr ? std::string() : hit.object->name,
                  c.object == nullptr ? std::string() : c.object);
        click_at_units(c.x, c.y);
        EXPECT_EQ(state(), "lvid A");
        EXPECT_EQ(column(*dw, "lvid"), rows);
        EXPECT_EQ(arrow("lvid.filename"), "ico/UP.gif");
        EXPECT_EQ(clicked_result(c.object, hit.row).value(), 0); // the default result
    }
    EXPECT_TRUE(take_failures().empty()); // a click on empty space does not fail the event
    EXPECT_EQ(clicked_result("lvid_t", 0).value(), 1);
}

TEST_F(UoDwTitleSort, AHeaderTextOfNoColumnTakesItsNameLessTwoBytes) {
    ASSERT_EQ(
        text(dw->Modify(
            "create text(name=t_1 band=header x=1200 y=8 width=200 height=60 text=\"Title\")")),
        "");
    click_on("lvid_t");
    click_on("t_1");
    EXPECT_EQ(state(), "t A");
    EXPECT_EQ(column(*dw, "lvid"), "01,02,03"); // the sort by "t" failed; the rows stay
    EXPECT_EQ(arrow("lvid.filename"), "!");
    EXPECT_EQ(arrow("t.filename"), "ico/UP.gif");
    // The default comes from the title (1200 + 200 - 70); the expression names no column.
    EXPECT_EQ(arrow("t.x"), "1330\tInteger(describe('t.X')) + (Integer(describe('t.Width')) - 70)");
}

TEST_F(UoDwTitleSort, AHeaderNameShorterThanTwoBytesGivesAnEmptyColumnName) {
    ASSERT_EQ(text(dw->Modify(
                  "create text(name=h band=header x=1200 y=8 width=200 height=60 text=\"H\")")),
              "");
    click_on("h"); // "" equals the initial is_ordercol: the same-column path
    EXPECT_EQ(state(), " A");
    EXPECT_EQ(column(*dw, "lvid"), "02,03,01");
    EXPECT_TRUE(take_failures().empty());
}

TEST_F(UoDwTitleSort, AColumnSetByTheHostTakesTheSameColumnPath) {
    dw->is_ordercol = "lvid";
    click_on("lvid_t");
    EXPECT_EQ(state(), "lvid A");
    EXPECT_EQ(column(*dw, "lvid"), "01,02,03");
    EXPECT_EQ(arrow("lvid.filename"), "!"); // no arrow until another header is clicked
    click_on("lvid_t");
    EXPECT_EQ(state(), "lvid D");
    EXPECT_EQ(arrow("lvid.filename"), "!");
    click_on("lvname_t");
    EXPECT_EQ(arrow("lvname.filename"), "ico/UP.gif");
}

TEST_F(UoDwTitleSort, ADirectionOtherThanAscendingTurnsAscending) {
    for (const Str& sorttype : {Str("D"), Str("X"), Str(""), Str::null()}) {
        SCOPED_TRACE(text(sorttype));
        dw->is_ordercol = "lvid";
        dw->is_sorttype = sorttype;
        dw->SetSort("lvid D");
        dw->Sort();
        click_on("lvid_t");
        EXPECT_EQ(state(), "lvid A");
        EXPECT_EQ(column(*dw, "lvid"), "01,02,03");
    }
}

TEST_F(UoDwTitleSort, TheClassIsFoundThroughItsEntry) {
    void* library = dlopen(TOOL_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const ClassInfo* cls = find_class_entry(library, "uo_dwtitlesort");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->name(), "uo_dwtitlesort");
    EXPECT_TRUE(cls->has_event("clicked"));
    dlclose(library);
}

} // namespace
} // namespace tool::testing
