/*
 * Opens the folder and walks its raw directory records, using the type in each record and asking
 * the file system only where that type does not settle the matter.
 */
#include "platform/SubFolderScan.h"

#include "platform/CUniqueFd.h"
#include "platform/DirRecords.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool HasSubFolderAt(int fdParent, const char* pszName)
{
    CUniqueFd fd(::openat(fdParent, pszName, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return false;
    alignas(CDirRecord) char buffer[8192];
    bool bFound = false;
    ForEachDirRecord(fd.Get(), buffer, sizeof buffer, [&](const CDirRecord& record) {
        const char* pszEntry = record.szName;
        if (std::strcmp(pszEntry, ".") == 0 || std::strcmp(pszEntry, "..") == 0)
            return true;
        if (record.nType == DT_DIR) {
            bFound = true;
        } else if (record.nType == DT_LNK || record.nType == DT_UNKNOWN) {
            // Flags of 0 follow a link to its target; a dangling link fails the call and counts as
            // no folder.
            struct stat st;
            bFound = ::fstatat(fd.Get(), pszEntry, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        // Returning false ends the walk.
        return !bFound;
    });
    return bFound;
}

} // namespace platform
