#include "browser/ui/CDriveView.h"

#include "app/CSettings.h"
#include "app/ui/CAppContext.h"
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
    const wxSize size = GetClientSize();
    pDoc->GetContext().GetSettings().WriteProfileInt("Startup", "DriveViewSizeX", size.x);
    pDoc->GetContext().GetSettings().WriteProfileInt("Startup", "DriveViewSizeY", size.y);
}

bool CDriveView::OnCommand(int nId)
{
    // Refresh brings the tree up to date; an empty tree has nothing to refresh.
    return nId == ID_REFRESH;
}
