/*
 * Sorts a tree level by an order lent for one call, and turns icon names into indexes of the
 * shared small images.
 */
#include "browser/ui/CShellTreeCtrl.h"

#include "browser/ui/CShellIcons.h"

CShellTreeCtrl::CShellTreeCtrl(wxWindow* pParent, wxWindowID nId, long nStyle)
    : wxTreeCtrl(pParent, nId, wxDefaultPosition, wxDefaultSize, nStyle)
{
    // Shared with the file list; the tree never deletes it.
    SetImageList(CShellIcons::Get().GetSmallImages());
}

int CShellTreeCtrl::GetIconIndex(const std::string& strIconName)
{
    if (strIconName == "folder" || strIconName == "text-x-generic")
        return CShellIcons::Get().GetIconIndex({strIconName});
    return CShellIcons::Get().GetIconIndex({strIconName, "folder"});
}

void CShellTreeCtrl::SortChildrenBy(const wxTreeItemId& parent, const LessFunction& fnLess)
{
    // Only the address is kept, and only while SortChildren runs and calls OnCompareItems.
    m_pLess = &fnLess;
    SortChildren(parent);
    m_pLess = nullptr;
}

int CShellTreeCtrl::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
    if (m_pLess == nullptr)
        return wxTreeCtrl::OnCompareItems(a, b);
    // Asking both ways makes a three-way answer of a less-than; 0 means that neither comes first.
    if ((*m_pLess)(a, b))
        return -1;
    return (*m_pLess)(b, a) ? 1 : 0;
}
