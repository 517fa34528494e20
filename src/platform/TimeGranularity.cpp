/*
 * Derives the time step of a file system from its statfs type. FUSE hides the real format behind
 * one type number, so for it the folder's device is looked up in the mount table and the type name
 * there decides.
 */
#include "platform/TimeGranularity.h"

#include "platform/FindData.h"
#include "platform/Mounts.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

constexpr int64_t MSDOS_MAGIC = 0x4d44;        // vfat and msdos
constexpr int64_t EXFAT_MAGIC = 0x2011bab0;
constexpr int64_t FUSE_MAGIC = 0x65735546;

// The mount table's type of the mount whose device is `nDevice` ("major:minor"); empty if none.
std::string MountTypeOf(dev_t nDevice)
{
    std::string strText;
    if (!ReadMountInfoFile("/proc/self/mountinfo", strText))
        return {};
    // Mount entries are matched by device number in decimal, such as "8:1", so no path has to be
    // compared.
    const std::string strDevice = std::to_string(major(nDevice)) + ":" + std::to_string(minor(nDevice));
    std::string strType;
    for (const CMountInfoEntry& mount : ParseMountInfo(strText)) {
        if (mount.strDevice == strDevice)
            strType = mount.strFsType;   // the last mount of the device counts
    }
    return strType;
}

} // namespace

int32_t TimeGranularityOf(int64_t nStatfsType, std::string_view strMountType)
{
    if (nStatfsType == MSDOS_MAGIC || nStatfsType == EXFAT_MAGIC)
        return 2;
    if (nStatfsType == FUSE_MAGIC) {
        // "fuse.NAME", or "fuseblk.NAME" for one on a block device (exfat-fuse).
        const size_t nDot = strMountType.find('.');
        // "fuseblk.exfat" gives "exfat" and so a step of 2; a plain "fuse" has no dot, gives an
        // empty name and falls through to 1.
        const std::string_view strSub = nDot == std::string_view::npos ? std::string_view() : strMountType.substr(nDot + 1);
        if (strSub == "fusefat" || strSub == "exfat" || strSub == "vfat" || strSub == "fat" || strSub == "msdos")
            return 2;
    }
    return 1;
}

int32_t GetTimeGranularity(int fdFolder, const char* pszFolder)
{
    struct statfs sfs;
    struct stat st;
    // AT_FDCWD makes fstatat resolve a relative path as statfs does; for an open folder, "." names
    // the folder itself.
    const int fd = fdFolder == WHOLE_PATH ? AT_FDCWD : fdFolder;
    const char* pszName = fdFolder == WHOLE_PATH ? pszFolder : ".";
    if (fdFolder == WHOLE_PATH ? ::statfs(pszFolder, &sfs) != 0 : ::fstatfs(fdFolder, &sfs) != 0)
        return 1;
    const int64_t nType = static_cast<int64_t>(sfs.f_type);
    // Spares the other file systems from having the mount table read and parsed.
    if (nType != FUSE_MAGIC)
        return TimeGranularityOf(nType, {});
    if (::fstatat(fd, pszName, &st, 0) != 0)
        return 1;
    return TimeGranularityOf(nType, MountTypeOf(st.st_dev));
}

} // namespace platform
