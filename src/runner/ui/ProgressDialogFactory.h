#pragma once
// The factory that start-up installs into the document, so that Start Batch File shows the
// "Process Files" dialog: doc.SetProgressDialogFactory(MakeProgressDialogFactory()).
#include "model/ui/IProgressDialog.h"
#include "runner/ui/CProgressDlgHost.h"

// Each dialog runs the document's batch with the document's context (settings, run switches, exit code).
ProgressDialogFactory MakeProgressDialogFactory(CProgressDlgHost host = {});
