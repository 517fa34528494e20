#include "app/ui/SetupDialogsInstall.h"

#include "app/ui/COpenDialog.h"
#include "editing/ui/CSetupDialogs.h"
#include "editing/ui/FileTypeSetupRun.h"
#include "model/ui/CQMRDoc.h"

#include <wx/defs.h>

#include <memory>

void InstallSetupDialogs(CQMRDoc& doc)
{
    CSetupDialogHost host;
    host.m_fnParent = [&doc] { return doc.GetFrameWindow(); };
    host.m_fnChooseScript = [](wxWindow* pParent, std::string& strPath) {
        COpenDialog dlg(pParent);
        return dlg.DoModalGetPath(strPath) == wxID_OK;
    };
    AddFileTypeDialogs(host);
    doc.SetSetupRuns(std::make_unique<CSetupDialogs>(std::move(host)));
}
