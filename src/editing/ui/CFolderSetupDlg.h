#pragma once
// The "Folder File Type Setup" dialog: the file types inside the folders of a folder entry. Shows
// what CFolderSetupForm says; on OK the caller's list holds the new types (and its flags word may
// gain EF_ALL_BUT), on Cancel both are unchanged. User-interface thread only.
#include "editing/forms/CFolderSetupForm.h"
#include "resources/CDlgBuilder.h"
#include "editing/ui/SetupDlgSeams.h"

#include <wx/dialog.h>

class CComboBoxEx;

class CFolderSetupDlg : public wxDialog {
public:
    explicit CFolderSetupDlg(wxWindow* pParent);

    // Runs modally on the caller's list and flags word (the source folder is not used).
    int RunSetup(std::vector<std::string>& lstTypes, const std::string& strSource, uint32_t& dwFlags);
    // RunSetup without the modal run: the dialog is ready to be shown on the list and word.
    void Prepare(std::vector<std::string>& lstTypes, uint32_t& dwFlags);

    CFolderSetupForm& GetForm() { return m_form; }
    const CDlgBuilder& GetControls() const { return m_controls; }
    CComboBoxEx* GetSpeedBox() const { return m_pSpeedBox; }

    KnownTypesReader m_fnReadKnownTypes;

private:
    void ShowStates();
    void ReadControls();
    void OnCheck(wxCommandEvent& event);
    void OnAddEntry(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CFolderSetupForm m_form;
    CDlgBuilder m_controls;
    CComboBoxEx* m_pSpeedBox = nullptr;
};
