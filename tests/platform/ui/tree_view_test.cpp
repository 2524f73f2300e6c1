// The tree view control: items by handle, deletion of whole branches, the display order of
// siblings, itempopulate on the first expansion only, and expansion by the mouse and the keys.
#include "platform/builtins/builtins.h"
#include "platform/ui/tree_view.h"
#include "tests/platform/ui/ui_fixture.h"

namespace rt::testing_ui {
namespace {

struct tv_t : TreeView {
    TOOL_CLASS(tv_t)
    tv_t() {
        height = 400;
        width = 400;
    }
    // The entry is written before the possible failure, so failed attempts count in the journal as
    // well.
    EventResult itempopulate(Int32 handle) override {
        note("itempopulate " + std::to_string(handle.value()));
        if (handle == fail_on) {
            raise(RuntimeErrorCode::DivideByZero);
        }
        return {};
    }
    // 0 stands for no failure: it is the root that top-level items are inserted under and is never
    // an item's own handle.
    Int32 fail_on = 0;
};

struct w_tv : Window {
    TOOL_CLASS(w_tv)
    Ref<tv_t> tv_1;
    w_tv() {
        width = 1000;
        height = 1000;
    }

protected:
    void on_create() override { create_control(tv_1, "tv_1"); }
};

TOOL_DEFINE_CLASS(tv_t, TreeView)
TOOL_DEFINE_CLASS(w_tv, Window)

TreeViewItem item_of(const char* label, bool children) {
    TreeViewItem item;
    item.Label = Str::from_bytes(label);
    // This flag alone decides whether an item can be expanded. It need not match the real
    // children: "bad" below never gets one and still expands.
    item.Children = children;
    return item;
}

class TreeViewControl : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_EQ(Open(w).value(), 1);
        // A bare pointer for short test lines; `w` keeps the window and so the control alive, and
        // must stay open while `tv` is used.
        tv = w->tv_1.get();
    }
    // Joins the labels of one parent's direct children in display order, with 0 for the top level.
    // A null label shows as "(null)", which tells it apart from an empty one.
    std::string labels(int32_t parent) const {
        std::string out;
        for (const int32_t handle : tv->child_items(parent)) {
            TreeViewItem item;
            tv->GetItem(handle, item);
            out +=
                (out.empty() ? "" : ",") + (item.Label.is_null() ? "(null)" : item.Label.bytes());
        }
        return out;
    }
    Ref<w_tv> w;
    tv_t* tv = nullptr;
};

TEST_F(TreeViewControl, ItemsAreCopiesNamedByHandles) {
    TreeViewItem item = item_of("Cash", true);
    item.Data = Str("01");
    const int32_t cash = tv->InsertItemLast(0, item).value();
    // Changing the caller's item after the insertion must not reach the tree, so the read below
    // still gives "Cash".
    item.Label = "changed";
    TreeViewItem read;
    ASSERT_EQ(tv->GetItem(cash, read).value(), 1);
    EXPECT_EQ(read.Label, Str("Cash"));
    EXPECT_EQ(String(read.Data), Str("01"));
    EXPECT_EQ(read.ItemHandle.value(), cash);

    const struct {
        Int32 handle;
        // A handle that was never given out, a negative one, the root and null all give the plain
        // error code -1; null does not pass through as null here.
        int16_t get, expand;
    } kBad[] = {{99, -1, -1}, {-1, -1, -1}, {0, -1, -1}, {Int32::null(), -1, -1}};
    for (const auto& c : kBad) {
        TreeViewItem untouched = item_of("same", false);
        EXPECT_EQ(tv->GetItem(c.handle, untouched).value(), c.get);
        // A failed read must leave the caller's item as it was.
        EXPECT_EQ(untouched.Label, Str("same"));
        EXPECT_EQ(tv->ExpandItem(c.handle).value(), c.expand);
    }
    EXPECT_EQ(tv->InsertItemLast(99, item).value(), -1);
}

TEST_F(TreeViewControl, DeletingRemovesTheWholeBranch) {
    const int32_t a = tv->InsertItemLast(0, item_of("a", true)).value();
    const int32_t b = tv->InsertItemLast(a, item_of("b", true)).value();
    const int32_t c = tv->InsertItemLast(b, item_of("c", false)).value();
    const int32_t d = tv->InsertItemLast(0, item_of("d", false)).value();
    // The selection sits two levels below the top, inside the branch about to go, so deleting b
    // must also reset it to 0.
    tv->SelectItem(c);
    EXPECT_EQ(tv->DeleteItem(b).value(), 1);
    TreeViewItem read;
    EXPECT_EQ(tv->GetItem(c, read).value(), -1);
    EXPECT_EQ(tv->selected_item(), 0);
    EXPECT_EQ(labels(a), "");
    // Handle 0 names no item that can be read, but deleting it empties the whole tree.
    EXPECT_EQ(tv->DeleteItem(0).value(), 1);
    EXPECT_EQ(tv->GetItem(d, read).value(), -1);
    EXPECT_TRUE(tv->shown_items().empty());
}

TEST_F(TreeViewControl, SiblingsShowInTheOrderOfSorttype) {
    // The labels hold an upper-case letter and a duplicate. Sorting goes by character code, so "B"
    // (0x42) comes before "a" (0x61), and a null label counts as lower than any text.
    for (const char* label : {"b", "a", "B", "a"}) {
        tv->InsertItemLast(0, item_of(label, false));
    }
    TreeViewItem unlabelled;
    unlabelled.Label = Str::null();
    tv->InsertItemLast(0, unlabelled);
    const struct {
        int16_t sorttype;
        const char* shown;
    } kCases[] = {{kUnsorted, "b,a,B,a,(null)"},
                  {kAscending, "(null),B,a,a,b"},
                  {kDescending, "b,a,a,B,(null)"}};
    for (const auto& c : kCases) {
        // The order is worked out from the property when the children are listed, so changing it
        // needs no new insertion, and kUnsorted gives the insertion order.
        tv->sorttype = c.sorttype;
        EXPECT_EQ(labels(0), c.shown) << c.sorttype;
    }
}

TEST_F(TreeViewControl, ItempopulateComesOnTheFirstExpansionOnly) {
    const int32_t a = tv->InsertItemLast(0, item_of("a", true)).value();
    const int32_t leaf = tv->InsertItemLast(0, item_of("leaf", false)).value();
    const int32_t bad = tv->InsertItemLast(0, item_of("bad", true)).value();
    tv->fail_on = bad;
    tv->ExpandItem(leaf); // cannot be expanded
    tv->ExpandItem(a);
    tv->CollapseItem(a);
    tv->ExpandItem(a);
    // Neither the leaf nor the second expansion of a adds an entry: one event for three calls of
    // ExpandItem.
    EXPECT_EQ(journal(), (std::vector<std::string>{"itempopulate " + std::to_string(a)}));
    TreeViewItem read;
    tv->GetItem(leaf, read);
    EXPECT_FALSE(static_cast<bool>(read.Expanded));
    // A failing event is reported, leaves the item collapsed and is raised again next time.
    EXPECT_EQ(tv->ExpandItem(bad).value(), -1);
    EXPECT_EQ(take_failures().size(), 1u);
    tv->GetItem(bad, read);
    EXPECT_FALSE(static_cast<bool>(read.Expanded));
    tv->fail_on = 0;
    EXPECT_EQ(tv->ExpandItem(bad).value(), 1);
    // One entry for a and two for bad. The failed attempt did not use up the first expansion, so
    // the event came again.
    EXPECT_EQ(journal().size(), 3u);
    tv->GetItem(bad, read);
    EXPECT_TRUE(static_cast<bool>(read.Expanded));
}

TEST_F(TreeViewControl, TheMouseAndTheKeysExpandAndCollapse) {
    const int32_t a = tv->InsertItemLast(0, item_of("a", true)).value();
    tv->InsertItemLast(a, item_of("a1", false));
    const int32_t b = tv->InsertItemLast(0, item_of("b", true)).value();
    const auto at_row = [&](int row) {
        // Aims 4 pixels below the top edge of a row, counted from 0 over the items shown at that
        // moment. The same row can therefore be another item after an expansion.
        desktop().move_pointer_to(*tv, 20, row * TreeView::kItemPixels + 4);
    };
    at_row(1);
    desktop().click();
    EXPECT_EQ(tv->selected_item(), b);
    at_row(0);
    desktop().double_click();
    EXPECT_EQ(tv->shown_items().size(), 3u); // a, a1, b
    EXPECT_EQ(tv->selected_item(), a);
    // The keys act on the selected item, which the double click made a. Minus and left collapse
    // it, right and plus expand it.
    desktop().key_stroke(VK_SUBTRACT);
    EXPECT_EQ(tv->shown_items().size(), 2u);
    desktop().key_stroke(VK_RIGHT);
    EXPECT_EQ(tv->shown_items().size(), 3u);
    // a is collapsed again so that row 1 is b and not a1.
    desktop().key_stroke(VK_LEFT);
    at_row(1);
    desktop().click();
    desktop().key_stroke(VK_ADD);
    // a was expanded twice, by the mouse and by a key, but populated once.
    EXPECT_EQ(journal(), (std::vector<std::string>{"itempopulate " + std::to_string(a),
                                                   "itempopulate " + std::to_string(b)}));
    at_row(5); // below the last item
    desktop().double_click();
    // Empty space below the items neither changes the selection nor expands anything.
    EXPECT_EQ(tv->selected_item(), b);
}

} // namespace
} // namespace rt::testing_ui
