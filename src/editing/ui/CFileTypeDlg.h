#pragma once
// The "File Type Property Setup" dialog (and "Delete File Type Setup"): places the controls of its
// template, shows what CFileTypeForm says and forwards the user's gestures to it. The document
// keeps one and reuses it; after OK the caller reads m_strSource, m_strDestination, m_dwFlags and
// m_listItems. User-interface thread only.
#include "editing/forms/CFileTypeForm.h"
#include "resources/CDlgBuilder.h"
#include "editing/ui/SetupDlgSeams.h"

#include <wx/dialog.h>

class CComboBoxEx;
class IBrowserState;
struct CSetupResult;

class CFileTypeDlg : public wxDialog {
public:
    explicit CFileTypeDlg(wxWindow* pParent);

    // Takes the folders from the browser (none: keeps the last ones), opens on the entry (none: a
    // new entry) in the mode, and runs modally: wxID_OK or wxID_CANCEL.
    int RunSetup(IBrowserState* pBrowser, const CDirCopy* pEntry, bool bDelete);
    // RunSetup without the modal run: the dialog is ready to be shown.
    void Prepare(IBrowserState* pBrowser, const CDirCopy* pEntry, bool bDelete);
    // After OK: the fields as a setup result; the dialog's list of items is emptied.
    void HandOver(CSetupResult& result);

    CFileTypeForm& GetForm() { return m_form; }
    const CDlgBuilder& GetControls() const { return m_controls; }
    CComboBoxEx* GetSpeedBox() const { return m_pSpeedBox; }

    AttributeEditor m_fnEditAttributes;
    FolderChooser m_fnChooseFolder;
    KnownTypesReader m_fnReadKnownTypes;

    // The fields the caller reads after OK (the form's).
    std::vector<std::string>& m_listItems;
    uint32_t& m_dwFlags;
    std::string& m_strDestination;
    std::string& m_strSource;

private:
    void ShowForm();
    void ShowStates();
    void ReadControls();
    void OnCheck(wxCommandEvent& event);
    void OnAddEntry(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnAdvanced(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CFileTypeForm m_form;
    CDlgBuilder m_controls;
    CComboBoxEx* m_pSpeedBox = nullptr;
};
