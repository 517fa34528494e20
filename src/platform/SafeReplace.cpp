// What replacing files safely needs beside the copy itself: the backup name given without
// removing the current one, the rename that never replaces, and writes that fail instead of
// killing the process at the file-size limit.
#include "platform/CUniqueFd.h"
#include "platform/TestHooks.h"
#include "platform/SafeReplace.h"
#include "platform/LastError.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace platform {

bool LinkNoReplaceAt(int fdFolder, const char* pszName, const char* pszNewName, bool& bRefused)
{
    bRefused = false;
    int nError = EPERM;
    if (!hooks::AreHardLinksRefused()) {
        if (::linkat(fdFolder, pszName, fdFolder, pszNewName, 0) == 0)
            return true;
        nError = errno;
    }
    // EPERM: no hard links on this file system (FAT), or protected_hardlinks refuses a file of
    // another owner; EMLINK: the file has as many links as it may have.
    bRefused = nError == EPERM || nError == EOPNOTSUPP || nError == EMLINK || nError == ENOSYS;
    SetLastError(nError);
    return false;
}

// The one ladder of the renames that never replace: renameat2 with RENAME_NOREPLACE; where the
// file system cannot refuse to replace (some network and FUSE file systems), a new hard link,
// which fails if the name exists, and then the old name goes; where there are no hard links
// either (or for a folder), with TESTED, the name tested and then renamed: another process could
// take the name in between, nothing closer is possible on such a file system.
bool RenameNoReplaceAt(int fdFolder, const char* pszFrom, const char* pszTo, ENoReplace nHow)
{
    if (::syscall(SYS_renameat2, fdFolder, pszFrom, fdFolder, pszTo, RENAME_NOREPLACE) == 0)
        return true;
    const int nRenameError = errno;
    if (nRenameError != EINVAL && nRenameError != ENOSYS && nRenameError != ENOTSUP)
        return RecordErrno();
    bool bRefused = false;
    if (LinkNoReplaceAt(fdFolder, pszFrom, pszTo, bRefused)) {
        if (::unlinkat(fdFolder, pszFrom, 0) != 0) {
            const int nError = errno;
            ::unlinkat(fdFolder, pszTo, 0);
            SetLastError(nError);
            return false;
        }
        return true;
    }
    if (!bRefused)
        return false;   // EEXIST: the name is taken
    if (nHow == ENoReplace::ATOMIC) {
        SetLastError(nRenameError);
        return false;
    }
    struct stat st;
    if (::fstatat(fdFolder, pszTo, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        SetLastError(EEXIST);
        return false;
    }
    if (errno != ENOENT)
        return RecordErrno();
    if (::renameat(fdFolder, pszFrom, fdFolder, pszTo) != 0)
        return RecordErrno();
    return true;
}

bool RenameNoReplace(const std::string& strFrom, const std::string& strTo)
{
    return RenameNoReplaceAt(WHOLE_PATH, strFrom.c_str(), strTo.c_str(), ENoReplace::TESTED);
}

void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

} // namespace platform
