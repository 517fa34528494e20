/*
 * Lists one folder, without its sub folders, and hands each entry to a callback, using the
 * record's type so that regular files need no stat call. Links to folders are passed as folders
 * with bLink set. One CScanEntry is reused for the whole scan, so its id is meaningful only while
 * bFolder is set. A callback that returns false ends the scan, which still counts as success.
 */
#include "runner/QuickLookUp.h"

#include "platform/LastError.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

bool ScanFolder(const std::string& strFolder, const std::function<bool(const CScanEntry&)>& fnEntry)
{
    DIR* pDir = ::opendir(strFolder.c_str());
    if (!pDir)
        return platform::RecordErrno();
    const int fdDir = ::dirfd(pDir);
    CScanEntry entry;
    while (const dirent* pRecord = ::readdir(pDir)) {
        const char* pszName = pRecord->d_name;
        if (pszName[0] == '.' && (pszName[1] == 0 || (pszName[1] == '.' && pszName[2] == 0)))
            continue;
        entry.strName = pszName;
        entry.bLink = pRecord->d_type == DT_LNK;
        entry.bFolder = false;
        if (pRecord->d_type != DT_REG) {
            struct stat st;
            bool bKnown = true;
            if (pRecord->d_type == DT_UNKNOWN) {
                if (::fstatat(fdDir, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;   // gone since the folder was read
                entry.bLink = S_ISLNK(st.st_mode);
                // A link's own mode says nothing of its target, so st is filled again below.
                bKnown = !entry.bLink;
            } else if (pRecord->d_type != DT_DIR && !entry.bLink) {
                bKnown = false;   // a device, pipe or socket: counted as a file
                st.st_mode = 0;
            }
            if (pRecord->d_type == DT_DIR || entry.bLink) {
                // Follows the link; a dangling one fails here and is passed on as a file.
                bKnown = ::fstatat(fdDir, pszName, &st, 0) == 0;
                if (!bKnown && pRecord->d_type == DT_DIR)
                    continue;   // gone
            }
            if (bKnown && S_ISDIR(st.st_mode)) {
                entry.bFolder = true;
                entry.id = {st.st_dev, st.st_ino};
            }
        }
        if (!fnEntry(entry))
            break;
    }
    ::closedir(pDir);
    return true;
}
