// The data-loaded tree view: ue_gettree shows the top level of the host's store, expanding an
// item (by a double-click or the '+' key on the desktop) loads its children once, and the host's
// store stays as it was.
#include "controls/uo_treeview.h"
#include "platform/builtins/builtins.h"
#include "tests/controls/controls_fixture.h"

#include <dlfcn.h>
#include <functional>

namespace tool::testing {
namespace {

struct w_tree : Window {
    TOOL_CLASS(w_tree)
    Ref<uo_treeview> tv_1;
    w_tree() {
        width = 2000;
        height = 3000;
    }

protected:
    void on_create() override {
        create_control(tv_1, "tv_1");
        tv_1->height = 2800; // room for 43 rows of items
    }
};

TOOL_DEFINE_CLASS(w_tree, Window)

class UoTreeview : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_EQ(Open(w).value(), 1);
        tv = w->tv_1.get();
    }

    Ref<DataStore> store(const std::vector<Category>& rows) {
        Ref<DataStore> made = create<DataStore>();
        made->DataObject = "dw_isd_comdep";
        fill(*made.get(), rows);
        return made;
    }
    // ue_gettree as the host triggers it, with the column names of dw_isd_comdep.
    Int32 gettree(const Ref<DataStore>& ids) {
        return tv->TriggerEvent("ue_gettree", ids, Str("lvid"), Str("lvname"), Str("lvprt"));
    }
    // What expanding needs: the full store and the column names.
    void set_child(const Ref<DataStore>& ids) {
        tv->ids_child = ids;
        tv->lvid = "lvid";
        tv->lvname = "lvname";
        tv->lvprt = "lvprt";
    }

    // The shown items from the top: a dot per level, the label, then "+" for an item that can
    // be expanded and "-" for an expanded one; joined by " ".
    std::string shown() const {
        std::string out;
        std::function<void(int32_t, const std::string&)> walk = [&](int32_t parent,
                                                                    const std::string& indent) {
            for (const int32_t handle : tv->child_items(parent)) {
                TreeViewItem item;
                tv->GetItem(handle, item);
                out += (out.empty() ? "" : " ") + indent + text(item.Label) +
                       (item.Expanded   ? "-"
                        : item.Children ? "+"
                                        : "");
                if (item.Expanded) {
                    walk(handle, indent + ".");
                }
            }
        };
        walk(0, "");
        return out;
    }
    // The row of the first shown item with that label.
    int row_of(const char* label) const {
        const std::vector<int32_t> items = tv->shown_items();
        for (size_t row = 0; row < items.size(); ++row) {
            TreeViewItem item;
            tv->GetItem(items[row], item);
            if (text(item.Label) == label) {
                return static_cast<int>(row);
            }
        }
        ADD_FAILURE() << "no item " << label << " is shown";
        return 0;
    }
    void double_click(const char* label) { double_click_row(row_of(label)); }
    void double_click_row(int row) {
        desktop().move_pointer_to(*tv, 10, row * TreeView::kItemPixels + 8);
        desktop().double_click();
    }
    // Selects the item of the row with a press, then presses '+'.
    void plus_key_row(int row) {
        desktop().move_pointer_to(*tv, 10, row * TreeView::kItemPixels + 8);
        desktop().click();
        desktop().key_stroke(VK_ADD);
    }

    Ref<w_tree> w;
    uo_treeview* tv = nullptr;
};

TEST_F(UoTreeview, StartsEmptyWithItsProperties) {
    EXPECT_TRUE(tv->shown_items().empty());
    EXPECT_EQ(tv->width.value(), 494);
    EXPECT_EQ(tv->taborder.value(), 10);
    EXPECT_EQ(text(tv->facename), "Arial");
    EXPECT_EQ(tv->textsize.value(), -12);
    EXPECT_EQ(tv->textcolor.value(), 33554432);
    EXPECT_EQ(tv->borderstyle.value(), 5);
    EXPECT_TRUE(static_cast<bool>(tv->linesatroot));
    EXPECT_EQ(tv->sorttype.value(), kAscending);
    EXPECT_EQ(text(tv->picturename[1]) + " " + text(tv->picturename[2]), "Custom039! Custom050!");
    EXPECT_EQ(tv->picturemaskcolor.value(), 553648127);
    EXPECT_TRUE(tv->ids_child.is_null());
    EXPECT_EQ(text(tv->lvid) + text(tv->lvname) + text(tv->lvprt) + text(tv->ppp), "");
}

TEST_F(UoTreeview, LoadsTheTopLevelAndEachLevelOnItsFirstExpansion) {
    const Ref<DataStore> ids =
        store({{"01", "Cash", "A"}, {"0101", "Till", "01"}, {"02", "Bank", "A"}});
    set_child(ids);
    const std::size_t objects = live_object_count();
    gettree(ids);
    EXPECT_EQ(shown(), "Bank Cash+");        // ascending by label
    EXPECT_EQ(live_object_count(), objects); // the working copy is gone

    TreeViewItem item;
    ASSERT_EQ(tv->GetItem(tv->child_items(0)[1], item).value(), 1);
    EXPECT_EQ(text(item.Label) + " " + String(item.Data).bytes(), "Cash 01");
    EXPECT_EQ(item.PictureIndex.value(), 1);
    EXPECT_EQ(item.SelectedPictureIndex.value(), 2);

    double_click("Bank"); // no children: nothing to expand
    double_click("Cash");
    EXPECT_EQ(shown(), "Bank Cash- .Till");
    EXPECT_EQ(live_object_count(), objects);
    ASSERT_EQ(tv->GetItem(tv->child_items(tv->child_items(0)[1])[0], item).value(), 1);
    EXPECT_EQ(String(item.Data).bytes(), "0101");

    double_click("Cash"); // collapses; the next expansion shows what is there
    ids->SetItem(ids->InsertRow(0), "lvprt", "01");
    plus_key_row(row_of("Cash"));
    EXPECT_EQ(shown(), "Bank Cash- .Till");
    EXPECT_TRUE(take_failures().empty());
    EXPECT_TRUE(desktop().message_boxes().empty());
}

TEST_F(UoTreeview, StoresWithoutRowsOrWithoutTopLevel) {
    gettree(store({{"01", "Cash", "A"}}));
    ASSERT_EQ(shown(), "Cash");

    gettree(store({})); // an empty store: the tree stays, no message
    EXPECT_EQ(shown(), "Cash");
    EXPECT_TRUE(desktop().message_boxes().empty());

    const std::size_t objects = live_object_count();
    gettree(store({{"01", "Cash", "B"}, {"02", "Bank", "01"}}));
    EXPECT_EQ(shown(), "");
    ASSERT_EQ(desktop().message_boxes().size(), 1u);
    EXPECT_EQ(desktop().message_boxes()[0].title, Str("错误"));
    EXPECT_EQ(desktop().message_boxes()[0].text,
              Str("该分类错误，请确定分类是否有上级编号，如果一级请用A!"));
    EXPECT_EQ(live_object_count(), objects + 1); // only the store passed in
}

TEST_F(UoTreeview, AnItemThatIsItsOwnParentExpandsOneLevelAtATime) {
    const Ref<DataStore> ids = store({{"A", "Root", "A"}, {"01", "Cash", "A"}});
    set_child(ids);
    gettree(ids);
    EXPECT_EQ(shown(), "Cash Root+");
    double_click("Root");
    EXPECT_EQ(shown(), "Cash Root- .Cash .Root+");
    plus_key_row(3); // the second Root, one level down
    EXPECT_EQ(shown(), "Cash Root- .Cash .Root- ..Cash ..Root+");
    double_click_row(5);
    EXPECT_EQ(shown(), "Cash Root- .Cash .Root- ..Cash ..Root- ...Cash ...Root+");
}

TEST_F(UoTreeview, IdsWithQuotesAndTildesAreComparedWhole) {
    // Each id has one child, whose own flag must be false; the last id would match every row if
    // it were written into the condition as it stands.
    // "\x81~" is a GBK pair whose trail byte is a tilde; "\x81'" a lead byte standing alone.
    const char* const kIds[] = {"it's",  "say \"hi\"",         "a~b", "~'", "x' or lvprt <> 'x",
                                "\x81~", "\x81' or lvprt <> '"};
    for (const char* id : kIds) {
        SCOPED_TRACE(id);
        const Ref<DataStore> ids = store({{id, "Top", "A"}, {"c", "Child", id}});
        set_child(ids);
        gettree(ids);
        ASSERT_EQ(shown(), "Top+");
        tv->ExpandItem(tv->child_items(0)[0]);
        EXPECT_EQ(shown(), "Top- .Child");
        EXPECT_EQ(text(id_condition("lvprt", Str::from_bytes(id))).find(" = '"), 5u);
    }
    EXPECT_EQ(text(id_condition("lvprt", "it's ~\"x\"")), "lvprt = 'it~'s ~~~\"x~\"'");
    EXPECT_TRUE(id_condition("lvprt", Str::null()).is_null());
}

TEST_F(UoTreeview, ASecondStoreReplacesTheTree) {
    const Ref<DataStore> first = store({{"01", "Cash", "A"}, {"0101", "Till", "01"}});
    set_child(first);
    gettree(first);
    double_click("Cash");
    gettree(store({{"07", "Loans", "A"}, {"08", "Equity", "A"}}));
    EXPECT_EQ(shown(), "Equity Loans");
}

TEST_F(UoTreeview, TheHostsStoreKeepsItsRowsAndHasNoFilter) {
    const Ref<DataStore> ids =
        store({{"02", "Bank", "A"}, {"0101", "Till", "01"}, {"01", "Cash", "A"}, {"03", "X", "B"}});
    set_child(ids);
    gettree(ids);
    double_click("Cash");
    EXPECT_EQ(column(*ids.get(), "lvid"), "02,0101,01,03");
    EXPECT_EQ(column(*ids.get(), "lvprt"), "A,01,A,B");
    EXPECT_EQ(ids->FilteredCount().value(), 0);
}

TEST_F(UoTreeview, GettreeSetsNothingAndExpandingWithoutAStoreFails) {
    const Ref<DataStore> ids = store({{"01", "Cash", "A"}, {"0101", "Till", "01"}});
    gettree(ids);
    EXPECT_EQ(shown(), "Cash+");
    EXPECT_TRUE(tv->ids_child.is_null());
    EXPECT_EQ(text(tv->lvid) + text(tv->lvname) + text(tv->lvprt), "");

    double_click("Cash");
    const std::vector<Failure> failures = take_failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, RuntimeErrorCode::NullObject);
    EXPECT_EQ(shown(), "Cash+"); // still collapsed; once the host sets the store it loads
    set_child(ids);
    double_click("Cash");
    EXPECT_EQ(shown(), "Cash- .Till");
}

TEST_F(UoTreeview, ALevelShowsAtMostItsFirst32766Rows) {
    // 32768 rows would wrap a 16-bit count to -32768; the level shows what its counter reaches.
    const Ref<DataStore> ids = store({});
    for (int n = 1; n <= 32768; ++n) {
        const Int32 row = ids->InsertRow(0);
        ids->SetItem(row, "lvid", Str::from_bytes(std::to_string(n)));
        ids->SetItem(row, "lvprt", "A");
    }
    gettree(ids);
    EXPECT_EQ(tv->child_items(0).size(), 32766u);
    EXPECT_TRUE(desktop().message_boxes().empty());
}

TEST_F(UoTreeview, TheClassIsFoundThroughItsEntry) {
    void* library = dlopen(TOOL_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const ClassInfo* cls = find_class_entry(library, "uo_treeview");
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->has_event("ue_gettree"));
    EXPECT_TRUE(cls->has_event("itempopulate"));
    dlclose(library);
}

} // namespace
} // namespace tool::testing
