#include "app/FirstStart.h"

#include "settings/CSettings.h"
#include "platform/CFileHive.h"
#include "platform/LastError.h"
#include "platform/Paths.h"
#include "runner/RunHeadless.h"

#include <cerrno>

namespace {

std::string ErrorText(int nError) { return platform::ErrorText(nError); }

} // namespace

std::string GetDefaultInstallPath() { return platform::GetStateHome() + "/tarvex"; }

bool EnsureInstallation(CFileHive& machineHive, const std::string& strHelpFile, std::string& strError)
{
    if (platform::PathEntryExists(machineHive.GetPath()))
        return true;
    if (const int nError = platform::GetLastError(); nError != ENOENT && nError != ENOTDIR)
        return true;

    const std::string strInstallPath = GetDefaultInstallPath();
    if (!platform::CreateFolderPath(strInstallPath, LOG_FOLDER_MODE)) {
        strError = "Cannot create the folder " + strInstallPath + ": " + ErrorText(platform::GetLastError());
        return false;
    }
    const std::string strKey = CSettings::GetInstallKeyPath() + "\\" + CSettings::INSTALL_VERSION;
    if (!machineHive.SetValues(strKey, {{CSettings::VALUE_INSTALL_PATH, CRegValue::Text(strInstallPath)},
                                        {CSettings::VALUE_HELP_FILE, CRegValue::Text(strHelpFile)}})) {
        strError = "Cannot write the settings file " + machineHive.GetPath() + ": "
            + ErrorText(platform::GetLastError());
        return false;
    }
    return true;
}
