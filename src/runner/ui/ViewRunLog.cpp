#include "runner/ui/ViewRunLog.h"

#include "settings/CSettings.h"
#include "settings/StringTable.h"
#include "platform/FolderEnum.h"
#include "resources/DisplayText.h"
#include "runner/LogViewer.h"

#include <wx/msgdlg.h>

std::string GetMissingLogMessage(const std::string& strLogPath)
{
    if (strLogPath.empty())
        return "No batch file has been run yet, so there is no log to show.";
    platform::CFindData data;
    if (!platform::LookUpFile(strLogPath, data))
        return "The log of the last run was not found: " + strLogPath;
    return {};
}

void ViewRunLog(wxWindow* pOwner, CSettings& settings, const LogViewerStarter& fnStart)
{
    ViewLogFile(pOwner, settings.ReadInstallValue(EInstallValue::LOG_FILE), fnStart);
}

void ViewLogFile(wxWindow* pOwner, const std::string& strLogPath, const LogViewerStarter& fnStart)
{
    const wxString strCaption = ToDisplayText(LoadString(IDS_APP_TITLE));
    // An editor started on nothing would show nothing (or an empty new file): say why instead.
    const std::string strMissing = GetMissingLogMessage(strLogPath);
    if (!strMissing.empty()) {
        wxMessageDialog box(pOwner, ToDisplayText(strMissing), strCaption, wxOK | wxICON_INFORMATION);
        box.ShowModal();
        return;
    }
    const std::string strMessage = fnStart ? fnStart(strLogPath) : StartLogViewer(strLogPath);
    if (strMessage.empty())
        return;
    wxMessageDialog box(pOwner, ToDisplayText(strMessage), strCaption, wxOK | wxICON_ERROR);
    box.ShowModal();
}
