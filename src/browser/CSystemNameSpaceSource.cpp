/*
 * Answers the name space's questions about mounts, disk labels, the home folder and the desktop
 * folder. The first three pass straight to platform calls. The desktop folder takes steps:
 * GetDesktopFolder loads the user-dirs text, DesktopFolderFromUserDirs parses it without touching
 * the disk, and the result is returned only if it is a folder.
 */
#include "browser/CSystemNameSpaceSource.h"

#include "platform/FileRead.h"
#include "platform/FolderEnum.h"
#include "platform/Mounts.h"
#include "platform/Paths.h"

bool CSystemNameSpaceSource::ReadMountInfo(std::string& strText)
{
    return platform::ReadMountInfoFile("/proc/self/mountinfo", strText);
}

std::vector<std::pair<std::string, std::string>> CSystemNameSpaceSource::ReadDiskLabels()
{
    return platform::ReadDiskLabels("/dev/disk/by-label");
}

std::string CSystemNameSpaceSource::GetHomeFolder() { return platform::GetHomeFolder(); }

std::string CSystemNameSpaceSource::GetDesktopFolder()
{
    const std::string strHome = GetHomeFolder();
    if (strHome.empty())
        return {};
    const std::string strConfig = platform::GetConfigHome();
    std::string strText;
    std::string strDesktop;
    if (platform::ReadWholeFile(strConfig + "/user-dirs.dirs", strText) == 0)
        strDesktop = DesktopFolderFromUserDirs(strText, strHome);
    // The fallback covers both a file that was not read and a text that names no desktop. A named
    // path that is not a folder gets no fallback: the result is then empty.
    if (strDesktop.empty())
        strDesktop = strHome + "/Desktop";
    return platform::IsFolder(strDesktop) ? strDesktop : std::string();
}

// A later matching line replaces an earlier one. With home /home/u, the line
// XDG_DESKTOP_DIR="$HOME/Desk" yields /home/u/Desk.
std::string DesktopFolderFromUserDirs(const std::string& strText, const std::string& strHome)
{
    std::string strResult;
    size_t nPos = 0;
    while (nPos < strText.size()) {
        const size_t nEnd = std::min(strText.find('\n', nPos), strText.size());
        std::string_view strLine = std::string_view(strText).substr(nPos, nEnd - nPos);
        // Advanced before the checks below, so that each `continue` moves on to the next line.
        nPos = nEnd + 1;
        while (!strLine.empty() && (strLine.front() == ' ' || strLine.front() == '\t'))
            strLine.remove_prefix(1);
        constexpr std::string_view KEY = "XDG_DESKTOP_DIR=";
        if (strLine.substr(0, KEY.size()) != KEY)
            continue;
        strLine.remove_prefix(KEY.size());
        if (strLine.size() < 2 || strLine.front() != '"')
            continue;
        const size_t nClose = strLine.find('"', 1);
        if (nClose == std::string_view::npos)
            continue;
        std::string_view strValue = strLine.substr(1, nClose - 1);
        std::string strPath;
        if (strValue.substr(0, 5) == "$HOME") {
            strPath = strHome;
            strPath.append(strValue.substr(5));
        } else if (!strValue.empty() && strValue[0] == '/') {
            strPath.assign(strValue);
        } else {
            // Neither $HOME nor absolute: the line is ignored and an earlier result stays.
            continue;
        }
        // Backslash escapes of the shell-like format.
        std::string strUnescaped;
        for (size_t i = 0; i < strPath.size(); ++i) {
            if (strPath[i] == '\\' && i + 1 < strPath.size())
                ++i;
            strUnescaped.push_back(strPath[i]);
        }
        strResult = strUnescaped;
    }
    return strResult;
}
