// TreeView: a control that shows items in a tree, and TreeViewItem, what an item holds.
//
// Items are added as copies (InsertItemLast) and named by handles from 1 that stay valid until
// the item is deleted; 0 stands for the tree's root, whose children are the top-level items. An
// item whose Children flag is true can be expanded; the first time it is expanded the control
// raises `itempopulate(handle)` before it shows the children, so that a descendant can load them
// on demand. Later expansions show what is there. When the event fails the item stays collapsed
// and the next expansion raises it again. Siblings show in the order of `sorttype`: 0 as
// added, 1 ascending and 2 descending by label (byte order, a null label first; equal labels as
// added); the order is a display order only, the children keep the order they were added in.
//
// Input (each row of the shown items is kItemPixels high, the first at the control's top):
//   left press      selects the item under the pointer
//   double-click    expands the item under the pointer, or collapses it when it is expanded
//   '+' or Right    expands the selected item;  '-' or Left collapses it
//
//   InsertItemLast(parent, item)  the new item's handle, -1 for a parent that is no item
//   DeleteItem(handle)            removes the item and everything below it; 0 removes all: 1 / -1
//   GetItem(handle, item)         fills `item` with the item's fields: 1, or -1 (item unchanged)
//   ExpandItem / CollapseItem / SelectItem (handle)                 1, or -1 for no such item
//                                 (ExpandItem also when itempopulate fails)
#pragma once

#include "platform/ui/control.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rt {

struct TreeViewItem {
    Str Label;
    Any Data;
    Int16 PictureIndex = 0;
    Int16 SelectedPictureIndex = 0;
    Bool Children = false;
    // What the tree knows of the item; GetItem fills them, InsertItemLast ignores them.
    Int32 ItemHandle = 0;
    Bool Expanded = false;
    Bool ExpandedOnce = false;
    Bool Selected = false;
};

enum TreeSortType : int16_t { kUnsorted = 0, kAscending = 1, kDescending = 2 };

class TreeView : public Control {
    TOOL_CLASS(TreeView)

    static constexpr int kItemPixels = 16;

    Bool linesatroot = false;
    Int16 sorttype = kUnsorted;
    UnboundedArray<Str> picturename; // the item pictures, by PictureIndex from 1
    Int32 picturemaskcolor = 0;
    Int32 statepicturemaskcolor = 0;

    virtual EventResult itempopulate(Int32 handle) {
        (void)handle;
        return {};
    }

    Int32 InsertItemLast(Int32 parent, const TreeViewItem& item);
    Int16 DeleteItem(Int32 handle);
    Int16 GetItem(Int32 handle, TreeViewItem& item) const;
    Int16 ExpandItem(Int32 handle);
    Int16 CollapseItem(Int32 handle);
    Int16 SelectItem(Int32 handle);

    // For the host and tests: the children of an item (0: the top level) in display order, the
    // items shown from the top (the top level and the children of expanded items, depth first),
    // and the selected item (0 for none).
    std::vector<int32_t> child_items(int32_t parent) const;
    std::vector<int32_t> shown_items() const;
    int32_t selected_item() const { return selected_; }

    bool can_focus() const override { return true; }
    bool on_message(const WindowMessage& message, Int32& result) override;

private:
    struct Node {
        TreeViewItem item;
        int32_t parent = 0;
        std::vector<int32_t> children; // in the order added
        bool expanded = false;
        bool populated = false; // itempopulate has been raised for it
    };

    const Node* node(const Int32& handle) const;
    Node* node(const Int32& handle);
    // The item at a point of the control, in pixels from its top; 0 for none.
    int32_t item_at(int pixel_y) const;

    std::unordered_map<int32_t, Node> nodes_;
    std::vector<int32_t> roots_;
    int32_t next_handle_ = 1;
    int32_t selected_ = 0;
};

} // namespace rt
