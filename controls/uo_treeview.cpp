#include "controls/uo_treeview.h"

#include "controls/dw_isd_comdep.h"
#include "platform/builtins/builtins.h"
#include "platform/dw/expression_literal.h"
#include "platform/ui/system_functions.h"

#include <algorithm>

namespace tool {

namespace {

// A working copy goes with the event that made it, also when a runtime error ends the event.
class WorkingCopy {
public:
    explicit WorkingCopy(Ref<DataStore>& store) : store_(store) {}
    ~WorkingCopy() { destroy(store_); }
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

private:
    Ref<DataStore>& store_;
};

// The 16-bit counters of a level stop short of their limit, so they can neither wrap nor count
// past the last row they can reach.
Int16 level_rows(const Int32& row_count) {
    if (row_count.is_null()) {
        return Int16::null();
    }
    return Int16(std::min(row_count.value(), kMaxLevelRows));
}

// A new store with the DataObject and all the rows of `store`.
Ref<DataStore> working_copy_of(DataStore& store) {
    Ref<DataStore> copy = create<DataStore>();
    copy->DataObject = store.DataObject;
    store.RowsCopy(1, store.RowCount(), DwBuffer::Primary, *copy, 1, DwBuffer::Primary);
    return copy;
}

// The item of a row of a level: its label, its id as Data, pictures 1 and 2, and whether the full
// store has a row whose parent id is its id (also when the search gives null; a failed search
// counts as none).
TreeViewItem category_item(const DataStore& level, const Int16& row, const DataStore& full,
                           const Str& id_column, const Str& label_column,
                           const Str& parent_column) {
    TreeViewItem item;
    const Str ls_label = level.GetItemString(row, label_column);
    const Str ls_id = level.GetItemString(row, id_column);
    item.Label = ls_label;
    item.Data = ls_id;
    item.PictureIndex = 1;
    item.SelectedPictureIndex = 2;
    const Int32 chk_child = full.Find(id_condition(parent_column, ls_id), 1, full.RowCount());
    if (chk_child <= 0) {
        item.Children = false;
    } else {
        item.Children = true;
    }
    return item;
}

} // namespace

Str id_condition(const Str& parent_column, const Str& id) {
    const Str literal = quoted_literal(id);
    if (literal.is_null()) {
        return Str::null();
    }
    return parent_column + " = " + literal;
}

uo_treeview::uo_treeview() {
    // dw_isd_comdep describes the stores this control reads; the host finds it registered.
    register_dw_isd_comdep();
    width = 494;
    height = 360;
    taborder = 10;
    facename = "Arial";
    textsize = -12;
    weight = 400;
    fontcharset = 0;
    fontpitch = 2;
    fontfamily = 2;
    textcolor = 33554432;
    borderstyle = 5;
    linesatroot = true;
    sorttype = kAscending;
    picturename[1] = "Custom039!";
    picturename[2] = "Custom050!";
    picturemaskcolor = 553648127;
    statepicturemaskcolor = 553648127;
}

EventResult uo_treeview::ue_gettree(Ref<DataStore> ids_tree, Str lvid, Str lvname, Str lvprt) {
    Ref<DataStore> ids_tree_temp;
    TreeViewItem root_ltvi_data;
    Int16 li_rootcnt;

    if (ids_tree->RowCount() < 1) {
        return {};
    }
    DeleteItem(0);

    ids_tree_temp = working_copy_of(*ids_tree);
    const WorkingCopy working_copy(ids_tree_temp);
    ids_tree_temp->SetFilter(lvprt + "='A'");
    ids_tree_temp->Filter();
    li_rootcnt = level_rows(ids_tree_temp->RowCount());

    if (li_rootcnt < 1) {
        MessageBox("错误", "该分类错误，请确定分类是否有上级编号，如果一级请用A!");
        destroy(ids_tree_temp);
        return {};
    }

    for (Int16 i = 1; i <= li_rootcnt; i = i + 1) {
        root_ltvi_data = category_item(*ids_tree_temp, i, *ids_tree, lvid, lvname, lvprt);
        InsertItemLast(0, root_ltvi_data);
    }
    destroy(ids_tree_temp);
    return {};
}

EventResult uo_treeview::itempopulate(Int32 handle) {
    Ref<DataStore> ids_child_temp;
    TreeViewItem ltvi_parent, ltvi_child;

    if (ids_child->RowCount() < 1) {
        return {};
    }
    if (GetItem(handle, ltvi_parent) == -1) {
        return {};
    }

    ids_child_temp = working_copy_of(*ids_child);
    const WorkingCopy working_copy(ids_child_temp);
    ids_child_temp->SetFilter(id_condition(lvprt, String(ltvi_parent.Data)));
    ids_child_temp->Filter();

    for (Int16 j = 1; j <= level_rows(ids_child_temp->RowCount()); j = j + 1) {
        ltvi_child = category_item(*ids_child_temp, j, *ids_child, lvid, lvname, lvprt);
        InsertItemLast(handle, ltvi_child);
    }
    destroy(ids_child_temp);
    return {};
}

TOOL_DEFINE_CLASS(uo_treeview, TreeView, rt::event("ue_gettree", &uo_treeview::ue_gettree))
TOOL_EXPORT_CLASS(uo_treeview, uo_treeview::static_class_info())

} // namespace tool
