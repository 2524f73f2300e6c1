// The skinned button's class, skin and painting: the skin by buttonstyle, the cell by state, the
// nine pieces of the skin over client areas of several sizes, the icon and caption places, the
// focus rectangle, and every object released again.
#include "controls/uo_xpbutton.h"
#include "platform/win32/text_drawing.h"
#include "platform/win32/window_longs.h"
#include "tests/controls/xpbutton_fixture.h"

namespace tool::testing {

TOOL_DEFINE_CLASS(xp_counted, uo_xpbutton)
TOOL_DEFINE_CLASS(w_xp, Window)

namespace {

using win32::ObjectKind;

// These are the values of a button made on its own, without a window. The fixture's window writes
// its own width, height and text over them, so a changed class default shows up only here.
TEST_F(XpButtonTest, TheClassStartsAsItsPainterSettingsSay) {
    const Ref<uo_xpbutton> fresh = create<uo_xpbutton>();
    EXPECT_EQ(fresh->width.value(), 288);
    EXPECT_EQ(fresh->height.value(), 96);
    EXPECT_EQ(fresh->text, Str("none"));
    EXPECT_EQ(fresh->facename, "宋体"_gbk);
    EXPECT_EQ(fresh->textsize.value(), -9);
    EXPECT_EQ(fresh->weight.value(), 400);
    EXPECT_EQ(fresh->fontcharset.value(), 134);
    EXPECT_EQ(fresh->fontpitch.value(), 2);
    EXPECT_EQ(fresh->buttonstyle.value(), 4);
    EXPECT_EQ(fresh->tooltiptype.value(), 1);
    EXPECT_FALSE(fresh->havefocusrect.value());
    EXPECT_EQ(fresh->picsize.value(), 16);
    EXPECT_FALSE(fresh->tooltip_service().is_null());
    destroy(fresh);
}

TEST_F(XpButtonTest, TheScriptsStandInTheClassOrderAndTheButtonIsOwnerDrawn) {
    // Three groups in a fixed order: nine events, then the external functions in the order of
    // their own list, then nine functions. The middle group is read from xpbutton_declarations(),
    // so this test checks where it stands, while its contents are checked in the declarations
    // test.
    std::vector<std::string> expected = {"ue_paint",     "ue_lbuttondown", "ue_mousemove",
                                         "ue_lbuttonup", "ue_size",        "ue_dbclk",
                                         "ue_keyup",     "ue_keydown",     "ue_enable"};
    for (std::size_t i = 0; i < xpbutton_declarations().size(); ++i) {
        expected.emplace_back(xpbutton_declarations()[i].name);
    }
    expected.insert(expected.end(), {"of_loadbkbmp", "of_drawxpstyle", "of_drawfocusrect",
                                     "of_paint", "of_destroyrc", "of_init_draw", "of_geticonhandle",
                                     "of_getmaskcolor", "of_getstockicon"});
    std::vector<std::string> scripts;
    for (const ScriptEntry& entry : uo_xpbutton::static_class_info().own_scripts()) {
        scripts.emplace_back(entry.name);
    }
    EXPECT_EQ(scripts, expected);
    EXPECT_EQ(scripts.size(), 9u + 63u + 9u);

    open();
    // The low four bits of a button's window style hold its type, and 11 is BS_OWNERDRAW. A failed
    // read counts as 0 and so fails the comparison too.
    EXPECT_EQ(win32::window_long(button().handle(), win32::GWL_STYLE).value_or(0) & 0xF, 11u);
    EXPECT_TRUE(win32::is_owner_drawn(button().handle()));
    // The handle goes in as an Int32 although setcapture declares a ulong, so the call by name
    // also has to convert its argument.
    const Any args[] = {Int32(static_cast<int32_t>(button().handle()))};
    Any captured;
    EXPECT_TRUE(call_function(button(), "setcapture", args, captured).ok());
    EXPECT_EQ(desktop().capture(), button().handle());
}

// Styles 0 to 3 each have a skin of their own. 4, the numbers outside the range (7 and -1) and
// null all end at the blue one. Corona alone has cells of 90 x 25, so code that assumes 18 x 21
// fails on that row.
TEST_F(XpButtonTest, TheSkinFollowsButtonstyle) {
    const struct {
        Int16 style;
        const char* resource;
        int cell_width;
        int cell_height;
    } kCases[] = {
        {4, "RESOURCE_XP_blue", 18, 21},     {7, "RESOURCE_XP_blue", 18, 21},
        {-1, "RESOURCE_XP_blue", 18, 21},    {Int16::null(), "RESOURCE_XP_blue", 18, 21},
        {0, "RESOURCE_XP_Corona", 90, 25},   {1, "RESOURCE_XP_Platinum", 18, 21},
        {2, "RESOURCE_XP_homested", 18, 21}, {3, "RESOURCE_XP_darkred", 18, 21},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.resource);
        // The fixture keeps one window in w, so the one from the round before is closed first. In
        // the first round w is still null.
        if (!w.is_null()) {
            Close(w);
        }
        // Cleared after the close and before the opening, so that the counts of one LoadImageA and
        // one FreeLibrary below belong to this button alone.
        spied_calls().clear();
        open([&](uo_xpbutton& b) { b.buttonstyle = c.style; });
        EXPECT_EQ(button().skin_name(), Str::from_bytes(c.resource));
        EXPECT_EQ(button().cell_width().value(), c.cell_width);
        EXPECT_EQ(button().cell_height().value(), c.cell_height);
        const win32::Bitmap* skin = selected_bitmap(button().skin_dc().value());
        ASSERT_NE(skin, nullptr);
        // The skin is a strip of five cells side by side, one row high: 90 x 21 pixels for blue,
        // 450 x 25 for Corona.
        EXPECT_EQ(skin->width(), 5 * c.cell_width);
        EXPECT_EQ(skin->height(), c.cell_height);
        // A bitmap at its own size, the first colour and the greys mapped, the library freed.
        const std::vector<SpiedCall> loads = calls("LoadImageA");
        ASSERT_EQ(loads.size(), 1u);
        // The first two words, the module handle and the name's address, vary from run to run and
        // are left out. The rest are the type, the two sizes and the flags.
        EXPECT_EQ(std::vector<uint32_t>(loads[0].args.begin() + 2, loads[0].args.end()),
                  (std::vector<uint32_t>{0, 0, 0, 0x1020}));
        ASSERT_EQ(calls("FreeLibrary").size(), 1u);
        EXPECT_EQ(calls("FreeLibrary")[0].args[0], loads[0].args[0]);
    }
}

TEST_F(XpButtonTest, DestroyingTheButtonReleasesEverythingItMade) {
    const win32::ObjectCounts before = win32::counts();
    open([](uo_xpbutton& b) {
        b.picname = "Custom039!";
        b.tooltiptype = 2;
        b.tag = "tip";
    });
    // The button is hovered and the pointer then moved within it, with a tooltip type and a tag
    // set, so that what is made only under the pointer counts in the comparison after the close.
    desktop().move_pointer_to(button());
    desktop().move_pointer_to(button(), 5, 5);
    // Exactly one icon is alive while the window is open. Without this check the final comparison
    // would also pass for a button that had never loaded its picture.
    EXPECT_EQ(win32::counts()[ObjectKind::Icon], before[ObjectKind::Icon] + 1);
    Close(w);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
    EXPECT_TRUE(take_failures().empty());
}

// The setup runs inside on_create, before the button's constructor. A resize that loaded the skin
// there, followed by the constructor loading it again, would show as two CreateCompatibleDC calls.
TEST_F(XpButtonTest, ASizeSetBeforeTheConstructorIsLoadedOnceByIt) {
    const win32::ObjectCounts before = win32::counts();
    open([](uo_xpbutton& b) { b.Resize(457, 120); });
    EXPECT_EQ(calls("CreateCompatibleDC").size(), 1u);
    EXPECT_EQ(button().client_rect().right.value(), 100);
    EXPECT_EQ(button().client_rect().bottom.value(), 30);
    Close(w);
    EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
}

TEST_F(XpButtonTest, TheNinePiecesCoverA100By30Button) {
    open();
    button().Resize(457, 120); // 100 x 30 pixels
    EXPECT_EQ(button().client_rect().right.value(), 100);
    EXPECT_EQ(button().client_rect().bottom.value(), 30);
    // Resizing may paint as well; repaint() clears the record first, so copies() holds one
    // painting only.
    repaint();
    // Corners are 5 x 5 and the cell is 18 x 21, so the lower corners come from y = 21 - 5 = 16,
    // the right ones from x = 18 - 5 = 13, and the cell's middle is 8 x 11. The button's inner
    // height is 30 - 10 = 20, so the middle row is stretched from 11 to 20.
    std::vector<std::string> expected = {"B 0,0,5,5<-0,0", "B 0,25,5,5<-0,16",
                                         "S 0,5,5,20<-0,5,5,11"};
    // The inner width of 90 is tiled, not stretched, in steps of 8: x = 5, 13, up to 93, which
    // makes twelve pieces.
    for (int x = 5; x < 95; x += 8) {
        expected.push_back("S " + std::to_string(x) + ",5,8,20<-5,5,8,11");
    }
    for (int x = 5; x < 95; x += 8) {
        expected.push_back("B " + std::to_string(x) + ",0,8,5<-5,0");
        expected.push_back("B " + std::to_string(x) + ",25,8,5<-5,16");
    }
    // The right border has to come last: the twelfth piece runs from 93 to 101 and covers the
    // columns from 95 on, which these three copies then draw over.
    expected.insert(expected.end(),
                    {"S 95,5,5,20<-13,5,5,11", "B 95,0,5,5<-13,0", "B 95,25,5,5<-13,16"});
    EXPECT_EQ(copies(), expected);
    EXPECT_EQ(expected.size(), 3u + 12u + 24u + 3u); // the last piece reaches to x = 101

    // Real pixels: the corners stand as in the cell, the right border is the cell's own.
    const win32::Bitmap* skin = selected_bitmap(button().skin_dc().value());
    const win32::Bitmap* face = win32::window_surface(button().handle());
    ASSERT_TRUE(skin != nullptr && face != nullptr);
    EXPECT_EQ(face->pixel(0, 0), skin->pixel(0, 0));
    EXPECT_EQ(face->pixel(99, 29), skin->pixel(17, 20));
    EXPECT_EQ(face->pixel(97, 2), skin->pixel(15, 2));
}

// The edge cases of the tiling, at about 4.57 units to a pixel across and 4 down, so 64 x 120
// units are 14 x 30 pixels. An inner width below 8 gives one narrower piece, a width of 0 gives
// none, and an inner height of 0 drops the side edges but still issues the centre copies.
TEST_F(XpButtonTest, SmallAndExactSizesDrawTheirPiecesAsTheRulesSay) {
    const struct {
        const char* name;
        Int16 width_units, height_units;
        std::vector<std::string> copies;
    } kCases[] = {
        {"14 x 30: one piece of 4 fills the inner width",
         64,
         120,
         {"B 0,0,5,5<-0,0", "B 0,25,5,5<-0,16", "S 0,5,5,20<-0,5,5,11", "S 5,5,4,20<-5,5,4,11",
          "B 5,0,4,5<-5,0", "B 5,25,4,5<-5,16", "S 9,5,5,20<-13,5,5,11", "B 9,0,5,5<-13,0",
          "B 9,25,5,5<-13,16"}},
        {"10 x 30: corners and side edges only",
         46,
         120,
         {"B 0,0,5,5<-0,0", "B 0,25,5,5<-0,16", "S 0,5,5,20<-0,5,5,11", "S 5,5,5,20<-13,5,5,11",
          "B 5,0,5,5<-13,0", "B 5,25,5,5<-13,16"}},
        {"30 x 10: no side edges, a centre of height 0",
         137,
         40,
         {"B 0,0,5,5<-0,0", "B 0,5,5,5<-0,16", "B 5,5,8,0<-5,5", "B 13,5,8,0<-5,5",
          "B 21,5,8,0<-5,5", "B 5,0,8,5<-5,0", "B 5,5,8,5<-5,16", "B 13,0,8,5<-5,0",
          "B 13,5,8,5<-5,16", "B 21,0,8,5<-5,0", "B 21,5,8,5<-5,16", "B 25,0,5,5<-13,0",
          "B 25,5,5,5<-13,16"}},
        {"30 x 21: the centre copied", 137, 84, {}},
        {"30 x 22: the centre stretched", 137, 88, {}},
    };
    open();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        button().Resize(c.width_units, c.height_units);
        repaint();
        // An empty list marks the two rows where only the way the centre is drawn matters.
        if (!c.copies.empty()) {
            EXPECT_EQ(copies(), c.copies);
            continue;
        }
        const std::vector<std::string> drawn = copies();
        ASSERT_GE(drawn.size(), 4u);
        // Entry 3 is the first centre piece, after two corners and the left edge. At 21 pixels the
        // inner height is 11, the same as in the cell, so it is copied; at 22 it is 12 and has to
        // be stretched.
        if (c.height_units == 84) {
            EXPECT_EQ(drawn[3], "B 5,5,8,11<-5,5");
        } else {
            EXPECT_EQ(drawn[3], "S 5,5,8,12<-5,5,8,11");
        }
    }
}

// Held wins over hovered, and hovered over default. Cell 2 is not reached by any of these cases.
TEST_F(XpButtonTest, TheCellFollowsTheState) {
    const struct {
        const char* name;
        bool is_default;
        bool hover;
        bool press;
        int cell;
    } kCases[] = {
        {"none", false, false, false, 0},   {"default", true, false, false, 4},
        {"hovered", false, true, false, 3}, {"hovered default", true, true, false, 3},
        {"held", false, true, true, 1},     {"held default", true, true, true, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (!w.is_null()) {
            Close(w);
        }
        // Puts the pointer away from the button, which lies at (100, 100), so that a hover from
        // the round before does not carry over into this one.
        desktop().place_pointer(0, 0);
        open([&](uo_xpbutton& b) { b.default_ = c.is_default; });
        if (c.hover) {
            desktop().move_pointer_to(button());
        }
        if (c.press) {
            desktop().press();
        }
        repaint();
        ASSERT_FALSE(copies().empty());
        // The first copy is the upper left corner, and its source x tells the cell: a hovered
        // button takes cell 3, so it reads from 18 * 3 = 54.
        EXPECT_EQ(copies()[0], "B 0,0,5,5<-" + std::to_string(18 * c.cell) + ",0");
        // The mouse button is let go while this window still exists, so the next round does not
        // begin with it held down.
        if (c.press) {
            desktop().release();
        }
    }
}

} // namespace
} // namespace tool::testing
