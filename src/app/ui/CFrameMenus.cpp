/*
 * Builds the frame's menus from command numbers and keeps the recent files in the File menu
 * current. Nearly every item goes through one helper that adds its image, and the numbers pass
 * through ToMenuId both when an item is made and when it is looked up. The menu bar has to exist
 * before the recent files can be filled in, as they are placed relative to its Exit item. The
 * toolbar's drop-down menus reuse the same command numbers, so their choices take the same route
 * as the menu bar's.
 */
#include "app/ui/CFrameMenus.h"

#include "model/CRecentFileList.h"
#include "app/ui/CommandArt.h"
#include "resources/CommandIds.h"
#include "resources/DisplayText.h"

#include <wx/menu.h>

// GTK shows a menu item's image only when the item asks for it always; wx does not ask, and the
// GTK headers are not part of the build, so the one GObject call is declared here.
extern "C" void g_object_set(void* pObject, const char* pszFirstProperty, ...);

namespace {

constexpr int MENU_IMAGE = 16;

void ShowItemImage(wxMenuItem* pItem)
{
#if defined(__WXGTK__) && defined(TARVEX_HAVE_GOBJECT)
    // The native item is missing until the wxMenuItem has been appended to a menu, so this has to
    // run after Append. The null pointer ends the property list.
    if (pItem->GetBitmap().IsOk() && pItem->GetMenuItem() != nullptr)
        g_object_set(pItem->GetMenuItem(), "always-show-image", 1, nullptr);
#else
    (void)pItem;
#endif
}

wxMenuItem* AddItem(wxMenu* pMenu, int nId, const wxString& strText, const wxString& strHelp,
                    wxItemKind nKind = wxITEM_NORMAL)
{
    auto* pItem = new wxMenuItem(pMenu, ToMenuId(nId), strText, strHelp, nKind);
    // Check and radio items get no image, as their mark takes that place. The bitmap is set before
    // Append, which builds the native item from it.
    if (nKind == wxITEM_NORMAL && HasCommandBitmap(nId))
        pItem->SetBitmap(GetCommandBitmap(nId, wxSize(MENU_IMAGE, MENU_IMAGE)));
    pMenu->Append(pItem);
    ShowItemImage(pItem);
    return pItem;
}

// Neighbouring radio items form one group, in which choosing one clears the others. Keep the five
// together, with no separator between them; their order follows the command numbers.
void AddViewStyles(wxMenu* pMenu)
{
    AddItem(pMenu, ID_VIEW_STYLE_FIRST, "Large &Icon View", "Show the files as large icons", wxITEM_RADIO);
    AddItem(pMenu, ID_VIEW_STYLE_FIRST + 1, "&Small Icon View", "Show the files as small icons", wxITEM_RADIO);
    AddItem(pMenu, ID_VIEW_STYLE_FIRST + 2, "&List View", "Show the files in a list", wxITEM_RADIO);
    AddItem(pMenu, ID_VIEW_STYLE_FIRST + 3, "&Report View", "Show the files with their details", wxITEM_RADIO);
    AddItem(pMenu, ID_VIEW_STYLE_LAST, "Row Detail &View", "Show the files with details and whole-row selection",
            wxITEM_RADIO);
}

// The separator after which the recent files stand (the one before Exit).
size_t RecentFilePosition(wxMenu* pFile)
{
    // Inserting at the result puts an item just above the separator before Exit. In the File menu
    // built below, once the recent items are removed, Exit has index 10, so the result is 9, right
    // after the separator that follows Schedule.
    const size_t nExit = static_cast<size_t>(pFile->GetMenuItems().IndexOf(pFile->FindItem(ToMenuId(ID_APP_EXIT))));
    return nExit >= 1 ? nExit - 1 : 0;
}

} // namespace

wxMenuBar* CreateFrameMenuBar()
{
    auto* pFile = new wxMenu;
    AddItem(pFile, ID_FILE_NEW, "&New\tCtrl+N", "Create a new batch file");
    AddItem(pFile, ID_FILE_OPEN, "&Open...\tCtrl+O", "Open a batch file");
    AddItem(pFile, ID_FILE_SAVE, "&Save\tCtrl+S", "Save the batch file");
    AddItem(pFile, ID_FILE_SAVE_AS, "Save &As...", "Save the batch file under a new name");
    pFile->AppendSeparator();
    AddItem(pFile, ID_START_BATCH, "Start &Batch File\tF8", "Run the batch file");
    AddItem(pFile, ID_PREVIEW, "Pre&view\tShift+F8", "See what the batch file would do, changing nothing");
    AddItem(pFile, ID_SCHEDULE, "Sc&hedule...", "Run the batch file unattended on a schedule");
    pFile->AppendSeparator();
    // A placeholder under the first recent-file number, so UpdateRecentFileMenu removes it like
    // any other recent item.
    AddItem(pFile, ID_FILE_MRU_FIRST, "Recent File", "Open this batch file")->Enable(false);
    pFile->AppendSeparator();
    AddItem(pFile, ID_APP_EXIT, "E&xit", "Quit the program; asks to save the batch file");

    auto* pEdit = new wxMenu;
    AddItem(pEdit, ID_NEW_ENTRY, "&New Entry...\tIns", "Set up a new copy entry on the folder selected in the tree");
    AddItem(pEdit, ID_EDIT_ENTRY, "Edi&t\tCtrl+E", "Edit the selected entry");
    AddItem(pEdit, ID_EDIT_DELETE, "&Delete\tCtrl+X", "Delete the selection");

    auto* pView = new wxMenu;
    AddViewStyles(pView);
    pView->AppendSeparator();
    AddItem(pView, ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar", wxITEM_CHECK);
    AddItem(pView, ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar", wxITEM_CHECK);
    pView->AppendSeparator();
    AddItem(pView, ID_VIEW_LOG, "Log &File\tF7", "Open the log of the last run");
    AddItem(pView, ID_OPTIONS, "&Options", "Change the program's options");
    AddItem(pView, ID_REFRESH, "R&efresh\tF5", "Bring the drive tree and the file list up to date");

    auto* pHelp = new wxMenu;
    AddItem(pHelp, ID_HELP_FINDER, "&Help Topics", "List the help topics");
    pHelp->AppendSeparator();
    AddItem(pHelp, ID_APP_ABOUT, "&About QMR...", "Show the program's version and copyright");

    // Each menu belongs to the bar once appended, and the bar itself goes to the caller.
    auto* pMenuBar = new wxMenuBar;
    pMenuBar->Append(pFile, "&File");
    pMenuBar->Append(pEdit, "&Edit");
    pMenuBar->Append(pView, "&View");
    pMenuBar->Append(pHelp, "&Help");
    return pMenuBar;
}

// Makes a new menu at each call, which the caller must delete; the toolbar does so after showing
// it.
wxMenu* CreateStartMenu()
{
    auto* pMenu = new wxMenu;
    AddItem(pMenu, ID_START_BATCH, "Start &Batch File\tF8", "Run the batch file");
    AddItem(pMenu, ID_PREVIEW, "Pre&view\tShift+F8", "See what the batch file would do, changing nothing");
    return pMenu;
}

wxMenu* CreateViewsMenu()
{
    auto* pMenu = new wxMenu;
    AddViewStyles(pMenu);
    return pMenu;
}

wxAcceleratorTable CreateFrameAccelerators()
{
    // The Delete item's text carries Ctrl+X, so the Delete key needs an entry of its own here.
    // Insert stands both here and in the New Entry text.
    wxAcceleratorEntry entries[] = {
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_DELETE, ToMenuId(ID_EDIT_DELETE)),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_INSERT, ToMenuId(ID_NEW_ENTRY)),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F6, ToMenuId(ID_NEXT_PANE)),
        wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F6, ToMenuId(ID_PREV_PANE)),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F1, ToMenuId(ID_HELP)),
        wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F1, ToMenuId(ID_CONTEXT_HELP)),
    };
    return wxAcceleratorTable(static_cast<int>(std::size(entries)), entries);
}

void UpdateRecentFileMenu(wxMenuBar* pMenuBar, const CRecentFileList& files)
{
    const int nFile = pMenuBar->FindMenu("File");
    // FindMenu ignores the mnemonic mark, so "File" matches the "&File" title.
    if (nFile == wxNOT_FOUND)
        return;
    wxMenu* pFile = pMenuBar->GetMenu(static_cast<size_t>(nFile));
    // Goes through the whole number range because the previous list may have been longer than the
    // new one. Destroy also deletes the item, where Remove would just detach it.
    for (int nId = ID_FILE_MRU_FIRST; nId <= ID_FILE_MRU_LAST; ++nId) {
        if (pFile->FindItem(ToMenuId(nId)) != nullptr)
            pFile->Destroy(ToMenuId(nId));
    }
    // Found after the removal, since every item taken out above Exit shifts its index.
    size_t nPosition = RecentFilePosition(pFile);
    if (files.GetCount() == 0) {
        pFile->Insert(nPosition, ToMenuId(ID_FILE_MRU_FIRST), "Recent File", "Open this batch file")->Enable(false);
        return;
    }
    // Entries beyond MAX_FILES are left out, however many the list holds.
    for (int i = 0; i < files.GetCount() && i < CRecentFileList::MAX_FILES; ++i) {
        // "&" in a path would turn the next letter into a mnemonic.
        wxString strPath = ToDisplayText(files.Get(i));
        strPath.Replace("&", "&&");
        // The position advances with each file to keep the list's order: the first goes in at 9 as
        // "&1", the second at 10 as "&2". The path is an argument, not part of the format, so a
        // percent sign in it does no harm.
        pFile->Insert(nPosition++, ToMenuId(ID_FILE_MRU_FIRST + i), wxString::Format("&%d %s", i + 1, strPath),
                      "Open this batch file");
    }
}
