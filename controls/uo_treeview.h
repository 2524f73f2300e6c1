// uo_treeview: a tree view that shows a category hierarchy held in a data store, one level at a
// time.
//
// The host triggers ue_gettree with a filled store and the names of its id, label and parent-id
// columns: the tree then shows the top level, the rows whose parent id is "A". Expanding an item
// for the first time (itempopulate) adds its children, the rows whose parent id equals the item's
// id, read from ids_child with the columns lvid, lvname and lvprt the host has set; ue_gettree
// sets none of them, and expanding while ids_child is not set fails with error 2. Each item is
// added with its row's label, its id as Data, pictures 1 and 2, and whether the full store has a
// row whose parent id is its id, so only items with children can be expanded.
//
// The stores the host passes are never filtered or changed: each level is read from a working
// copy made, filtered, read and destroyed within the event. Ids are compared as whole strings
// whatever quotes or tildes they hold. A store without rows leaves the tree as it is; a store
// without a top-level row empties the tree and shows a message box.
//
// The level counters are 16-bit: a level shows at most its first kMaxLevelRows rows.
#pragma once

#include "platform/dw/datastore.h"
#include "platform/ui/tree_view.h"

namespace tool {

using namespace rt;

inline constexpr int32_t kMaxLevelRows = 32766;

class uo_treeview : public TreeView {
    TOOL_CLASS(uo_treeview)

    uo_treeview();

    // --- Instance variables ---
    Ref<DataStore> ids_child;
    Str lvid;
    Str lvname;
    Str lvprt;
    Str ppp;

    // --- Events ---
    EventResult ue_gettree(Ref<DataStore> ids_tree, Str lvid, Str lvname, Str lvprt);
    EventResult itempopulate(Int32 handle) override;
};

// The condition that the parent-id column equals the id, the id written as a string literal of
// the expression language with its quotes and tildes (and any GBK lead byte that stands alone)
// escaped by the tilde, so that it compares the whole id whatever bytes it holds; null for a
// null id.
Str id_condition(const Str& parent_column, const Str& id);

} // namespace tool
