#include "app/ui/COpenDialog.h"

#include "app/ui/IFilePicker.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <algorithm>

COpenDialog::COpenDialog(wxWindow* pParent)
    : m_pParent(pParent)
{
}

int COpenDialog::DoModalGetPath(std::string& strPath)
{
    // It starts in the folder of the path it is given (the box's text).
    const size_t nSlash = strPath.rfind('/');
    const std::string strFolder = nSlash == std::string::npos ? std::string() : strPath.substr(0, std::max<size_t>(nSlash, 1));
    strPath.clear();
    std::string strChosen;
    if (!GetFilePicker().ChooseOpenPath(m_pParent, "Select File", strFolder, wxString(), strChosen))
        return wxID_CANCEL;
    strPath = strChosen;
    return wxID_OK;
}
