/*
 * Runs the copy and script dialogs by loading a kept form, showing a new window over it and
 * handing out the result only after OK; on Cancel the caller's result stays untouched. The
 * file-type run is passed on whole to the host's callable.
 */
#include "editing/ui/CSetupDialogs.h"

#include "model/CDirCopy.h"

CSetupDialogs::CSetupDialogs(CSetupDialogHost host)
    : m_host(std::move(host))
{
}

bool CSetupDialogs::RunFileTypeSetup(IBrowserState* pBrowser, const CDirCopy* pEntry, bool bDelete,
                                     CSetupResult& result)
{
    // An empty callable is tested first, since calling it would throw std::bad_function_call.
    return m_host.m_fnRunFileTypeSetup && m_host.m_fnRunFileTypeSetup(Parent(), pBrowser, pEntry, bDelete, result);
}

bool CSetupDialogs::RunCopySetup(IBrowserState* pBrowser, bool bFiles, const CDirCopy* pEntry, bool bDelete,
                                 CSetupResult& result)
{
    m_copyForm.RunSetupOpen(pBrowser, bFiles, pEntry, bDelete);
    CFileDlg dlg(Parent(), m_copyForm, CFileDlgHost{m_host.m_fnChooseFolder, m_host.m_fnEditFolderTypes});
    if (dlg.ShowModal() != wxID_OK)
        return false;
    result = m_copyForm.TakeResult();
    return true;
}

bool CSetupDialogs::RunScriptSetup(IBrowserState*, const CDirCopy* pEntry, CSetupResult& result)
{
    m_scriptForm.Open(pEntry);
    CExternalFile dlg(Parent(), m_scriptForm, m_host.m_fnChooseScript);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    // The reset clears whatever the caller's object held; only the path and flags are filled in
    // here.
    result = CSetupResult{};
    result.strSource = m_scriptForm.m_strPath;
    result.dwFlags = m_scriptForm.m_dwFlags;
    return true;
}
