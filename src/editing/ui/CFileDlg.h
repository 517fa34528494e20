#pragma once
// The Copy File Property Setup dialog (copy or delete, files or folders) as a window over its form:
// the controls come from the form's template, gestures go to the form, and after each the window
// shows what the form says. The form is the document's and outlives this window, which lives for
// one run.
#include "editing/forms/CFileDlgForm.h"
#include "resources/CBytesBox.h"
#include "resources/CDlgBuilder.h"
#include "editing/ui/SetupDlgSeams.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

class CComboBoxEx;
class wxListBox;

// Folder File Type Setup on the folder types and the flags word, edited in place.
using FolderTypesEditor = std::function<void(wxWindow* pParent, std::vector<std::string>& lstTypes, uint32_t& dwFlags)>;

struct CFileDlgHost {
    FolderChooser m_fnChooseFolder;        // none: the "..." buttons do nothing
    FolderTypesEditor m_fnEditFolderTypes; // none: "File T&ype Setup" does nothing
};

class CFileDlg : public wxDialog {
public:
    // The form must have been opened (RunSetupOpen).
    CFileDlg(wxWindow* pParent, CFileDlgForm& form, CFileDlgHost host);

    CFileDlgForm& GetForm() { return m_form; }
    wxWindow* GetControl(int nTemplateId) const;

private:
    // Shows every control as the form says; the speed box's text only when told.
    void ShowForm(bool bSpeedText = false);
    void ShowList(wxListBox* pList, const std::vector<std::string>& lstItems, unsigned nRevision,
                  unsigned& nShownRevision, bool bProcessList);
    void TakeTexts();
    std::string GetSpeedText() const;

    void OnCheck(wxCommandEvent& event);
    void OnListSelect(wxCommandEvent& event);
    void OnAddEntry(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnFolderTypes(wxCommandEvent& event);
    void OnAdvanced(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CFileDlgForm& m_form;
    CFileDlgHost m_host;
    CDlgBuilder m_controls;
    CBytesBox m_sourceBox;
    CBytesBox m_destBox;
    CComboBoxEx* m_pSpeedBox = nullptr;
    wxListBox* m_pChooseList = nullptr;
    wxListBox* m_pProcessList = nullptr;
    unsigned m_nChooseShown = ~0u;
    unsigned m_nProcessShown = ~0u;
};
