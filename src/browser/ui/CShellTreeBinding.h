#pragma once
// A folder tree of the name space in a CShellTreeCtrl: the tree algorithms (CShellTree) over the
// control's model, with the control's events wired to them. The drive tree pane uses one; so can a
// folder chooser. Call Detach before the control's owner destroys its members.
#include "browser/CShellTree.h"
#include "browser/ui/CWxTreeModel.h"

#include <memory>

class CShellTreeBinding {
public:
    CShellTreeBinding(CShellTreeCtrl& tree, std::shared_ptr<CNameSpace> pNameSpace);
    ~CShellTreeBinding();
    CShellTreeBinding(const CShellTreeBinding&) = delete;
    CShellTreeBinding& operator=(const CShellTreeBinding&) = delete;

    CShellTree& GetTree() { return m_tree; }
    CWxTreeModel& GetModel() { return m_model; }

    // Deletes every item (raising the deletion events while the owner is whole) and stops
    // listening to the control.
    void Detach();

private:
    CWxTreeModel m_model;
    CShellTree m_tree;
};
