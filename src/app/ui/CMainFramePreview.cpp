// The Preview commands of the main frame: the "Preview" window for the open batch as it stands
// (saved or not), or for the entry selected in the entry list; its Start runs the batch.
#include "app/ui/CMainFrame.h"

#include "browser/ui/CListViewEx.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/CQMRView.h"
#include "resources/CommandIds.h"
#include "runner/ui/CPreviewDlg.h"

void CMainFrame::ShowPreview(bool bSelectedEntry)
{
    int nEntry = -1;
    if (bSelectedEntry) {
        auto* pList = m_pEditView != nullptr ? dynamic_cast<CListViewEx*>(m_pEditView->GetViewWindow()) : nullptr;
        if (pList == nullptr || pList->GetSelectedCount() != 1)
            return;
        nEntry = pList->GetNextSelected(-1);
        if (nEntry < 0 || nEntry >= m_doc.GetBatch().GetEntryCount())
            return;
    }
    int nResult = wxID_CLOSE;
    {
        CPreviewDlg dlg(this, m_doc.GetBatch(), m_context, nEntry);
        nResult = dlg.ShowModal();
    }
    // Start: the run itself, deciding again against the disk as it now stands.
    if (nResult == wxID_OK)
        wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, ToMenuId(ID_START_BATCH)));
}
