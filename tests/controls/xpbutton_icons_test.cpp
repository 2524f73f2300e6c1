// The skinned button's icon sources: the kind by the name's contents, the sizes each kind gives,
// the transparent colour of a bitmap, the stock pictures of the runtime's library, the message
// when the environment cannot be read, and nothing left behind but the icon.
#include "tests/controls/xpbutton_fixture.h"

namespace tool::testing {
namespace {

using win32::ObjectKind;

// Every test here starts from an open button and an empty call log, because the log is cleared
// only after open(), whose own library and image calls would otherwise be counted.
class XpButtonIcons : public XpButtonTest {
protected:
    void SetUp() override {
        XpButtonTest::SetUp();
        open();
        spied_calls().clear();
    }
    // If the call fails before it assigns, made stays 0, the same value as "no icon". The
    // EXPECT_TRUE tells the two apart.
    Int32 icon_for(const Str& name, Int16 size) {
        Int32 made = 0;
        EXPECT_TRUE(run_call([&] { made = button().of_geticonhandle(name, size); }).ok());
        return made;
    }
    // A handle that the object table does not hold as an icon gives nullptr. The pointer reaches
    // into the table's own object, so read it before destroy_icon is called on that handle.
    static const win32::IconImage* icon(Int32 handle) {
        const auto* found =
            win32::objects().find<win32::IconObject>(static_cast<uint32_t>(handle.value()));
        return found != nullptr ? &found->image : nullptr;
    }
    // The caller owns the icon that of_geticonhandle returns. The tests that compare object counts
    // must free it here first, or the comparison would be one icon too high.
    static void destroy_icon(Int32 handle) {
        win32::export_table()
            .find("user32", "DestroyIcon")
            ->call(std::array{static_cast<win32::Word>(handle.value())});
    }
};

// An icon file or a bitmap file takes the size asked for, while stock pictures ignore it:
// Custom039! asked at 32 gives 16, and Custom050! asked at 16 gives 32, because its load passes
// 0,0 with the default-size flag 64. A name holding both extensions is tried as an icon only: its
// load gives nothing and no bitmap load follows.
TEST_F(XpButtonIcons, TheNameDecidesTheKindAndTheSize) {
    const std::string ico = test_image("FACE.ICO");
    const std::string bmp = test_image("face.bmp");
    const std::string both = test_image("face.ico.bmp");
    const struct {
        const char* name;
        Str picname;
        Int16 size;
        int icon_size;                  // 0: no icon
        std::vector<std::string> loads; // the loading calls, in order
    } kCases[] = {
        {".ICO in capitals", Str::from_bytes(ico), 16, 16, {"LoadImageA 1,16,16,16"}},
        {"an icon file at 32", Str::from_bytes(ico), 32, 32, {"LoadImageA 1,32,32,16"}},
        {".ico before .bmp: an icon file", Str::from_bytes(both), 16, 0, {"LoadImageA 1,16,16,16"}},
        {"a bitmap file",
         Str::from_bytes(bmp),
         24,
         24,
         {"LoadImageA 0,24,24,80", "PBImageList_Create 24,24,33,4,4"}},
        {"a stock bitmap at 32",
         Str("Custom039!"),
         32,
         16,
         {"LoadLibraryA PBVM90.DLL", "LoadBitmapA", "PBImageList_Create 16,16,33,4,4",
          "FreeLibrary"}},
        {"a stock icon",
         Str("Custom050!"),
         16,
         32,
         {"LoadLibraryA PBVM90.DLL", "LoadImageA 1,0,0,64", "FreeLibrary"}},
        {"an unknown stock name",
         Str("Custom999!"),
         16,
         0,
         {"LoadLibraryA PBVM90.DLL", "FreeLibrary"}},
        {".png", Str("face.png"), 16, 0, {}},
        {"empty", Str(""), 16, 0, {}},
        {"null", Str::null(), 16, 0, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each row, so that a bitmap, image list or other counted object left
        // behind is blamed on the row that left it.
        const win32::ObjectCounts before = win32::counts();
        spied_calls().clear();
        const Int32 made = icon_for(c.picname, c.size);

        std::vector<std::string> loads;
        for (const SpiedCall& call : spied_calls()) {
            // Arguments 2 to 5 of LoadImageA are the image type, width, height and flags. Type 1
            // is an icon and 0 a bitmap. Flag 16 loads from a file, and 80 is 16 + 64.
            const auto s = [&](std::size_t i) { return std::to_string(call.args[i]); };
            if (call.name == "LoadImageA") {
                loads.push_back("LoadImageA " + s(2) + "," + s(3) + "," + s(4) + "," + s(5));
            } else if (call.name == "PBImageList_Create") {
                loads.push_back("PBImageList_Create " + s(0) + "," + s(1) + "," + s(2) + "," +
                                s(3) + "," + s(4));
            } else if (call.name == "LoadLibraryA") {
                loads.push_back("LoadLibraryA " + call.text);
            } else if (call.name == "LoadBitmapA" || call.name == "FreeLibrary") {
                // Recorded by name alone, so the expected lists do not depend on module handles or
                // resource identifiers.
                loads.push_back(call.name);
            }
        }
        EXPECT_EQ(loads, c.loads);
        if (c.icon_size == 0) {
            // A picture that cannot be had gives 0. The value -1 is kept for an environment that
            // cannot be read.
            EXPECT_EQ(made.value(), 0);
        } else {
            ASSERT_NE(icon(made), nullptr);
            EXPECT_EQ(icon(made)->color.width(), c.icon_size);
            EXPECT_EQ(icon(made)->color.height(), c.icon_size);
            destroy_icon(made);
        }
        EXPECT_EQ(win32::counts(), before) << win32::counts().to_string();
    }
}

TEST_F(XpButtonIcons, ABitmapsTopLeftColourBecomesTransparent) {
    const Int32 made = icon_for(Str::from_bytes(test_image("face.bmp")), 16);
    ASSERT_NE(icon(made), nullptr);
    const win32::Bitmap& mask = icon(made)->mask;
    // The top, middle and bottom rows of a 16 pixel icon, so a mask that is right only near the
    // sampled corner would fail.
    for (int y : {0, 7, 15}) {
        EXPECT_NE(mask.pixel(0, y) & 0xFFFFFF, 0u) << y; // magenta: see-through
        EXPECT_EQ(mask.pixel(5, y) & 0xFFFFFF, 0u) << y; // blue: drawn
    }
}

TEST_F(XpButtonIcons, TheStockLookUpTriesBitmapsFirstAndNeedsAName) {
    const struct {
        Str name;
        int32_t identifier_sign; // 1 found, 0 not found (below 1), -1 no name
        int16_t type;
    } kCases[] = {{"Custom039!", 1, 0},
                  {"Custom050!", 1, 1},
                  {"Custom999!", 0, 1},
                  {"", -1, 7},
                  {Str::null(), -1, 7}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name.is_null() ? "(null)" : c.name.bytes());
        // 7 is neither of the types the look-up writes. If it survives, the empty or null name was
        // turned away before type was touched. Custom999! leaves 1, since the icon try comes last.
        Int16 type = 7;
        Int32 id;
        ASSERT_TRUE(run_call([&] { id = button().of_getstockicon(c.name, type); }).ok());
        if (c.identifier_sign > 0) {
            EXPECT_GT(id.value(), 0);
        } else if (c.identifier_sign == 0) {
            EXPECT_LT(id.value(), 1);
        } else {
            EXPECT_EQ(id.value(), -1);
        }
        EXPECT_EQ(type.value(), c.type);
    }
}

TEST_F(XpButtonIcons, AnUnreadableEnvironmentShowsTheTipEveryTime) {
    desktop().set_environment_fails(true);
    EXPECT_EQ(icon_for("Custom039!", 16).value(), -1);
    ASSERT_EQ(desktop().message_boxes().size(), 1u);
    EXPECT_EQ(desktop().message_boxes()[0].title, Str("TIP"));
    EXPECT_EQ(desktop().message_boxes()[0].text,
              Str("Get the value is wrrong in the PowerBuilder Environment."));
    EXPECT_EQ(desktop().message_boxes()[0].icon.value(), 1);
    EXPECT_EQ(desktop().message_boxes()[0].button.value(), 0);
    // The failure ends the call before the runtime's library is opened.
    EXPECT_TRUE(calls("LoadLibraryA").empty());

    // Through the button: -1 is kept, drawn never, and handed to DestroyIcon harmlessly.
    button().picname = "Custom039!";
    button().Resize(457, 120);
    EXPECT_EQ(button().icon_handle().value(), -1);
    button().Resize(343, 92);
    // One message from the direct call above and one from each of the two resizes.
    EXPECT_EQ(desktop().message_boxes().size(), 3u);
    EXPECT_EQ(calls("DestroyIcon").size(), 1u);
    EXPECT_TRUE(calls("DrawIconEx").empty());
    EXPECT_TRUE(calls("DrawStateA").empty());
    EXPECT_TRUE(take_failures().empty());
}

TEST_F(XpButtonIcons, AnIconGoneFromPicnameIsDestroyedOnceAtTheNextResize) {
    button().picname = "Custom050!";
    button().Resize(457, 120);
    const int64_t icons = win32::counts()[ObjectKind::Icon];
    EXPECT_GT(button().icon_handle().value(), 0);
    // Changing picname alone does not touch the icon in use; the next Resize compares nothing but
    // simply reloads from the new name.
    button().picname = "";
    spied_calls().clear();
    button().Resize(343, 92);
    EXPECT_EQ(button().icon_handle().value(), 0);
    EXPECT_EQ(win32::counts()[ObjectKind::Icon], icons - 1);
    // The stored handle is already 0 here, so this second resize must not destroy the old icon
    // again.
    button().Resize(457, 120);
    EXPECT_EQ(calls("DestroyIcon").size(), 1u);
    EXPECT_TRUE(calls("DrawIconEx").empty());
}

} // namespace
} // namespace tool::testing
