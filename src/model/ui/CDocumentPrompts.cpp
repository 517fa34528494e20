#include "model/ui/CDocumentPrompts.h"

#include "settings/StringTable.h"
#include "resources/DisplayText.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

namespace {

wxString BoxCaption()
{
    return ToDisplayText(LoadString(IDS_APP_TITLE));
}

} // namespace

IDocumentPrompts::EAnswer CDocumentPrompts::AskSaveChanges(wxWindow* pParent, const wxString& strName)
{
    wxMessageDialog dlg(pParent, wxString::Format("Save changes to %s?", strName), BoxCaption(),
                        wxYES_NO | wxCANCEL | wxICON_WARNING);
    switch (dlg.ShowModal()) {
    case wxID_YES:
        return EAnswer::SAVE;
    case wxID_NO:
        return EAnswer::DISCARD;
    // Cancel and any other way of ending the box arrive here, so a missing answer does not count
    // as leave to discard.
    default:
        return EAnswer::CANCEL;
    }
}

bool CDocumentPrompts::ChooseSavePath(wxWindow* pParent, const std::string& strCurrent, std::string& strPath)
{
    wxString strFolder, strName;
    if (!strCurrent.empty()) {
        const size_t nSlash = strCurrent.rfind('/');
        // "/data/a.qmr" splits into "/data/" and "a.qmr"; a path without a slash leaves the folder
        // empty.
        strFolder = nSlash == std::string::npos ? wxString() : ToDisplayText(strCurrent.substr(0, nSlash + 1));
        strName = ToDisplayText(nSlash == std::string::npos ? strCurrent : strCurrent.substr(nSlash + 1));
    }
    wxFileDialog dlg(pParent, "Save As", strFolder, strName, "QMR Files (*.qmr)|*.qmr|All Files (*.*)|*",
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    strPath = std::string(dlg.GetPath().fn_str());
    const size_t nSlash = strPath.rfind('/');
    const std::string strBase = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
    // The dot is looked for in the last path part alone: under the first filter "/x.d/list"
    // becomes "/x.d/list.qmr", while "list.txt" keeps its name.
    if (dlg.GetFilterIndex() == 0 && !strBase.empty() && strBase.find('.') == std::string::npos)
        strPath += ".qmr";
    return !strPath.empty();
}

void CDocumentPrompts::ShowFileError(wxWindow* pParent, const wxString& strMessage)
{
    // wx's own box, as start-up's: GTK's boxes show no icon.
    wxGenericMessageDialog dlg(pParent, strMessage, BoxCaption(), wxOK | wxICON_ERROR);
    dlg.ShowModal();
}
