#include "runner/ui/ViewRunLog.h"

#include "settings/CSettings.h"
#include "settings/StringTable.h"
#include "resources/DisplayText.h"
#include "runner/LogViewer.h"

#include <wx/msgdlg.h>

void ViewRunLog(wxWindow* pOwner, CSettings& settings, const LogViewerStarter& fnStart)
{
    const std::string strLogPath = settings.ReadInstallValue(EInstallValue::LOG_FILE);
    const std::string strMessage = fnStart ? fnStart(strLogPath) : StartLogViewer(strLogPath);
    if (strMessage.empty())
        return;
    wxMessageDialog box(pOwner, ToDisplayText(strMessage), ToDisplayText(LoadString(IDS_APP_TITLE)),
                        wxOK | wxICON_ERROR);
    box.ShowModal();
}
