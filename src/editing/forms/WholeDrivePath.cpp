#include "editing/forms/WholeDrivePath.h"

#include "platform/FileRead.h"
#include "platform/Paths.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string Unescape(std::string_view str)
{
    std::string strOut;
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] == '\\' && i + 3 < str.size() &&
            std::all_of(str.begin() + static_cast<long>(i) + 1, str.begin() + static_cast<long>(i) + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            strOut += static_cast<char>(((str[i + 1] - '0') << 6) | ((str[i + 2] - '0') << 3) | (str[i + 3] - '0'));
            i += 3;
        } else {
            strOut += str[i];
        }
    }
    return strOut;
}

bool IsListed(const std::string& strPath, const std::vector<std::string>& lstMountPoints)
{
    return strPath == "/" || std::find(lstMountPoints.begin(), lstMountPoints.end(), strPath) != lstMountPoints.end();
}

} // namespace

std::vector<std::string> ParseMountPoints(std::string_view strMountInfo)
{
    std::vector<std::string> lst;
    while (!strMountInfo.empty()) {
        const size_t nEnd = strMountInfo.find('\n');
        std::string_view strLine = strMountInfo.substr(0, nEnd);
        strMountInfo.remove_prefix(nEnd == std::string_view::npos ? strMountInfo.size() : nEnd + 1);
        // Fields: id, parent id, major:minor, root, mount point, ...
        for (int nField = 0; nField < 4 && !strLine.empty(); ++nField) {
            const size_t nSpace = strLine.find(' ');
            strLine.remove_prefix(nSpace == std::string_view::npos ? strLine.size() : nSpace + 1);
        }
        const std::string_view strPoint = strLine.substr(0, strLine.find(' '));
        if (!strPoint.empty() && strPoint.front() == '/')
            lst.push_back(platform::NormalizeAbsolute(Unescape(strPoint)));
    }
    return lst;
}

std::vector<std::string> ReadMountPoints()
{
    std::string strBytes;
    if (platform::ReadWholeFile("/proc/self/mountinfo", strBytes) != 0)
        return {};
    return ParseMountPoints(strBytes);
}

bool IsDriveOrMountPoint(const std::string& strPath, const std::vector<std::string>& lstMountPoints)
{
    if (strPath.empty() || strPath.front() != '/')
        return false;
    const std::string strFolded = platform::NormalizeAbsolute(strPath);
    if (IsListed(strFolded, lstMountPoints))
        return true;
    char szReal[PATH_MAX];
    if (realpath(strFolded.c_str(), szReal) != nullptr && IsListed(szReal, lstMountPoints))
        return true;
    struct stat stFolder {}, stParent {};
    if (stat(strFolded.c_str(), &stFolder) == 0 && S_ISDIR(stFolder.st_mode) &&
        stat((strFolded + "/..").c_str(), &stParent) == 0)
        return stFolder.st_dev != stParent.st_dev || stFolder.st_ino == stParent.st_ino;
    return false;
}

bool IsDriveOrMountPoint(const std::string& strPath) { return IsDriveOrMountPoint(strPath, ReadMountPoints()); }
