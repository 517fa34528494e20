/*
 * Keeps one host in the returned closure; each call builds a new dialog with its own copy of it.
 */
#include "runner/ui/ProgressDialogFactory.h"

#include "model/ui/CQMRDoc.h"
#include "runner/ui/CProgressDlg.h"

ProgressDialogFactory MakeProgressDialogFactory(CProgressDlgHost host)
{
    return [host = std::move(host)](wxWindow* pParent, CQMRDoc& doc) -> std::unique_ptr<IProgressDialog> {
        return std::make_unique<CProgressDlg>(pParent, doc.GetBatch(), doc.GetContext(), host);
    };
}
