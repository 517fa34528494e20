/*
 * Assembles the main window's toolbar from command numbers, labels and help texts, and returns it
 * laid out. The numbers are those of the menu items, so a button and its menu item reach the same
 * handler.
 */
#include "app/ui/CFrameToolBar.h"

#include "app/ui/CFlatToolBar.h"
#include "app/ui/CFrameMenus.h"
#include "app/ui/CommandArt.h"
#include "resources/CommandIds.h"

namespace {

constexpr int TOOL_IMAGE = 24;

void AddTool(CFlatToolBar* pBar, int nId, const wxString& strLabel, const wxString& strHelp)
{
    pBar->AddButton(nId, strLabel, GetCommandBitmap(nId, wxSize(TOOL_IMAGE, TOOL_IMAGE)), strHelp);
}

} // namespace

CFlatToolBar* CreateFrameToolBar(wxWindow* pParent)
{
    auto* pBar = new CFlatToolBar(pParent);
    AddTool(pBar, ID_FILE_NEW, "New", "Create a new batch file");
    AddTool(pBar, ID_FILE_OPEN, "Open", "Open a batch file");
    AddTool(pBar, ID_FILE_SAVE, "Save", "Save the batch file");
    pBar->AddSeparator();
    AddTool(pBar, ID_EDIT_ENTRY, "Edit", "Edit the selected entry");
    AddTool(pBar, ID_EDIT_DELETE, "Delete", "Delete the selection");
    pBar->AddSeparator();
    AddTool(pBar, ID_START_BATCH, "Start", "Run the batch file");
    // Preview on the Start button's arrow: a button of its own would widen the bar beyond the
    // first start's 640 pixels, and the frame shows every button.
    pBar->SetDropDown(ID_START_BATCH, [] { return CreateStartMenu(); });
    pBar->AddSeparator();
    AddTool(pBar, ID_REFRESH, "Refresh", "Bring the drive tree and the file list up to date");
    AddTool(pBar, ID_VIEW_LOG, "View Log", "Open the log of the last run");
    pBar->AddSeparator();
    AddTool(pBar, ID_VIEWS_DROPDOWN, "Views", "Choose how the file list shows its files");
    // The bar deletes a menu after showing it, so it is given a function that builds a new one
    // each time.
    pBar->SetDropDown(ID_VIEWS_DROPDOWN, [] { return CreateViewsMenu(); });
    // Comes last, because the widths depend on the labels and on which buttons have an arrow.
    pBar->Realize();
    return pBar;
}
