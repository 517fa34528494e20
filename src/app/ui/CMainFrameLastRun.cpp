// The main frame's pane for the open batch file's last run: its time and result from its log, so a
// user opening the batch file in the morning sees how the night went.
#include "app/ui/CFrameStatusBar.h"
#include "app/ui/CMainFrame.h"
#include "model/ui/CQMRDoc.h"
#include "runner/RunBatchThread.h"
#include "settings/CAppContext.h"
#include "settings/CSettings.h"

void CMainFrame::UpdateLastRunStatus()
{
    auto* pStatusBar = dynamic_cast<CFrameStatusBar*>(GetStatusBar());
    if (pStatusBar == nullptr || m_bDestroying)
        return;
    const std::string& strBatch = m_doc.GetFilePath();
    const std::string strLog = strBatch.empty()
        ? std::string()
        // The read that never ends the program: a status line is no reason to.
        : BuildLogPath(m_context.GetSettings().ReadInstallPathForOpen(), strBatch);
    if (m_lastRun.Update(strBatch, strLog))
        pStatusBar->SetLastRun(m_lastRun.GetText());
}
