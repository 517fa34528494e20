#include "editing/ui/SetupDlgSeams.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

AttributeEditor DefaultAttributeEditor() { return {}; }

FolderChooser DefaultFolderChooser() { return {}; }

KnownTypesReader DefaultKnownTypesReader()
{
    return [] { return ReadKnownFileTypes(GetMimeFoldersOfEnvironment()); };
}

CKnownFileTypes ReadKnownTypesForDialog(wxWindow* pParent, const KnownTypesReader& reader)
{
    CKnownFileTypes known;
    {
        wxBusyCursor wait;
        if (reader)
            known = reader();
    }
    if (!known.m_bAnyRead) {
        wxMessageDialog dlg(pParent, KNOWN_TYPES_ERROR_TEXT, wxString(), wxOK);
        dlg.ShowModal();
    }
    return known;
}
