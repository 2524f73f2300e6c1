// The DataWindow control on the desktop: clicks and double-clicks raise its events with the point
// in units, the row and the object under the pointer; key-down reaches the event the class binds;
// SetRedraw holds back painting.
#include "platform/dw/datawindow.h"
#include "tests/platform/dw/dw_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace rt::testing_ui {
namespace {

// A grid that writes its events to the test's journal as text, so that a test can compare order
// and arguments at once. The two mouse events override virtual methods of DataWindow; ue_dwnkey is
// a method of this class, reached through the binding in its class definition below.
struct dw_grid_t : DataWindow {
    TOOL_CLASS(dw_grid_t)
    dw_grid_t() {
        width = 2500;
        height = 400;
        taborder = 10;
    }
    EventResult clicked(Int16 xpos, Int16 ypos, Int32 row, const DwObjectRef& dwo) override {
        return note_event("clicked", xpos, ypos, row, dwo);
    }
    EventResult doubleclicked(Int16 xpos, Int16 ypos, Int32 row, const DwObjectRef& dwo) override {
        return note_event("doubleclicked", xpos, ypos, row, dwo);
    }
    EventResult ue_dwnkey(Int32 key, UInt32 keyflags) {
        (void)keyflags;
        note("ue_dwnkey " + std::to_string(key.value()));
        return {};
    }

private:
    EventResult note_event(const char* event, Int16 xpos, Int16 ypos, Int32 row,
                           const DwObjectRef& dwo) {
        std::string entry = std::string(event) + " " + std::to_string(xpos.value()) + "," +
                            std::to_string(ypos.value()) + " row " + std::to_string(row.value());
        // A click on an empty spot passes a null dwo, which must be tested before its members are
        // read. The id is blank for objects that are not columns, which leaves two spaces in the
        // expected text.
        if (dwo.is_null()) {
            entry += " no object";
        } else {
            entry += " " + dwo->name().bytes() + " id " + dwo->id().bytes() + " at " +
                     dwo->x().bytes() + "," + dwo->y().bytes() + " shows " +
                     (dwo->primary(row).is_null() ? "null" : dwo->primary(row).bytes());
        }
        note(entry);
        return 1;
    }
};

struct w_grid : Window {
    TOOL_CLASS(w_grid)
    Ref<dw_grid_t> dw_1;
    w_grid() {
        width = 3000;
        height = 1000;
    }

protected:
    void on_create() override {
        // The control has to exist before its DataObject is set, because dw_1 is null until
        // create_control fills it.
        create_control(dw_1);
        dw_1->DataObject = Str::from_bytes(std::string(rt::testing::kCategoriesName));
    }
};

// The binding ties WM_KEYDOWN to ue_dwnkey; without it the method would be an ordinary one that no
// key press reaches.
TOOL_DEFINE_CLASS(dw_grid_t, DataWindow,
                  event("ue_dwnkey", &dw_grid_t::ue_dwnkey).bound_to(WM_KEYDOWN))
TOOL_DEFINE_CLASS(w_grid, Window)

class DataWindowControl : public UiTest {
protected:
    void SetUp() override {
        // The data object must be registered before Open, as the window assigns its name while it
        // is being created.
        rt::testing::register_categories();
        UiTest::SetUp();
        ASSERT_EQ(Open(w).value(), 1);
        static const rt::testing::CategoryRow kRows[] = {
            {"01", "Cash", "A"}, {"02", "Bank", "A"}, {"03", "Till", "01"}};
        rt::testing::fill(*w->dw_1.get(), kRows);
        // Drops whatever opening and filling logged, so a test sees just its own events.
        journal().clear();
    }
    // Clicks at a point of the control given in pixels.
    void click_at(int px, int py) {
        desktop().move_pointer_to(*w->dw_1.get(), px, py);
        desktop().click();
    }
    Ref<w_grid> w;
};

// The fixture's bands in pixels: header 0-19, rows of 16 from 20, the area 100 high.
TEST_F(DataWindowControl, ClicksRaiseClickedWithRowAndObject) {
    // Units are 32/7 of a pixel across and 4 down, rounded: pixel 3,23 becomes 14,92. Row 2 covers
    // pixels 36 to 51, so y 40 hits it, while 85 lies below the three rows and gives row 0. The
    // "at" part is the object's own position within its band, not the pointer's.
    const struct {
        int px, py;
        const char* entry;
    } kCases[] = {
        {3, 3, "clicked 14,12 row 0 lvid_t id  at 5,4 shows null"},
        {3, 23, "clicked 14,92 row 1 lvid id 1 at 5,2 shows 01"},
        {80, 40, "clicked 366,160 row 2 lvname id 2 at 310,2 shows Bank"},
        {280, 55, "clicked 1280,220 row 3 c_label id  at 1230,2 shows 03:Till"},
        {3, 85, "clicked 14,340 row 0 r_back id  at 0,0 shows null"},
        {500, 30, "clicked 2286,120 row 1 no object"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.entry);
        journal().clear();
        click_at(c.px, c.py);
        // Stops the test if nothing was logged, so the index below is valid.
        ASSERT_EQ(journal().size(), 1u);
        EXPECT_EQ(journal()[0], c.entry);
    }
    EXPECT_TRUE(take_failures().empty());
}

// The first press of a double-click still raises clicked, and its result of 1 does not hold back
// the doubleclicked that follows.
TEST_F(DataWindowControl, DoubleClickFollowsItsClick) {
    desktop().move_pointer_to(*w->dw_1.get(), 3, 23);
    desktop().double_click();
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"clicked 14,92 row 1 lvid id 1 at 5,2 shows 01",
                                        "doubleclicked 14,92 row 1 lvid id 1 at 5,2 shows 01"}));
}

// The x property holds a default of 0, a tab, then an expression that takes precedence. At the
// default the arrow would cover units 0 to 51 and the click at 242 would miss it; at 235 it
// reaches 286.
TEST_F(DataWindowControl, AnObjectPlacedByItsExpressionIsHitThere) {
    // The header sort's arrow over the header text of lvid: x = 5 + 300 - 70 = 235 units.
    ASSERT_EQ(
        w->dw_1
            ->Modify(
                "create bitmap(band=foreground filename=\"ico/UP.gif\"  "
                "x=\"0\tInteger(describe('lvid.X')) + (Integer(describe('lvid.Width')) - 70)\" "
                "y=\"24\"  height=\"33\" width=\"51\" border=\"0\" name=p_lvid visible=\"1\")")
            .bytes(),
        "");
    click_at(53, 7); // 242, 28 in units
    ASSERT_EQ(journal().size(), 1u);
    // rfind from position 0 matches just at the start, so the id, place and value after the name
    // are left open.
    EXPECT_EQ(journal()[0].rfind("clicked 242,28 row 0 p_lvid", 0), 0u) << journal()[0];
}

TEST_F(DataWindowControl, KeyDownReachesTheBoundEvent) {
    click_at(3, 23); // the click gives the grid the focus
    journal().clear();
    desktop().key_stroke(VK_DOWN);
    // VK_DOWN is 40, so the key code arrives unchanged as the event's first argument.
    EXPECT_EQ(journal(), (std::vector<std::string>{"ue_dwnkey 40"}));
}

TEST_F(DataWindowControl, SetRedrawHoldsBackPainting) {
    // Pending paints are delivered first, so that the count taken below is settled and later
    // changes to it come from this test.
    desktop().flush_paints();
    dw_grid_t& dw = *w->dw_1.get();
    const int painted = dw.paint_count();
    dw.SetRedraw(false);
    dw.SetItem(1, "lvname", "Changed");
    dw.Modify("lvid.border=2");
    // Gives a paint queued by the two changes its chance to run; without this the unchanged count
    // would prove nothing.
    desktop().flush_paints();
    EXPECT_EQ(dw.paint_count(), painted);
    dw.SetRedraw(true);
    desktop().flush_paints();
    // Both held-back changes appear in a single paint once redraw is on again.
    EXPECT_EQ(dw.paint_count(), painted + 1);
}

} // namespace
} // namespace rt::testing_ui
