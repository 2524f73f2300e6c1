/*
 * Keeps a tree's items in one map from handle to node, with parents and children linked by handle,
 * and turns mouse and key messages into selecting, expanding and collapsing. What is displayed is
 * worked out on demand: child_items sorts a copy of the siblings, shown_items walks the expanded
 * items, and item_at picks a row from that walk. Expansion and selection are held outside the
 * stored item, and GetItem merges them into the caller's copy. A first expansion runs a script
 * that may change the tree, so node pointers must be looked up again after it.
 */
#include "platform/ui/tree_view.h"

#include <algorithm>

namespace rt {

const TreeView::Node* TreeView::node(const Int32& handle) const {
    if (handle.is_null()) {
        return nullptr;
    }
    const auto found = nodes_.find(handle.value());
    return found == nodes_.end() ? nullptr : &found->second;
}

TreeView::Node* TreeView::node(const Int32& handle) {
    return const_cast<Node*>(static_cast<const TreeView*>(this)->node(handle));
}

Int32 TreeView::InsertItemLast(Int32 parent, const TreeViewItem& item) {
    if (parent.is_null() || (parent != 0 && node(parent) == nullptr)) {
        return -1;
    }
    // Handles only count up, even after DeleteItem(0), so a handle kept from a deleted item cannot
    // come to name a new one.
    const int32_t handle = next_handle_++;
    Node made;
    made.item = item;
    // The caller's item may come from GetItem and carry another item's handle and state, so these
    // fields are reset.
    made.item.ItemHandle = handle;
    made.item.Expanded = false;
    made.item.ExpandedOnce = false;
    made.item.Selected = false;
    made.parent = parent.value();
    nodes_.emplace(handle, std::move(made));
    (parent == 0 ? roots_ : node(parent)->children).push_back(handle);
    invalidate();
    return handle;
}

Int16 TreeView::DeleteItem(Int32 handle) {
    if (handle == 0) {
        nodes_.clear();
        roots_.clear();
        selected_ = 0;
        invalidate();
        return 1;
    }
    const Node* doomed = node(handle);
    if (doomed == nullptr) {
        return -1;
    }
    // The handle must leave its sibling list too: child_items looks labels up with nodes_.at,
    // which throws for a handle without a node.
    std::vector<int32_t>& siblings =
        doomed->parent == 0 ? roots_ : nodes_.at(doomed->parent).children;
    std::erase(siblings, handle.value());
    // Without recursion: a tree grown by expansions may be deep.
    std::vector<int32_t> pending{handle.value()};
    while (!pending.empty()) {
        const int32_t at = pending.back();
        pending.pop_back();
        const auto found = nodes_.find(at);
        // The children are queued before the erase below destroys the list that holds them.
        pending.insert(pending.end(), found->second.children.begin(), found->second.children.end());
        if (selected_ == at) {
            selected_ = 0;
        }
        nodes_.erase(found);
    }
    invalidate();
    return 1;
}

Int16 TreeView::GetItem(Int32 handle, TreeViewItem& item) const {
    const Node* found = node(handle);
    if (found == nullptr) {
        return -1;
    }
    item = found->item;
    // The live state is in the node and in selected_; the stored item's own flags stay false from
    // insertion.
    item.Expanded = found->expanded;
    item.ExpandedOnce = found->populated;
    item.Selected = selected_ == found->item.ItemHandle;
    return 1;
}

Int16 TreeView::ExpandItem(Int32 handle) {
    Node* found = node(handle);
    if (found == nullptr) {
        return -1;
    }
    // The Children flag decides, not the child list: an item without the flag gives 1 but stays
    // collapsed and raises no event.
    if (!found->item.Children || found->expanded) {
        return 1;
    }
    if (!found->populated) {
        // A failed event leaves the item as it was, so that the next expansion asks again; inside
        // a script the failure goes on to the caller.
        const Any args[] = {Any(handle)};
        Any ignored;
        if (!trigger_event(*this, "itempopulate", args, ignored)) {
            return -1;
        }
        found = node(handle); // the event may have deleted it
        if (found == nullptr) {
            return -1;
        }
        found->populated = true;
    }
    found->expanded = true;
    invalidate();
    return 1;
}

Int16 TreeView::CollapseItem(Int32 handle) {
    Node* found = node(handle);
    if (found == nullptr) {
        return -1;
    }
    // populated stays set, so expanding again does not raise itempopulate. Expanded items below
    // keep their state and reappear with it, and a selection below stays although its row is
    // hidden.
    found->expanded = false;
    invalidate();
    return 1;
}

Int16 TreeView::SelectItem(Int32 handle) {
    // Handle 0 is refused as well, since handles start at 1; a selection is cleared only by
    // deleting its item.
    if (node(handle) == nullptr) {
        return -1;
    }
    selected_ = handle.value();
    invalidate();
    return 1;
}

std::vector<int32_t> TreeView::child_items(int32_t parent) const {
    const Node* holder = parent == 0 ? nullptr : node(parent);
    if (parent != 0 && holder == nullptr) {
        return {};
    }
    std::vector<int32_t> order = holder == nullptr ? roots_ : holder->children;
    const bool ascending = static_cast<bool>(sorttype == Int16(kAscending));
    if (ascending || static_cast<bool>(sorttype == Int16(kDescending))) {
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            const Str& la = nodes_.at(a).item.Label;
            const Str& lb = nodes_.at(b).item.Label;
            // Descending swaps the operands instead of negating the result, so equal labels
            // compare false both ways and stable_sort keeps them as added. Null labels therefore
            // come first ascending and last descending.
            const Str& first = ascending ? la : lb;
            const Str& second = ascending ? lb : la;
            if (first.is_null() || second.is_null()) {
                return first.is_null() && !second.is_null();
            }
            return first.bytes() < second.bytes();
        });
    }
    return order;
}

std::vector<int32_t> TreeView::shown_items() const {
    std::vector<int32_t> shown;
    std::vector<int32_t> pending = child_items(0);
    // Items are taken from the back, so each group goes in reversed. With top items 1 and 2, and 3
    // and 4 under an expanded 1, pending goes from 2, 1 to 2, 4, 3, and the result is 1, 3, 4, 2.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const int32_t at = pending.back();
        pending.pop_back();
        shown.push_back(at);
        if (nodes_.at(at).expanded) {
            std::vector<int32_t> children = child_items(at);
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
    return shown;
}

int32_t TreeView::item_at(int pixel_y) const {
    // Division truncates toward zero, so without this check -5 / 16 would give row 0 and hit the
    // first item.
    if (pixel_y < 0) {
        return 0;
    }
    const std::vector<int32_t> shown = shown_items();
    // Pixel 35 gives 35 / 16 = 2, the third shown row; a row past the last one gives 0.
    const auto row = static_cast<size_t>(pixel_y / kItemPixels);
    return row < shown.size() ? shown[row] : 0;
}

bool TreeView::on_message(const WindowMessage& message, Int32& result) {
    switch (message.number) {
    case WM_LBUTTONDOWN:
        if (const int32_t at = item_at(point_y(message.lparam)); at != 0) {
            SelectItem(at);
        }
        return false;
    case WM_LBUTTONDBLCLK:
        if (const int32_t at = item_at(point_y(message.lparam)); at != 0) {
            SelectItem(at);
            if (nodes_.at(at).expanded) {
                CollapseItem(at);
            } else {
                ExpandItem(at);
            }
        }
        break; // then the doubleclicked event
    case WM_KEYDOWN:
        // Keys act on the selected item, so they do nothing while selected_ is 0.
        if (selected_ != 0) {
            if (message.wparam == VK_ADD || message.wparam == VK_RIGHT) {
                ExpandItem(selected_);
            } else if (message.wparam == VK_SUBTRACT || message.wparam == VK_LEFT) {
                CollapseItem(selected_);
            }
        }
        return false;
    default:
        break;
    }
    return Control::on_message(message, result);
}

// ExpandItem raises the event by this name, so the two strings must agree.
TOOL_DEFINE_NAMED_CLASS(TreeView, "treeview", Control,
                        event("itempopulate", &TreeView::itempopulate))

} // namespace rt
