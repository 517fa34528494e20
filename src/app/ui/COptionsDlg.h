#pragma once
// The "Set Options" dialog: the run options, the folder the Open dialog starts in (with "..." to
// Select Folder) and the last run's log path, read anew at every opening and written on OK. The
// main frame owns one (MakeOptionsHandler). User-interface thread only.
#include "app/COptionsForm.h"
#include "resources/CDlgBuilder.h"
#include "editing/ui/SetupDlgSeams.h"

#include <wx/dialog.h>


#include <functional>

struct CAppContext;

class COptionsDlg : public wxDialog {
public:
    COptionsDlg(wxWindow* pParent, CSettings& settings);

    // Reads the settings into the controls (what opening the dialog does); RunModal = Prepare + modal run.
    void Prepare();
    int RunModal();

    COptionsForm& GetForm() { return m_form; }
    FolderChooser m_fnChooseFolder;
    // "Default File Configuration...": edits the form's defaults (by default in the file-type dialog).
    std::function<void(wxWindow* pParent, COptionsForm& form)> m_fnEditDefaults;

private:
    void OnBrowse(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnDefaults(wxCommandEvent& event);

    COptionsForm m_form;
    CDlgBuilder m_controls;
};

// The frame's Options handler: shows the one options dialog it keeps (made at first use, a child
// of the frame, so it goes with the frame).
std::function<void(wxWindow* pParent)> MakeOptionsHandler(CAppContext& context);
