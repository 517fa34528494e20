#pragma once
// A tree control for folder trees of the name space: sorts a level with the order its model gives
// (OnCompareItems), and shows icons by theme name from the browser's shared small image list
// (CShellIcons). The drive tree pane stands on it; a folder chooser can too.
#include <wx/treectrl.h>

#include <functional>
#include <string>

class CShellTreeCtrl : public wxTreeCtrl {
public:
    CShellTreeCtrl(wxWindow* pParent, wxWindowID nId, long nStyle);

    // The image of a theme icon name ("folder", "drive-harddisk"); the folder image when the
    // theme has none.
    int GetIconIndex(const std::string& strIconName);

    // The order of SortChildren (true when a comes first); unset: by text.
    using LessFunction = std::function<bool(const wxTreeItemId& a, const wxTreeItemId& b)>;
    void SortChildrenBy(const wxTreeItemId& parent, const LessFunction& fnLess);

protected:
    int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

private:
    const LessFunction* m_pLess = nullptr;
};
