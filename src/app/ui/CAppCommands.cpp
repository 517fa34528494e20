#include "app/ui/CAppCommands.h"

#include "settings/CSettings.h"
#include "app/ui/CAboutDlg.h"
#include "settings/CAppContext.h"
#include "app/ui/IFilePicker.h"
#include "model/ui/CQMRDoc.h"
#include "resources/CommandIds.h"

#include <wx/frame.h>

CAppCommands::CAppCommands(CAppContext& context, CQMRDoc& doc)
    : m_context(context)
    , m_doc(doc)
{
}

bool CAppCommands::OnCommand(int nId)
{
    switch (nId) {
    case ID_FILE_NEW:
        m_doc.DoFileNew();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_APP_ABOUT: {
        CAboutDlg dlg(m_pFrame);
        dlg.ShowModal();
        return true;
    }
    case ID_APP_EXIT:
        // Without a frame Exit does nothing, yet it still counts as handled.
        if (m_pFrame != nullptr)
            m_pFrame->Close();
        return true;
    default:
        if (nId >= ID_FILE_MRU_FIRST && nId <= ID_FILE_MRU_LAST) {
            OnOpenRecent(nId - ID_FILE_MRU_FIRST);
            return true;
        }
        return false;
    }
}

bool CAppCommands::OnUpdateCommand(int nId, wxUpdateUIEvent& event)
{
    if (nId >= ID_FILE_MRU_FIRST && nId <= ID_FILE_MRU_LAST) {
        // With three recent files, offsets 0 to 2 are enabled and offset 3 is disabled.
        event.Enable(nId - ID_FILE_MRU_FIRST < m_doc.GetRecentFiles().GetCount());
        return true;
    }
    return false;
}

void CAppCommands::OnFileOpen()
{
    const std::string strFolder = m_context.GetSettings().GetQmrFilePath();
    std::string strPath;
    // Cancelling the picker returns before the document is touched.
    if (!GetFilePicker().ChooseOpenPath(m_pFrame, "Open", strFolder,
                                        "QMR Files (*.qmr)|*.qmr|All Files (*.*)|*", strPath))
        return;
    m_doc.DoFileOpen(strPath);
}

void CAppCommands::OnOpenRecent(int nIndex)
{
    CRecentFileList& files = m_doc.GetRecentFiles();
    // The index is checked again here because this method is public and can be called without the
    // menu's enabling.
    if (nIndex < 0 || nIndex >= files.GetCount())
        return;
    const std::string strPath = files.Get(nIndex);
    bool bFailed = false;
    // A false result alone is not enough to drop the entry; bFailed must be set as well.
    if (!m_doc.DoFileOpen(strPath, &bFailed) && bFailed) {
        // The file is gone or damaged (not a question answered Cancel): it leaves the list.
        files.RemoveAt(nIndex);
        files.Save(m_context.GetSettings());
        m_doc.NotifyChanged();
    }
}
