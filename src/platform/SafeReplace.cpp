// What replacing files safely needs beside the copy itself: the backup name given without
// removing the current one, the rename that never replaces, and writes that fail instead of
// killing the process at the file-size limit.
#include "platform/CUniqueFd.h"
#include "platform/TestHooks.h"
#include "platform/FileSystem.h"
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

bool RenameNoReplaceAt(int fdFolder, const char* pszFrom, const char* pszTo)
{
    if (::syscall(SYS_renameat2, fdFolder, pszFrom, fdFolder, pszTo, RENAME_NOREPLACE) != 0)
        return RecordErrno();
    return true;
}

void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

} // namespace platform
