#include "browser/ui/CShellTreeCtrl.h"

#include <wx/artprov.h>

namespace {

constexpr int ICON_SIZE = 16;

} // namespace

CShellTreeCtrl::CShellTreeCtrl(wxWindow* pParent, wxWindowID nId, long nStyle)
    : wxTreeCtrl(pParent, nId, wxDefaultPosition, wxDefaultSize, nStyle), m_images(ICON_SIZE, ICON_SIZE, true)
{
    SetImageList(&m_images);
}

int CShellTreeCtrl::GetIconIndex(const std::string& strIconName)
{
    const auto it = m_mapIcons.find(strIconName);
    if (it != m_mapIcons.end())
        return it->second;
    const wxSize size(ICON_SIZE, ICON_SIZE);
    wxBitmap bitmap = wxArtProvider::GetBitmap(wxString::FromUTF8(strIconName), wxART_OTHER, size);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(strIconName == "text-x-generic" ? wxART_NORMAL_FILE : wxART_FOLDER, wxART_OTHER, size);
    if (bitmap.IsOk() && (bitmap.GetWidth() != ICON_SIZE || bitmap.GetHeight() != ICON_SIZE)) {
        wxImage image = bitmap.ConvertToImage();
        bitmap = wxBitmap(image.Rescale(ICON_SIZE, ICON_SIZE, wxIMAGE_QUALITY_HIGH));
    }
    const int nIndex = bitmap.IsOk() ? m_images.Add(bitmap) : -1;
    m_mapIcons.emplace(strIconName, nIndex);
    return nIndex;
}

void CShellTreeCtrl::SortChildrenBy(const wxTreeItemId& parent, const LessFunction& fnLess)
{
    m_pLess = &fnLess;
    SortChildren(parent);
    m_pLess = nullptr;
}

int CShellTreeCtrl::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
    if (m_pLess == nullptr)
        return wxTreeCtrl::OnCompareItems(a, b);
    if ((*m_pLess)(a, b))
        return -1;
    return (*m_pLess)(b, a) ? 1 : 0;
}
