#pragma once
// "WSH, Dos Batch File Entry": the script file and its type for a script entry. The form is the
// document's (it keeps its fields between uses); this window shows it for one run.
#include "editing/forms/CExternalFileForm.h"
#include "resources/CBytesBox.h"
#include "resources/CDlgBuilder.h"

#include <functional>
#include <string>

#include <wx/dialog.h>

// The browse button's picker ("Select File", every file): true and the path on OK.
using ScriptFileChooser = std::function<bool(wxWindow* pParent, std::string& strPath)>;

class CExternalFile : public wxDialog {
public:
    // The form must have been opened (CExternalFileForm::Open) and outlive the dialog.
    CExternalFile(wxWindow* pParent, CExternalFileForm& form, ScriptFileChooser fnChoose);

    CExternalFileForm& GetForm() { return m_form; }
    const CDlgBuilder& GetControls() const { return m_controls; }

private:
    void ShowForm();
    void OnType(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CExternalFileForm& m_form;
    ScriptFileChooser m_fnChoose;
    CDlgBuilder m_controls;
    CBytesBox m_pathBox;
};
