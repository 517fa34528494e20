#include "editing/forms/WholeDrivePath.h"

#include "platform/FolderAt.h"
#include "platform/Mounts.h"
#include "platform/Paths.h"

#include <algorithm>

namespace {

bool IsListed(const std::string& strPath, const std::vector<std::string>& lstMountPoints)
{
    return strPath == "/" || std::find(lstMountPoints.begin(), lstMountPoints.end(), strPath) != lstMountPoints.end();
}

} // namespace

std::vector<std::string> ParseMountPoints(std::string_view strMountInfo)
{
    std::vector<std::string> lst;
    for (const platform::CMountInfoEntry& mount : platform::ParseMountInfo(strMountInfo)) {
        if (!mount.strMountPoint.empty() && mount.strMountPoint.front() == '/')
            lst.push_back(platform::NormalizeAbsolute(mount.strMountPoint));
    }
    return lst;
}

std::vector<std::string> ReadMountPoints()
{
    std::string strText;
    if (!platform::ReadMountInfoFile("/proc/self/mountinfo", strText))
        return {};
    return ParseMountPoints(strText);
}

bool IsDriveOrMountPoint(const std::string& strPath, const std::vector<std::string>& lstMountPoints)
{
    if (strPath.empty() || strPath.front() != '/')
        return false;
    const std::string strFolded = platform::NormalizeAbsolute(strPath);
    if (IsListed(strFolded, lstMountPoints))
        return true;
    const std::string strReal = platform::ResolvePath(strFolded);
    if (!strReal.empty() && IsListed(strReal, lstMountPoints))
        return true;
    return platform::IsMountRootPath(strFolded.c_str());
}

bool IsDriveOrMountPoint(const std::string& strPath) { return IsDriveOrMountPoint(strPath, ReadMountPoints()); }
