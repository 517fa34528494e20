#pragma once
// The browser's tree model over a CShellTreeCtrl: items keep their ShellNodeData in the control's
// item data (freed when the control deletes the item), the top level hangs under the control's
// hidden root. It hands the control's expanding, selection and deletion events to its
// ITreeEvents; the control's owner must call DeleteAllItems before its own members go, since the
// control deletes its items (and raises the events) in its destructor. User-interface thread.
#include "browser/ITreeModel.h"
#include "browser/ui/CShellTreeCtrl.h"

class CWxTreeModel : public ITreeModel {
public:
    explicit CWxTreeModel(CShellTreeCtrl& tree);
    ~CWxTreeModel() override;
    CWxTreeModel(const CWxTreeModel&) = delete;
    CWxTreeModel& operator=(const CWxTreeModel&) = delete;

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
    TreeItemId GetSelection() const override;
    void SelectItem(TreeItemId item) override;
    void EnsureVisible(TreeItemId item) override;

    static TreeItemId ToId(const wxTreeItemId& item) { return reinterpret_cast<TreeItemId>(item.GetID()); }
    static wxTreeItemId ToItem(TreeItemId item) { return wxTreeItemId(reinterpret_cast<void*>(item)); }
    CShellTreeCtrl& GetControl() const { return m_tree; }

private:
    wxTreeItemId Parent(TreeItemId item) const;   // TREE_NONE: the hidden root
    void OnExpanding(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void OnDeleteItem(wxTreeEvent& event);

    CShellTreeCtrl& m_tree;
    ITreeEvents* m_pEvents = nullptr;
};
