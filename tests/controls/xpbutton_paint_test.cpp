// The skinned button's face: where the icon and the caption stand by size, state and icon
// source, the two passes of a disabled caption, the underlined mnemonic and the focus rectangle.
#include "platform/win32/fonts.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/text_drawing.h"
#include "tests/controls/xpbutton_fixture.h"

namespace tool::testing {

namespace {

// What one painting drew. The captions keep the order of drawing, so a disabled caption has two
// entries with the offset pass first.
struct Face {
    std::string icon; // "DrawIconEx x,y,w,h", "DrawStateA x,y,flags" or ""
    std::vector<std::array<int32_t, 4>> captions; // the rectangles of the DrawTextA calls
};

// No window is open when a test begins, unlike in a fixture that opens one in SetUp. Each test
// opens its own with the settings it needs, and a loop must close the previous one first.
class XpButtonPaint : public XpButtonTest {
protected:
    // Reduces the recorded calls to positions and sizes. If several icons were drawn, the last one
    // wins, while captions add up.
    Face face() const {
        Face f;
        for (const SpiedCall& call : spied_calls()) {
            const auto s = [&](std::size_t i) {
                // The recorded words are unsigned. Without the cast, a y of -2 would read as a
                // huge positive number.
                return std::to_string(static_cast<int32_t>(call.args[i]));
            };
            if (call.name == "DrawIconEx") {
                // Argument 3 is the icon handle, which differs from run to run and is left out.
                f.icon = "DrawIconEx " + s(1) + "," + s(2) + "," + s(4) + "," + s(5);
            } else if (call.name == "DrawStateA") {
                f.icon = "DrawStateA " + s(5) + "," + s(6) + "," + s(9);
            } else if (call.name == "DrawTextA") {
                f.captions.push_back(call.rect);
            }
        }
        return f;
    }
    void press_inside() {
        move_to(10, 10);
        desktop().press();
    }
};

// The button is 75 by 23 pixels unless a row changes it. An icon file stands at y = (23 - 16) / 2
// = 3, and the caption starts at picsize + 5 = 21. A press moves both by one pixel right and down.
TEST_F(XpButtonPaint, TheIconAndTheCaptionStandByStateAndSize) {
    const std::string ico = test_image("face.ico");
    const struct {
        const char* name;
        std::function<void(uo_xpbutton&)> setup;
        std::function<void()> then;
        Face expected;
    } kCases[] = {
        {"icon file",
         [&](uo_xpbutton& b) { b.picname = Str::from_bytes(ico); },
         nullptr,
         {"DrawIconEx 7,3,16,16", {{21, 0, 75, 23}}}},
        {"stock picture",
         [](uo_xpbutton& b) { b.picname = "Custom039!"; },
         nullptr,
         {"DrawIconEx 7,4,16,16", {{21, 0, 75, 23}}}},
        {"pressed",
         [&](uo_xpbutton& b) { b.picname = Str::from_bytes(ico); },
         [this] { press_inside(); },
         {"DrawIconEx 8,4,16,16", {{22, 1, 76, 24}}}},
        {"disabled",
         [&](uo_xpbutton& b) {
             b.picname = Str::from_bytes(ico);
             // The disabled look goes through DrawStateA with flags 35, which is 3 for an icon
             // plus 32 for disabled. The caption is drawn twice, first one pixel right and down,
             // then in its normal place.
             b.enabled = false;
         },
         nullptr,
         {"DrawStateA 7,3,35", {{22, 1, 76, 24}, {21, 0, 75, 23}}}},
        {"disabled and pressed",
         [&](uo_xpbutton& b) { b.picname = Str::from_bytes(ico); },
         [this] {
             // The press must come first, while the button still takes input. The icon then keeps
             // its pressed look and place, and the caption's two passes stand where they do for a
             // button that is not pressed.
             press_inside();
             button().set_enabled(false);
         },
         {"DrawIconEx 8,4,16,16", {{22, 1, 76, 24}, {21, 0, 75, 23}}}},
        {"picsize 24 on 30 pixels",
         [&](uo_xpbutton& b) {
             b.picname = Str::from_bytes(ico);
             b.picsize = 24;
             // The height is in PowerBuilder units, four to a pixel: 120 / 4 = 30. The icon's y is
             // (30 - 24) / 2 = 3 and the caption starts at 24 + 5 = 29.
             b.height = 120;
         },
         nullptr,
         {"DrawIconEx 4,3,24,24", {{29, 0, 75, 30}}}},
        {"picsize 20: the large icons' column",
         [&](uo_xpbutton& b) {
             b.picname = Str::from_bytes(ico);
             // An icon of 20 already stands at x = 4 like one of 24, not at 7 like one of 16. Its
             // y is (23 - 20) / 2 = 1.
             b.picsize = 20;
         },
         nullptr,
         {"DrawIconEx 4,1,20,20", {{25, 0, 75, 23}}}},
        {"no caption",
         [&](uo_xpbutton& b) {
             b.picname = Str::from_bytes(ico);
             // Without a caption the icon is centred across the button: (75 - 16) / 2 = 29. The
             // empty text is still drawn, in its usual rectangle.
             b.text = "";
         },
         nullptr,
         {"DrawIconEx 29,3,16,16", {{21, 0, 75, 23}}}},
        {"no icon",
         [](uo_xpbutton& b) { b.picname = "face.png"; },
         nullptr,
         {"", {{0, 0, 75, 23}}}},
        {"icon taller than the button",
         [&](uo_xpbutton& b) {
             b.picname = Str::from_bytes(ico);
             // 44 / 4 = 11 pixels. (11 - 16) / 2 drops the fraction toward zero and gives -2, so
             // the icon sticks out at the top and bottom.
             b.height = 44;
         },
         nullptr,
         {"DrawIconEx 7,-2,16,16", {{21, 0, 75, 11}}}},
        {"stock picture taller than the button",
         [](uo_xpbutton& b) {
             b.picname = "Custom039!";
             // A stock picture stands one pixel lower than an icon file: 4 against 3 on the normal
             // height, and -1 against -2 here.
             b.height = 44;
         },
         nullptr,
         {"DrawIconEx 7,-1,16,16", {{21, 0, 75, 11}}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        desktop().place_pointer(20, 20);
        if (!w.is_null()) {
            // The rows that press leave the left button down, so it is let go before their window
            // closes. Otherwise the next row would start with a press under way.
            desktop().release();
            Close(w);
        }
        open(c.setup);
        if (c.then) {
            c.then();
        }
        repaint();
        const Face drawn = face();
        EXPECT_EQ(drawn.icon, c.expected.icon);
        EXPECT_EQ(drawn.captions, c.expected.captions);
    }
}

TEST_F(XpButtonPaint, ADisabledCaptionIsEmbossedInTheSystemColours) {
    open([](uo_xpbutton& b) { b.enabled = false; });
    win32::clear_text_runs();
    repaint();
    // A reference to the live list. After the clearing further down it shows the new runs, so the
    // later checks need no second look-up.
    const auto& runs = win32::text_runs();
    ASSERT_EQ(runs.size(), 2u);
    // Colour 20 is the system's button highlight and 16 its button shadow. The highlight goes down
    // first, one pixel to the right, and the shadow over it gives the embossed look.
    EXPECT_EQ(runs[0].color, win32::system_color(20));
    EXPECT_EQ(runs[1].color, win32::system_color(16));
    EXPECT_EQ(runs[0].box.left, runs[1].box.left + 1);
    EXPECT_EQ(runs[0].background_mode, 1); // transparent: no box behind the text
    // Black first, then the two passes, then the colour the context had put back.
    std::vector<uint32_t> colours;
    for (const SpiedCall& call : calls("SetTextColor")) {
        colours.push_back(call.args[1]);
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{win32::rgb(0, 0, 0), win32::system_color(20),
                                              win32::system_color(16), win32::rgb(0, 0, 0)}));

    // Enabling must bring back a single black pass. A colour left over from the embossed drawing
    // would show here.
    button().set_enabled(true);
    win32::clear_text_runs();
    repaint();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, win32::rgb(0, 0, 0));
    EXPECT_EQ(runs[0].font, win32::window_font(button().handle()));
}

TEST_F(XpButtonPaint, AnAmpersandUnderlinesTheNextCharacter) {
    open([](uo_xpbutton& b) { b.text = "&Save"; });
    win32::clear_text_runs();
    repaint();
    ASSERT_EQ(win32::text_runs().size(), 1u);
    EXPECT_EQ(win32::text_runs()[0].text, "Save");
    // The index counts in the text as drawn, after the ampersand has been taken out, so 0 is the
    // S.
    EXPECT_EQ(win32::text_runs()[0].underlined, std::optional<std::size_t>(0));
}

TEST_F(XpButtonPaint, TheFocusRectangleNeedsTheFocusAndHavefocusrect) {
    const struct {
        bool havefocusrect;
        bool focused;
        bool drawn;
    } kCases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.havefocusrect) + std::to_string(c.focused));
        if (!w.is_null()) {
            Close(w);
        }
        open([&](uo_xpbutton& b) {
            b.havefocusrect = c.havefocusrect;
            // With 0 the button is out of the tab order and does not get the focus when the window
            // opens, which the unfocused case depends on.
            b.taborder = c.focused ? 10 : 0;
        });
        if (c.focused) {
            button().SetFocus();
        }
        repaint();
        const std::vector<SpiedCall> focus = calls("DrawFocusRect");
        ASSERT_EQ(focus.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            // The face of 75 by 23 drawn in by 4 pixels on each side: 75 - 4 = 71 and 23 - 4 = 19.
            EXPECT_EQ(focus[0].rect, (std::array<int32_t, 4>{4, 4, 71, 19}));
        }
    }
}

TEST_F(XpButtonPaint, WithoutTheSkinLibraryTheIconAndCaptionAreStillDrawn) {
    // Must come before open, because the button looks for its skin library while it is being
    // created.
    win32::set_module_search_path({});
    open([](uo_xpbutton& b) { b.picname = "Custom039!"; });
    // The stock picture's library alone is freed: a skin library never loaded is not.
    EXPECT_EQ(calls("FreeLibrary").size(), 1u);
    repaint();
    // The memory context is made even without a skin, and it still holds the one-pixel bitmap that
    // every new context starts with.
    EXPECT_NE(button().skin_dc().value(), 0);
    EXPECT_EQ(selected_bitmap(button().skin_dc().value())->width(), 1); // the initial bitmap
    EXPECT_TRUE(desktop().message_boxes().empty());
    EXPECT_EQ(face().captions.size(), 1u);
    EXPECT_TRUE(take_failures().empty());
}

// Checks only that nothing fails. What these settings draw is left open.
TEST_F(XpButtonPaint, OddSettingsPaintWithoutFailing) {
    const std::string ico = test_image("face.ico");
    const std::function<void(uo_xpbutton&)> kCases[] = {
        [](uo_xpbutton& b) {
            b.text = Str::null();
            b.tag = Str::null();
            b.picname = Str::null();
            b.picsize = Int16::null();
            b.havefocusrect = Bool::null();
        },
        [&](uo_xpbutton& b) {
            b.picname = Str::from_bytes(ico);
            b.picsize = Int16::null();
        },
        [&](uo_xpbutton& b) {
            b.picname = Str::from_bytes(ico);
            // The largest Int16. The caption's left edge, picsize + 5, would be 32772 and no
            // longer fit in 16 bits.
            b.picsize = 32767;
        },
        [&](uo_xpbutton& b) {
            b.picname = Str::from_bytes(ico);
            // A negative icon size together with a button of no area, so the centring works with a
            // negative size on a width and height of 0.
            b.picsize = -40;
            b.width = 0;
            b.height = 0;
        },
    };
    int i = 0;
    for (const auto& setup : kCases) {
        SCOPED_TRACE(i++);
        if (!w.is_null()) {
            Close(w);
        }
        desktop().place_pointer(20, 20);
        open(setup);
        // The move and the click take the hovered and pressed paintings through the same odd
        // values, not just the painting at rest.
        move_to(1, 1);
        desktop().click();
        repaint();
        EXPECT_TRUE(take_failures().empty());
    }
}

} // namespace
} // namespace tool::testing
