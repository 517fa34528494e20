/*
 * Supplies the process-wide file picker: a wx dialog by default, or whatever SetFilePicker last
 * put in the shared pointer.
 */
#include "app/ui/IFilePicker.h"

#include "resources/DisplayText.h"

#include <wx/filedlg.h>

namespace {

class CPlatformFilePicker : public IFilePicker {
public:
    bool ChooseOpenPath(wxWindow* pParent, const wxString& strTitle, const std::string& strFolder,
                        const wxString& strWildcard, std::string& strPath) override
    {
        wxFileDialog dlg(pParent, strTitle, ToDisplayText(strFolder), wxString(),
                         strWildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : strWildcard,
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        // On cancel the caller's strPath is left untouched.
        if (dlg.ShowModal() != wxID_OK)
            return false;
        // Takes the path as bytes in the file-name encoding, as the rest of the program keeps
        // paths.
        strPath = std::string(dlg.GetPath().fn_str());
        return !strPath.empty();
    }
};

IFilePicker* g_pPicker = nullptr;

} // namespace

IFilePicker& GetFilePicker()
{
    // Built at the first call and kept until the process ends.
    static CPlatformFilePicker s_platform;
    return g_pPicker != nullptr ? *g_pPicker : s_platform;
}

void SetFilePicker(IFilePicker* pPicker)
{
    g_pPicker = pPicker;
}
