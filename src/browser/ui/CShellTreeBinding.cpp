/*
 * Joins the model and the tree algorithms; Detach deletes the items before unhooking the events,
 * so deletions still reach the tree.
 */
#include "browser/ui/CShellTreeBinding.h"

CShellTreeBinding::CShellTreeBinding(CShellTreeCtrl& tree, std::shared_ptr<CNameSpace> pNameSpace)
    : m_model(tree), m_tree(m_model, std::move(pNameSpace))
{
    m_model.SetEvents(&m_tree);
}

CShellTreeBinding::~CShellTreeBinding() { Detach(); }

void CShellTreeBinding::Detach()
{
    m_model.DeleteAllItems();
    m_model.SetEvents(nullptr);
}
