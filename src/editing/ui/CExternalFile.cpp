#include "editing/ui/CExternalFile.h"

#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"

#include <wx/textctrl.h>

namespace {
using F = CExternalFileForm;
} // namespace

CExternalFile::CExternalFile(wxWindow* pParent, CExternalFileForm& form, ScriptFileChooser fnChoose)
    : wxDialog(pParent, wxID_ANY, wxString())
    , m_form(form)
    , m_fnChoose(std::move(fnChoose))
{
    BindHelpKey(this, help::IDD_SCRIPT_ENTRY);
    m_controls.Create(this, CExternalFileForm::GetTemplate());
    m_pathBox = CBytesBox(m_controls.Get<wxTextCtrl>(F::IDC_PATH));
    m_pathBox.Set(m_form.m_strPathText);
    Bind(wxEVT_RADIOBUTTON, &CExternalFile::OnType, this, F::IDC_WSH);
    Bind(wxEVT_RADIOBUTTON, &CExternalFile::OnType, this, F::IDC_DOS);
    Bind(wxEVT_BUTTON, &CExternalFile::OnBrowse, this, F::IDC_BROWSE);
    Bind(wxEVT_BUTTON, &CExternalFile::OnOk, this, wxID_OK);
    ShowForm();
    m_controls.Find(F::IDC_PATH)->SetFocus();
    CentreOnParent();
}

void CExternalFile::ShowForm()
{
    m_controls.CheckRadio({F::IDC_WSH, F::IDC_DOS},
                          m_form.IsWshChecked() ? F::IDC_WSH : m_form.IsDosChecked() ? F::IDC_DOS : 0);
}

void CExternalFile::OnType(wxCommandEvent& event)
{
    m_form.ClickType(event.GetId());
    ShowForm();
}

void CExternalFile::OnBrowse(wxCommandEvent&)
{
    std::string strPath = m_pathBox.Get();   // the chooser starts at the box's path
    if (m_fnChoose && m_fnChoose(this, strPath))
        m_pathBox.Set(strPath);
}

void CExternalFile::OnOk(wxCommandEvent&)
{
    m_form.m_strPathText = m_pathBox.Get();
    if (!m_form.Ok()) {
        ShowDlgMessage(this, {"no-type", CExternalFileForm::NO_TYPE_TEXT, "Tarvex"});
        return;
    }
    EndDialogWith(this, wxID_OK);
}
