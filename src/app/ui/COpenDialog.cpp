/*
 * Wraps the shared file picker as a modal call with dialog-style results.
 */
#include "app/ui/COpenDialog.h"

#include "app/ui/IFilePicker.h"

#include <wx/defs.h>
#include <wx/string.h>

COpenDialog::COpenDialog(wxWindow* pParent)
    : m_pParent(pParent)
{
}

int COpenDialog::DoModalGetPath(std::string& strPath)
{
    strPath.clear();
    // A local receives the choice, so strPath stays empty on cancel.
    std::string strChosen;
    if (!GetFilePicker().ChooseOpenPath(m_pParent, "Select File", {}, wxString(), strChosen))
        return wxID_CANCEL;
    strPath = strChosen;
    return wxID_OK;
}
