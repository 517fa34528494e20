#pragma once
// The path box (Ctrl+L in the browser panes): a folder's path typed, with the folder names of the
// disk completed as one types, for the tree to select. User-interface thread only.
#include <wx/dialog.h>

#include <string>

class wxTextCtrl;

class CPathBoxDlg : public wxDialog {
public:
    CPathBoxDlg(wxWindow* pParent, const std::string& strPath);
    // The typed text as bytes (UTF-8 of what is shown).
    std::string GetPath() const;

private:
    wxTextCtrl* m_pPath;
};
