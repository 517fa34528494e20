#include "browser/CMemoryTreeModel.h"

#include <algorithm>

CMemoryTreeModel::CNode& CMemoryTreeModel::Links(TreeItemId item)
{
    return item == TREE_NONE ? m_top : m_mapNodes.at(item);
}

TreeItemId CMemoryTreeModel::GetFirstChild(TreeItemId parent) const
{
    if (parent == TREE_NONE)
        return m_top.first;
    const auto it = m_mapNodes.find(parent);
    return it == m_mapNodes.end() ? TREE_NONE : it->second.first;
}

TreeItemId CMemoryTreeModel::GetNextSibling(TreeItemId item) const
{
    const auto it = m_mapNodes.find(item);
    return it == m_mapNodes.end() ? TREE_NONE : it->second.next;
}

TreeItemId CMemoryTreeModel::GetParent(TreeItemId item) const
{
    const auto it = m_mapNodes.find(item);
    return it == m_mapNodes.end() ? TREE_NONE : it->second.parent;
}

ShellNodeData* CMemoryTreeModel::GetNode(TreeItemId item) const
{
    const auto it = m_mapNodes.find(item);
    return it == m_mapNodes.end() ? nullptr : it->second.pNode.get();
}

TreeItemId CMemoryTreeModel::InsertItem(TreeItemId parent, TreeItemId after, std::unique_ptr<ShellNodeData> pNode,
                                        const CTreeItemLook& look)
{
    const TreeItemId item = m_nextId++;
    CNode& node = m_mapNodes[item];
    node.parent = parent;
    node.pNode = std::move(pNode);
    node.look = look;
    CNode& up = Links(parent);
    if (after == TREE_NONE) {
        node.next = up.first;
        if (up.first != TREE_NONE)
            m_mapNodes.at(up.first).prev = item;
        up.first = item;
        if (up.last == TREE_NONE)
            up.last = item;
    } else {
        CNode& before = m_mapNodes.at(after);
        node.prev = after;
        node.next = before.next;
        if (before.next != TREE_NONE)
            m_mapNodes.at(before.next).prev = item;
        else
            up.last = item;
        before.next = item;
    }
    return item;
}

void CMemoryTreeModel::Unlink(TreeItemId item)
{
    CNode& node = m_mapNodes.at(item);
    CNode& up = Links(node.parent);
    if (node.prev != TREE_NONE)
        m_mapNodes.at(node.prev).next = node.next;
    else
        up.first = node.next;
    if (node.next != TREE_NONE)
        m_mapNodes.at(node.next).prev = node.prev;
    else
        up.last = node.prev;
    node.prev = node.next = TREE_NONE;
}

void CMemoryTreeModel::DeleteSubtree(TreeItemId item)
{
    for (TreeItemId child = m_mapNodes.at(item).first; child != TREE_NONE;) {
        const TreeItemId next = m_mapNodes.at(child).next;
        DeleteSubtree(child);
        child = next;
    }
    if (m_pEvents != nullptr)
        m_pEvents->OnItemDeleted(item);
    m_mapNodes.erase(item);
}

void CMemoryTreeModel::DeleteItem(TreeItemId item)
{
    if (m_mapNodes.find(item) == m_mapNodes.end())
        return;
    bool bHadSelection = false;
    for (TreeItemId up = m_selected; up != TREE_NONE; up = GetParent(up)) {
        if (up == item) {
            bHadSelection = true;
            break;
        }
    }
    const TreeItemId parent = GetParent(item);
    Unlink(item);
    DeleteSubtree(item);
    if (bHadSelection) {
        m_selected = TREE_NONE;
        if (parent != TREE_NONE)
            SelectItem(parent);
    }
}

void CMemoryTreeModel::DeleteAllItems()
{
    for (TreeItemId child = m_top.first; child != TREE_NONE;) {
        const TreeItemId next = m_mapNodes.at(child).next;
        DeleteSubtree(child);
        child = next;
    }
    m_top = CNode();
    m_selected = TREE_NONE;
}

bool CMemoryTreeModel::HasChildrenFlag(TreeItemId item) const
{
    const auto it = m_mapNodes.find(item);
    return it != m_mapNodes.end() && it->second.look.bHasChildren;
}

bool CMemoryTreeModel::IsExpanded(TreeItemId item) const
{
    const auto it = m_mapNodes.find(item);
    return it != m_mapNodes.end() && it->second.bExpanded;
}

bool CMemoryTreeModel::IsExpandedOnce(TreeItemId item) const
{
    const auto it = m_mapNodes.find(item);
    return it != m_mapNodes.end() && it->second.bExpandedOnce;
}

void CMemoryTreeModel::SetExpandedOnce(TreeItemId item)
{
    if (auto it = m_mapNodes.find(item); it != m_mapNodes.end())
        it->second.bExpandedOnce = true;
}

void CMemoryTreeModel::Expand(TreeItemId item)
{
    if (m_mapNodes.find(item) == m_mapNodes.end() || m_mapNodes.at(item).bExpanded)
        return;
    if (m_pEvents != nullptr)
        m_pEvents->OnItemExpanding(item);
    if (auto it = m_mapNodes.find(item); it != m_mapNodes.end()) {
        it->second.bExpanded = true;
        it->second.bExpandedOnce = true;
    }
}

void CMemoryTreeModel::Collapse(TreeItemId item)
{
    if (auto it = m_mapNodes.find(item); it != m_mapNodes.end())
        it->second.bExpanded = false;
}

void CMemoryTreeModel::SortChildren(TreeItemId parent,
                                    const std::function<bool(const ShellNodeData&, const ShellNodeData&)>& fnLess)
{
    std::vector<TreeItemId> lstChildren;
    for (TreeItemId child = GetFirstChild(parent); child != TREE_NONE; child = GetNextSibling(child))
        lstChildren.push_back(child);
    std::stable_sort(lstChildren.begin(), lstChildren.end(), [&](TreeItemId a, TreeItemId b) {
        return fnLess(*m_mapNodes.at(a).pNode, *m_mapNodes.at(b).pNode);
    });
    CNode& up = Links(parent);
    up.first = lstChildren.empty() ? TREE_NONE : lstChildren.front();
    up.last = lstChildren.empty() ? TREE_NONE : lstChildren.back();
    for (size_t i = 0; i < lstChildren.size(); ++i) {
        CNode& node = m_mapNodes.at(lstChildren[i]);
        node.prev = i == 0 ? TREE_NONE : lstChildren[i - 1];
        node.next = i + 1 == lstChildren.size() ? TREE_NONE : lstChildren[i + 1];
    }
}

void CMemoryTreeModel::SelectItem(TreeItemId item)
{
    if (item == m_selected)
        return;
    m_selected = item;
    if (m_pEvents != nullptr)
        m_pEvents->OnSelectionChanged(item);
}
