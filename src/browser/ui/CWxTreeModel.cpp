/*
 * Carries out the tree model's calls on a wx tree control and passes the control's events back to
 * one listener. An id is the control's own item handle in another type, so no table between the
 * two is needed, and the node record hangs on the item itself. When an item not yet marked as
 * expanded once is opened, the listener gets the chance to fill it, and the expand button then
 * follows what is there. TREE_NONE means the control's root where a parent is asked for, and no
 * item elsewhere.
 */
#include "browser/ui/CWxTreeModel.h"

#include "browser/ShownName.h"
#include "browser/ui/CShellIcons.h"
#include "resources/DisplayText.h"

#include <wx/utils.h>

namespace {

// The record of an item, and the expanded-once state the control does not keep.
class CNodeItemData : public wxTreeItemData {
public:
    explicit CNodeItemData(std::unique_ptr<ShellNodeData> pNode) : m_pNode(std::move(pNode)) {}
    std::unique_ptr<ShellNodeData> m_pNode;
    bool m_bExpandedOnce = false;
};

// The cast relies on items carrying the data that InsertItem gives them; data of another class
// must not be attached to this control's items. The root is added without data and gives null.
CNodeItemData* DataOf(const wxTreeCtrl& tree, TreeItemId item)
{
    if (item == TREE_NONE)
        return nullptr;
    return static_cast<CNodeItemData*>(tree.GetItemData(CWxTreeModel::ToItem(item)));
}

} // namespace

CWxTreeModel::CWxTreeModel(CShellTreeCtrl& tree) : m_tree(tree)
{
    // The top level needs a root to hang under; a control that already has one keeps it.
    if (!m_tree.GetRootItem().IsOk())
        m_tree.AddRoot(wxString());
    m_tree.Bind(wxEVT_TREE_ITEM_EXPANDING, &CWxTreeModel::OnExpanding, this);
    m_tree.Bind(wxEVT_TREE_SEL_CHANGED, &CWxTreeModel::OnSelectionChanged, this);
    m_tree.Bind(wxEVT_TREE_DELETE_ITEM, &CWxTreeModel::OnDeleteItem, this);
}

CWxTreeModel::~CWxTreeModel()
{
    // The control may outlive the model and would otherwise call a destroyed object.
    m_tree.Unbind(wxEVT_TREE_ITEM_EXPANDING, &CWxTreeModel::OnExpanding, this);
    m_tree.Unbind(wxEVT_TREE_SEL_CHANGED, &CWxTreeModel::OnSelectionChanged, this);
    m_tree.Unbind(wxEVT_TREE_DELETE_ITEM, &CWxTreeModel::OnDeleteItem, this);
}

wxTreeItemId CWxTreeModel::Parent(TreeItemId item) const
{
    return item == TREE_NONE ? m_tree.GetRootItem() : ToItem(item);
}

TreeItemId CWxTreeModel::GetFirstChild(TreeItemId parent) const
{
    const wxTreeItemId up = Parent(parent);
    if (!up.IsOk())
        return TREE_NONE;
    wxTreeItemIdValue cookie;
    const wxTreeItemId child = m_tree.GetFirstChild(up, cookie);
    return child.IsOk() ? ToId(child) : TREE_NONE;
}

TreeItemId CWxTreeModel::GetNextSibling(TreeItemId item) const
{
    if (item == TREE_NONE)
        return TREE_NONE;
    const wxTreeItemId next = m_tree.GetNextSibling(ToItem(item));
    return next.IsOk() ? ToId(next) : TREE_NONE;
}

TreeItemId CWxTreeModel::GetParent(TreeItemId item) const
{
    if (item == TREE_NONE)
        return TREE_NONE;
    const wxTreeItemId parent = m_tree.GetItemParent(ToItem(item));
    // A top-level item's parent is the root, which is reported as TREE_NONE, the reverse of what
    // Parent does.
    return !parent.IsOk() || parent == m_tree.GetRootItem() ? TREE_NONE : ToId(parent);
}

ShellNodeData* CWxTreeModel::GetNode(TreeItemId item) const
{
    CNodeItemData* pData = DataOf(m_tree, item);
    return pData != nullptr ? pData->m_pNode.get() : nullptr;
}

TreeItemId CWxTreeModel::InsertItem(TreeItemId parent, TreeItemId after, std::unique_ptr<ShellNodeData> pNode,
                                    const CTreeItemLook& look)
{
    // The text is read before pNode is moved into the item data below. pNode must not be null.
    const wxString strText = ToDisplayText(ShownName(pNode->strText));
    int nImage = m_tree.GetIconIndex(look.strIcon);
    int nOpen = m_tree.GetIconIndex(look.strOpenIcon);
    if (!look.strEmblem.empty()) {
        nImage = CShellIcons::Get().GetIconWithEmblem(nImage, look.strEmblem);
        nOpen = CShellIcons::Get().GetIconWithEmblem(nOpen, look.strEmblem);
    }
    auto* pData = new CNodeItemData(std::move(pNode));
    const wxTreeItemId up = Parent(parent);
    // TREE_NONE as after puts the item first in its level, not last. The control takes over pData
    // and frees it with the item.
    const wxTreeItemId item = after == TREE_NONE ? m_tree.PrependItem(up, strText, nImage, nOpen, pData)
                                                 : m_tree.InsertItem(up, ToItem(after), strText, nImage, nOpen, pData);
    // The insert calls take the normal and the selected picture; the one for an expanded item has
    // to be set separately.
    if (nImage != nOpen)
        m_tree.SetItemImage(item, nOpen, wxTreeItemIcon_Expanded);
    // The flag shows an expand button before any child exists, so that the children can be filled
    // in when the user opens the item.
    m_tree.SetItemHasChildren(item, look.bHasChildren);
    return ToId(item);
}

void CWxTreeModel::DeleteItem(TreeItemId item)
{
    if (item != TREE_NONE)
        m_tree.Delete(ToItem(item));
}

void CWxTreeModel::DeleteAllItems()
{
    // The root itself stays, so items can be inserted again afterwards.
    const wxTreeItemId root = m_tree.GetRootItem();
    if (root.IsOk())
        m_tree.DeleteChildren(root);
}

bool CWxTreeModel::HasChildrenFlag(TreeItemId item) const
{
    return item != TREE_NONE && m_tree.ItemHasChildren(ToItem(item));
}

bool CWxTreeModel::IsExpanded(TreeItemId item) const
{
    return item != TREE_NONE && m_tree.IsExpanded(ToItem(item));
}

bool CWxTreeModel::IsExpandedOnce(TreeItemId item) const
{
    const CNodeItemData* pData = DataOf(m_tree, item);
    return pData != nullptr && pData->m_bExpandedOnce;
}

void CWxTreeModel::SetExpandedOnce(TreeItemId item)
{
    if (CNodeItemData* pData = DataOf(m_tree, item))
        pData->m_bExpandedOnce = true;
}

void CWxTreeModel::Expand(TreeItemId item)
{
    if (item != TREE_NONE)
        m_tree.Expand(ToItem(item));
}

void CWxTreeModel::Collapse(TreeItemId item)
{
    if (item != TREE_NONE)
        m_tree.Collapse(ToItem(item));
}

void CWxTreeModel::SortChildren(TreeItemId parent,
                                const std::function<bool(const ShellNodeData&, const ShellNodeData&)>& fnLess)
{
    // SortChildrenBy keeps only a pointer to this function, which is enough as it lives until the
    // sort returns.
    const CShellTreeCtrl::LessFunction fnItems = [&](const wxTreeItemId& a, const wxTreeItemId& b) {
        const ShellNodeData* pA = GetNode(ToId(a));
        const ShellNodeData* pB = GetNode(ToId(b));
        // An item without a record is less than nothing, in either direction, and so counts as
        // equal to the others.
        return pA != nullptr && pB != nullptr && fnLess(*pA, *pB);
    };
    m_tree.SortChildrenBy(Parent(parent), fnItems);
}

TreeItemId CWxTreeModel::GetSelection() const
{
    const wxTreeItemId item = m_tree.GetSelection();
    return item.IsOk() && item != m_tree.GetRootItem() ? ToId(item) : TREE_NONE;
}

void CWxTreeModel::SelectItem(TreeItemId item)
{
    if (item != TREE_NONE)
        m_tree.SelectItem(ToItem(item));
}

void CWxTreeModel::EnsureVisible(TreeItemId item)
{
    if (item != TREE_NONE)
        m_tree.EnsureVisible(ToItem(item));
}

void CWxTreeModel::OnExpanding(wxTreeEvent& event)
{
    event.Skip();
    const TreeItemId item = ToId(event.GetItem());
    // Items marked through SetExpandedOnce are passed over. This handler does not set the mark
    // itself.
    if (m_pEvents == nullptr || item == TREE_NONE || IsExpandedOnce(item))
        return;
    wxBusyCursor busy;
    // Holds back painting while the level is filled; each Freeze needs its Thaw, so no return may
    // come between them.
    m_tree.Freeze();
    m_pEvents->OnItemExpanding(item);
    // A folder without sub folders after all loses its expand button.
    if (GetFirstChild(item) == TREE_NONE)
        m_tree.SetItemHasChildren(event.GetItem(), false);
    m_tree.Thaw();
}

void CWxTreeModel::OnSelectionChanged(wxTreeEvent& event)
{
    event.Skip();
    if (m_pEvents == nullptr)
        return;
    wxBusyCursor busy;
    // Taken from the control and not from the event, so a selected root, or no selection, reaches
    // the listener as TREE_NONE.
    const TreeItemId item = GetSelection();
    m_pEvents->OnSelectionChanged(item);
    // Filled on selection and found without sub folders: no expand button.
    if (item != TREE_NONE && IsExpandedOnce(item) && GetFirstChild(item) == TREE_NONE && m_tree.ItemHasChildren(ToItem(item)))
        m_tree.SetItemHasChildren(ToItem(item), false);
}

void CWxTreeModel::OnDeleteItem(wxTreeEvent& event)
{
    event.Skip();
    // After SetEvents(nullptr) the control can still delete items, and nobody is told.
    if (m_pEvents != nullptr)
        m_pEvents->OnItemDeleted(ToId(event.GetItem()));
}
