/*
 * Supplies the callables that open the file-type and folder-types dialogs and puts them into a
 * host's empty slots. The file-type run reuses one dialog between calls, while the folder-types
 * editor makes a new one each time.
 */
#include "editing/ui/FileTypeSetupRun.h"

#include "editing/ui/CFileTypeDlg.h"
#include "editing/ui/CFolderSetupDlg.h"

#include <wx/weakref.h>

#include <memory>

FileTypeSetupRun MakeFileTypeSetupRun()
{
    // A std::function can be copied, so the shared pointer lets its copies use the same dialog.
    // The weak reference becomes null when the window is destroyed, for example with its parent,
    // and the next run then makes another.
    auto pDialog = std::make_shared<wxWeakRef<CFileTypeDlg>>();
    return [pDialog](wxWindow* pParent, IBrowserState* pBrowser, const CDirCopy* pEntry, bool bDelete,
                     CSetupResult& result) {
        if (!*pDialog)
            *pDialog = new CFileTypeDlg(pParent);
        CFileTypeDlg& dlg = **pDialog;
        if (dlg.RunSetup(pBrowser, pEntry, bDelete) != wxID_OK)
            return false;
        dlg.HandOver(result);
        return true;
    };
}

FolderTypesEditor MakeFolderTypesEditor()
{
    return [](wxWindow* pParent, std::vector<std::string>& lstTypes, uint32_t& dwFlags) {
        CFolderSetupDlg dlg(pParent);
        dlg.RunSetup(lstTypes, std::string(), dwFlags);
    };
}

void AddFileTypeDialogs(CSetupDialogHost& host)
{
    if (!host.m_fnRunFileTypeSetup)
        host.m_fnRunFileTypeSetup = MakeFileTypeSetupRun();
    if (!host.m_fnEditFolderTypes)
        host.m_fnEditFolderTypes = MakeFolderTypesEditor();
    if (!host.m_fnChooseFolder)
        host.m_fnChooseFolder = DefaultFolderChooser();
}
