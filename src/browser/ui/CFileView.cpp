/*
 * Keeps one current view style, which OnCommand changes and OnUpdateCommand reports as the checked
 * menu item.
 */
#include "browser/ui/CFileView.h"

#include "resources/CommandIds.h"

#include <wx/event.h>
#include <wx/settings.h>

// Starts with the fourth style, 110 + 3 = 113.
CFileView::CFileView(wxWindow* pParent)
    : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxSize(10, 10), wxBORDER_SUNKEN | wxWANTS_CHARS)
    , m_nStyleCommand(ID_VIEW_STYLE_FIRST + 3)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetName("FileView");
}

bool CFileView::OnCommand(int nId)
{
    if (nId < ID_VIEW_STYLE_FIRST || nId > ID_VIEW_STYLE_LAST)
        return false;
    m_nStyleCommand = nId;
    return true;
}

bool CFileView::OnUpdateCommand(int nId, wxUpdateUIEvent& event)
{
    // Ids outside the range are declined, so their state is not decided here.
    if (nId < ID_VIEW_STYLE_FIRST || nId > ID_VIEW_STYLE_LAST)
        return false;
    event.Enable(true);
    event.Check(nId == m_nStyleCommand);
    return true;
}
