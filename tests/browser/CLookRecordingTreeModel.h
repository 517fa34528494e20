#pragma once
// The memory tree model with what the tests ask of it beyond ITreeModel: the look each item was
// inserted with, and the texts of an item's children in order.
#include "browser/CMemoryTreeModel.h"

#include <string>
#include <unordered_map>
#include <vector>

class CLookRecordingTreeModel : public CMemoryTreeModel {
public:
    TreeItemId InsertItem(TreeItemId parent, TreeItemId after, std::unique_ptr<ShellNodeData> pNode,
                          const CTreeItemLook& look) override
    {
        const TreeItemId item = CMemoryTreeModel::InsertItem(parent, after, std::move(pNode), look);
        if (item != TREE_NONE)
            m_mapLooks[item] = look;
        return item;
    }

    // The look the item was made with; null for no item (or one deleted since).
    const CTreeItemLook* GetLook(TreeItemId item) const
    {
        const auto it = m_mapLooks.find(item);
        return it == m_mapLooks.end() || GetNode(item) == nullptr ? nullptr : &it->second;
    }

private:
    std::unordered_map<TreeItemId, CTreeItemLook> m_mapLooks;
};

// The texts of the children of `parent` in order.
inline std::vector<std::string> ChildTexts(const ITreeModel& model, TreeItemId parent)
{
    std::vector<std::string> lstTexts;
    for (TreeItemId child = model.GetFirstChild(parent); child != TREE_NONE; child = model.GetNextSibling(child))
        lstTexts.push_back(model.GetNode(child)->strText);
    return lstTexts;
}
