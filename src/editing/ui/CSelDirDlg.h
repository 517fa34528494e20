#pragma once
// The "Select Folder" dialog: a tree of the name space (the drive tree's binding and fill code,
// without hidden folders) and an edit box with the chosen path. Opened on a starting folder text;
// after OK the caller takes GetResult() (the edit box's text as typed; a folder that does not exist
// yet comes back as it was given). User-interface thread only.
#include "editing/forms/CSelectFolderForm.h"
#include "resources/CDlgBuilder.h"

#include <wx/dialog.h>

#include <memory>
#include <string>

class CNameSpace;
class CShellTreeBinding;
class CShellTreeCtrl;

class CSelDirDlg : public wxDialog {
public:
    // pNameSpace: none for this machine's.
    CSelDirDlg(wxWindow* pOwner, const std::string& strStart, std::shared_ptr<CNameSpace> pNameSpace = nullptr);
    ~CSelDirDlg() override;

    // Fills the tree and goes to the starting folder (what opening the dialog does).
    void Prepare();
    int RunModal();
    const std::string& GetResult() const { return m_pForm->GetResult(); }

    CShellTreeCtrl* GetTree() const { return m_pTree; }
    CSelectFolderForm& GetForm() { return *m_pForm; }

private:
    void OnText(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnGo(wxCommandEvent& event);

    CDlgBuilder m_controls;
    CShellTreeCtrl* m_pTree = nullptr;
    std::unique_ptr<CShellTreeBinding> m_pBinding;
    std::unique_ptr<CSelectFolderForm> m_pForm;
    bool m_bShowing = false;   // the form's text is being shown: no read back
};
