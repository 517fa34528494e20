#pragma once
// The document's three setup dialogs as the entry commands run them. It owns the dialogs' forms for
// the document's life, so each dialog opens with what its last use left; each run makes the window
// anew from its form. The dialogs it opens in turn (Select Folder, Folder File Type Setup, the file
// picker, the file-type dialog itself) come in through the host, so they can be built apart and
// stubbed in tests. User-interface thread only.
#include "model/ISetupRuns.h"
#include "editing/forms/CExternalFileForm.h"
#include "editing/forms/CFileDlgForm.h"
#include "editing/ui/CExternalFile.h"
#include "editing/ui/CFileDlg.h"

#include <functional>

class wxWindow;

// The file-type dialog's run (MakeFileTypeSetupRun's in the program; tests give their own).
using FileTypeSetupRun = std::function<bool(wxWindow* pParent, IBrowserState* pBrowser, const CDirCopy* pEntry,
                                            bool bDelete, CSetupResult& result)>;

struct CSetupDialogHost {
    std::function<wxWindow*()> m_fnParent;   // the frame window the dialogs belong to
    FolderChooser m_fnChooseFolder;
    FolderTypesEditor m_fnEditFolderTypes;
    ScriptFileChooser m_fnChooseScript;
    FileTypeSetupRun m_fnRunFileTypeSetup;   // none: the file-type commands answer Cancel
};

class CSetupDialogs : public ISetupRuns {
public:
    explicit CSetupDialogs(CSetupDialogHost host);

    bool RunFileTypeSetup(IBrowserState* pBrowser, const CDirCopy* pEntry, bool bDelete,
                          CSetupResult& result) override;
    bool RunCopySetup(IBrowserState* pBrowser, bool bFiles, const CDirCopy* pEntry, bool bDelete,
                      CSetupResult& result) override;
    bool RunScriptSetup(IBrowserState* pBrowser, const CDirCopy* pEntry, CSetupResult& result) override;

    CFileDlgForm& GetCopyForm() { return m_copyForm; }
    CExternalFileForm& GetScriptForm() { return m_scriptForm; }
    CSetupDialogHost& GetHost() { return m_host; }

private:
    wxWindow* Parent() const { return m_host.m_fnParent ? m_host.m_fnParent() : nullptr; }

    CSetupDialogHost m_host;
    CFileDlgForm m_copyForm;
    CExternalFileForm m_scriptForm;
};
