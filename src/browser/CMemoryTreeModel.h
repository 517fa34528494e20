#pragma once
// An ITreeModel in memory, with the behaviour of the window's tree that the tree algorithms rely
// on: Expand raises OnItemExpanding before the item opens, SelectItem raises OnSelectionChanged,
// deleting the selected item selects its parent (as the tree control does), every deleted item
// is reported. For tests and benchmarks.
#include "browser/ITreeModel.h"

#include <string>
#include <unordered_map>
#include <vector>

class CMemoryTreeModel : public ITreeModel {
public:
    void SetEvents(ITreeEvents* pEvents) { m_pEvents = pEvents; }

    TreeItemId GetFirstChild(TreeItemId parent) const override;
    TreeItemId GetNextSibling(TreeItemId item) const override;
    TreeItemId GetParent(TreeItemId item) const override;
    ShellNodeData* GetNode(TreeItemId item) const override;
    TreeItemId InsertItem(TreeItemId parent, TreeItemId after, std::unique_ptr<ShellNodeData> pNode,
                          const CTreeItemLook& look) override;
    void DeleteItem(TreeItemId item) override;
    void DeleteAllItems() override;
    bool HasChildrenFlag(TreeItemId item) const override;
    bool IsExpanded(TreeItemId item) const override;
    bool IsExpandedOnce(TreeItemId item) const override;
    void SetExpandedOnce(TreeItemId item) override;
    void Expand(TreeItemId item) override;
    void Collapse(TreeItemId item) override;
    void SortChildren(TreeItemId parent,
                      const std::function<bool(const ShellNodeData&, const ShellNodeData&)>& fnLess) override;
    TreeItemId GetSelection() const override { return m_selected; }
    void SelectItem(TreeItemId item) override;
    void EnsureVisible(TreeItemId) override {}

    // The number of items.
    size_t GetCount() const { return m_mapNodes.size(); }

private:
    struct CNode {
        TreeItemId parent = TREE_NONE;
        TreeItemId first = TREE_NONE, last = TREE_NONE;   // children
        TreeItemId prev = TREE_NONE, next = TREE_NONE;    // siblings
        std::unique_ptr<ShellNodeData> pNode;
        CTreeItemLook look;
        bool bExpanded = false;
        bool bExpandedOnce = false;
    };
    CNode& Links(TreeItemId item);   // TREE_NONE: the top level's links
    void Unlink(TreeItemId item);
    void DeleteSubtree(TreeItemId item);

    ITreeEvents* m_pEvents = nullptr;
    std::unordered_map<TreeItemId, CNode> m_mapNodes;
    CNode m_top;
    TreeItemId m_nextId = 1;
    TreeItemId m_selected = TREE_NONE;
};
