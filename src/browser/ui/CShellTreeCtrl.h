#pragma once
// A tree control for folder trees of the name space: sorts a level with the order its model gives
// (OnCompareItems), and shows icons by theme name from one image list of 16-pixel icons
// (wxArtProvider, cached by name). The drive tree pane stands on it; a folder chooser can too.
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <unordered_map>

class CShellTreeCtrl : public wxTreeCtrl {
public:
    CShellTreeCtrl(wxWindow* pParent, wxWindowID nId, long nStyle);

    // The image of a theme icon name ("folder", "drive-harddisk"); a plain folder or file image
    // when the theme has none.
    int GetIconIndex(const std::string& strIconName);

    // The order of SortChildren (true when a comes first); unset: by text.
    using LessFunction = std::function<bool(const wxTreeItemId& a, const wxTreeItemId& b)>;
    void SortChildrenBy(const wxTreeItemId& parent, const LessFunction& fnLess);

protected:
    int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

private:
    wxImageList m_images;
    std::unordered_map<std::string, int> m_mapIcons;
    const LessFunction* m_pLess = nullptr;
};
