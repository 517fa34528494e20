#include "browser/ui/CDriveView.h"

#include "settings/CSettings.h"
#include "settings/CAppContext.h"
#include "settings/ProfileValues.h"
#include "model/ui/CQMRDoc.h"
#include "resources/CommandIds.h"

#include <wx/settings.h>

CDriveView::CDriveView(wxWindow* pParent)
    : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxWANTS_CHARS)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetName("DriveView");
}

CDriveView::~CDriveView()
{
    CQMRDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDoc->GetContext().m_pSettings == nullptr || IsFrameMinimized())
        return;
    // The window's whole size: it is what the frame gives the pane back at the next start (the
    // client size would shrink the pane by its border at every start).
    const wxSize size = GetSize();
    pDoc->GetContext().GetSettings().WriteProfileInt(profile::DRIVE_VIEW_SIZE_X, size.x);
    pDoc->GetContext().GetSettings().WriteProfileInt(profile::DRIVE_VIEW_SIZE_Y, size.y);
}

bool CDriveView::OnCommand(int nId)
{
    // Refresh brings the tree up to date; an empty tree has nothing to refresh.
    return nId == ID_REFRESH;
}
