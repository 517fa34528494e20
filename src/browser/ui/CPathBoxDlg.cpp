/*
 * Builds a dialog with one text field, filled with the given path and selected, so that typing
 * replaces it; GetPath reads the field, so it must be called while the dialog still exists.
 */
#include "browser/ui/CPathBoxDlg.h"

#include "resources/DisplayText.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CPathBoxDlg::CPathBoxDlg(wxWindow* pParent, const std::string& strPath)
    : wxDialog(pParent, wxID_ANY, "Go to Folder")
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(new wxStaticText(this, wxID_ANY, "&Folder:"), wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP));
    m_pPath = new wxTextCtrl(this, wxID_ANY, ToDisplayText(strPath), wxDefaultPosition, wxSize(420, -1),
                             wxTE_PROCESS_ENTER);
    m_pPath->AutoCompleteDirectories();
    // With wxTE_PROCESS_ENTER the field receives Enter itself instead of the default button, so
    // the dialog is closed here.
    m_pPath->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    pSizer->Add(m_pPath, wxSizerFlags().Expand().Border());
    pSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM));
    SetSizerAndFit(pSizer);
    m_pPath->SetFocus();
    m_pPath->SelectAll();
}

std::string CPathBoxDlg::GetPath() const { return m_pPath->GetValue().utf8_string(); }
