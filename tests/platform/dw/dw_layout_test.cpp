#include "dw_fixture.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using testing::CategoryRow;

// The fixture in a view 400 units high: header 0-79, rows of 64 from 80, footer 380-399.
class HitTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::register_categories();
        store.DataObject = Str::from_bytes(std::string(testing::kCategoriesName));
        static const CategoryRow kRows[] = {
            {"01", "Cash", "A"}, {"02", "Bank", "A"}, {"03", "Till", "01"}};
        testing::fill(store, kRows);
    }
    std::string hit(int x, int y, int32_t first_row = 1) {
        const DwHit h = hit_test(store, DwView{first_row, 400}, x, y);
        return std::to_string(h.row) + ":" + (h.object ? h.object->name : "-");
    }
    std::string modify(const std::string& statement) {
        return store.Modify(Str::from_bytes(statement)).bytes();
    }
    DataStore store;
};

TEST_F(HitTest, FindsBandsRowsAndLayers) {
    const struct {
        int x, y;
        const char* expected; // row:object
    } kCases[] = {
        {10, 10, "0:lvid_t"},  {320, 60, "0:lvname_t"}, {10, 2, "0:r_back"}, // above the text
        {10, 90, "1:lvid"},    {320, 150, "2:lvname"},  {1240, 210, "3:c_label"},
        {10, 143, "1:r_back"}, // the gap at the bottom of row 1
        {10, 300, "0:r_back"}, // below the last row
        {10, 390, "0:r_back"}, // the footer
        {2500, 90, "1:-"},     // outside every object
        {-5, 90, "1:-"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(hit(c.x, c.y), c.expected);
    }
    EXPECT_EQ(hit(10, 90, 2), "2:lvid"); // scrolled by a row
    EXPECT_EQ(hit(10, 220, 2), "0:r_back");
}

TEST_F(HitTest, LayersAndVisibility) {
    // A background object defined last still lies behind the bands.
    ASSERT_EQ(
        modify("create rectangle(name=r_late band=background x=0 y=0 width=3000 height=3000)"), "");
    EXPECT_EQ(hit(10, 10), "0:lvid_t");
    EXPECT_EQ(hit(2500, 90), "1:r_late");
    // The header sort's arrow lies in the foreground, over the header, placed by its expression.
    ASSERT_EQ(
        modify("create bitmap(band=foreground filename=\"ico/UP.gif\"  "
               "x=\"235\tInteger(describe('lvid.X')) + (Integer(describe('lvid.Width')) - 70)\" "
               "y=\"24\"  height=\"33\" width=\"51\" border=\"0\" name=p_lvid visible=\"1\")"),
        "");
    EXPECT_EQ(hit(240, 30), "0:p_lvid");
    EXPECT_EQ(hit(240, 60), "0:lvid_t");
    ASSERT_EQ(modify("lvid.x=1000"), ""); // the arrow follows its column: now at 1230
    EXPECT_EQ(hit(240, 30), "0:lvid_t");
    EXPECT_EQ(hit(1240, 30), "0:p_lvid");
    ASSERT_EQ(modify("lvid_t.visible=0"), "");
    EXPECT_EQ(hit(10, 10), "0:r_late"); // the later background object lies on top of r_back
}

TEST(HitTestGeometry, HugeBandsAndPositionsDoNotOverflow) {
    ASSERT_FALSE(register_dataobject("t_dw_huge", R"(
        header(height=2000000000) detail(height=2000000000) footer(height=2000000000)
        data(name=a type=string)
        column(name=a x=2000000000 y=2000000000 width=2000000000 height=2000000000)
        line(name=l_1 band=footer x1=-2000000000 y1=-2000000000 x2=2000000000 y2=2000000000)
    )"));
    DataStore store;
    store.DataObject = "t_dw_huge";
    for (int i = 0; i < 3; ++i) {
        store.InsertRow(0);
    }
    EXPECT_EQ(layout(store, DwView{1, 0}).size(), 4u);
    EXPECT_EQ(layout(store, DwView{1, 0})[2].rect.y,
              2000000000LL + 2 * 2000000000LL + 2000000000LL);
    const DwHit hit = hit_test(store, DwView{1, 0}, 2100000000, 2100000000);
    EXPECT_EQ(hit.row, 1); // the header ends at 2e9; the column stands 2e9 below row 1's top
    EXPECT_EQ(hit.object, nullptr);
}

TEST_F(HitTest, LayoutInPaintingOrder) {
    store.Reset();
    store.InsertRow(0);
    std::string names;
    for (const DwPlaced& p : layout(store, DwView{1, 400})) {
        names +=
            p.object->name + "@" + std::to_string(p.row) + "/" + std::to_string(p.rect.y) + " ";
    }
    EXPECT_EQ(names, "r_back@0/0 lvid_t@0/4 lvname_t@0/4 lvprt_t@0/4 t_1@0/4 lvid@1/82 "
                     "lvname@1/82 lvprt@1/82 amount@1/82 c_label@1/82 ");
}

TEST_F(HitTest, DwoAttributesReadAsText) {
    const DwHit h = hit_test(store, DwView{1, 400}, 320, 150);
    ASSERT_NE(h.object, nullptr);
    const DwObjectHandle dwo(store, h.object->name);
    EXPECT_EQ(dwo.name().bytes(), "lvname");
    EXPECT_EQ(dwo.id().bytes(), "2");
    EXPECT_EQ(dwo.x().bytes(), "310");
    EXPECT_EQ(dwo.y().bytes(), "2");
    EXPECT_EQ(dwo.primary(h.row).bytes(), "Bank");
    EXPECT_EQ(dwo.primary(1).bytes(), "Cash");
    EXPECT_TRUE(dwo.primary(9).is_null());
    EXPECT_EQ(DwObjectHandle(store, "c_label").primary(3).bytes(), "03:Till");
    const DwObjectHandle header(store, "lvid_t");
    EXPECT_TRUE(header.id().is_null()); // a text has no column number
    EXPECT_TRUE(header.primary(1).is_null());
    ASSERT_EQ(modify("DESTROY lvname"), "");
    EXPECT_TRUE(dwo.name().is_null()); // its object is gone
    EXPECT_TRUE(dwo.primary(1).is_null());
}

} // namespace
} // namespace rt
