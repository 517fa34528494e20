/*
 * Makes sure the machine settings file exists before the program reads its settings. With no file,
 * the log folder is made first and then the installation key, so the key is not written when the
 * folder fails. With a file already there, only a stale help path is repaired, and the result of
 * that repair does not affect the return value.
 */
#include "app/FirstStart.h"

#include "settings/CSettings.h"
#include "platform/CFileHive.h"
#include "platform/LastError.h"
#include "platform/Paths.h"
#include "runner/RunHeadless.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace {

std::string ErrorText(int nError) { return platform::ErrorText(nError); }

} // namespace

std::string GetDefaultInstallPath() { return platform::GetStateHome() + "/tarvex"; }

namespace {

bool IsRegularFile(const std::string& strPath)
{
    struct stat st {};
    return !strPath.empty() && ::stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A "Help File" that names no book (the build tree a first start came from is gone) becomes the
// installed book, when there is one. A key that cannot be read or written is left to the settings.
void RepairHelpFile(CFileHive& machineHive, const std::string& strHelpFile)
{
    if (!IsRegularFile(strHelpFile))
        return;
    // Only the first subkey listed is examined and repaired. A missing value, one of another type
    // and a path that names no regular file all lead to the write below.
    const std::string strRoot = CSettings::GetInstallKeyPath();
    std::vector<std::string> lstSubKeys;
    if (!machineHive.GetSubKeyNames(strRoot, lstSubKeys) || lstSubKeys.empty())
        return;
    const std::string strKey = strRoot + "\\" + lstSubKeys.front();
    CRegValue value;
    if (machineHive.QueryValue(strKey, CSettings::VALUE_HELP_FILE, value) && value.m_dwType == REG_SZ
        && IsRegularFile(value.m_strData))
        return;
    machineHive.SetValues(strKey, {{CSettings::VALUE_HELP_FILE, CRegValue::Text(strHelpFile)}});
}

} // namespace

bool EnsureInstallation(CFileHive& machineHive, const std::string& strHelpFile, std::string& strError)
{
    if (platform::PathEntryExists(machineHive.GetPath())) {
        RepairHelpFile(machineHive, strHelpFile);
        return true;
    }
    // The error must be read before another platform call can replace it. Only "no such entry" and
    // "a parent is not a folder" prove the file absent; after another error, such as denied
    // access, it may exist, so nothing is created.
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
