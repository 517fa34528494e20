#include "app/ui/CFrameToolBar.h"

#include "app/ui/CFrameMenus.h"
#include "app/ui/CommandArt.h"
#include "resources/CommandIds.h"

#include <wx/toolbar.h>

namespace {

constexpr int TOOL_IMAGE = 24;

void AddTool(wxToolBar* pBar, int nId, const wxString& strLabel, const wxString& strHelp,
             wxItemKind nKind = wxITEM_NORMAL)
{
    pBar->AddTool(nId, strLabel, GetCommandBitmap(nId, wxSize(TOOL_IMAGE, TOOL_IMAGE)), strHelp, nKind);
}

} // namespace

wxToolBar* CreateFrameToolBar(wxWindow* pParent)
{
    // Text under the icons: with text beside them GTK hides the tools that no longer fit.
    auto* pBar = new wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_NODIVIDER);
    pBar->SetToolBitmapSize(wxSize(TOOL_IMAGE, TOOL_IMAGE));
    AddTool(pBar, ID_FILE_NEW, "New", "Create a new batch file");
    AddTool(pBar, ID_FILE_OPEN, "Open", "Open a batch file");
    AddTool(pBar, ID_FILE_SAVE, "Save", "Save the batch file");
    pBar->AddSeparator();
    AddTool(pBar, ID_EDIT_ENTRY, "Edit", "Edit the selected entry");
    AddTool(pBar, ID_EDIT_DELETE, "Delete", "Delete the selection");
    pBar->AddSeparator();
    AddTool(pBar, ID_START_BATCH, "Start", "Run the batch file");
    pBar->AddSeparator();
    AddTool(pBar, ID_REFRESH, "Refresh", "Bring the drive tree and the file list up to date");
    AddTool(pBar, ID_VIEW_LOG, "View Log", "Open the log of the last run");
    pBar->AddSeparator();
    AddTool(pBar, ID_VIEWS_DROPDOWN, "Views", "Choose how the file list shows its files", wxITEM_DROPDOWN);
    pBar->SetDropdownMenu(ID_VIEWS_DROPDOWN, CreateViewsMenu());
    pBar->Realize();
    return pBar;
}
