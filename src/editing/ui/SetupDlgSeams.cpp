/*
 * Wraps the attribute dialog, the folder dialog and the reader of known types as callables, each
 * dialog being built for one call. ReadKnownTypesForDialog runs a reader and reports when nothing
 * could be read, but still returns the result.
 */
#include "editing/ui/SetupDlgSeams.h"

#include "editing/ui/CSelDirDlg.h"
#include "editing/ui/CSetAttributes.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

AttributeEditor DefaultAttributeEditor()
{
    return [](wxWindow* pParent, uint32_t& dwFlags) {
        CSetAttributes dlg(pParent, &dwFlags);
        return dlg.DoModal() == wxID_OK;
    };
}

FolderChooser DefaultFolderChooser()
{
    return [](wxWindow* pParent, std::string& strFolder) {
        CSelDirDlg dlg(pParent, strFolder);
        if (dlg.RunModal() != wxID_OK)
            return false;
        strFolder = dlg.GetResult();
        return true;
    };
}

KnownTypesReader DefaultKnownTypesReader()
{
    return [] { return ReadKnownFileTypes(GetMimeFoldersOfEnvironment()); };
}

CKnownFileTypes ReadKnownTypesForDialog(wxWindow* pParent, const KnownTypesReader& reader)
{
    CKnownFileTypes known;
    {
        // The block ends the wait cursor before the message box can open.
        wxBusyCursor wait;
        // An empty reader is skipped, and the default-made value goes through the same check
        // below.
        if (reader)
            known = reader();
    }
    if (!known.m_bAnyRead) {
        wxMessageDialog dlg(pParent, KNOWN_TYPES_ERROR_TEXT, wxString(), wxOK);
        dlg.ShowModal();
    }
    return known;
}
