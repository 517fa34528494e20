// What replacing files safely needs beside the copy itself: the backup name given without
// removing the current one, the removal of temporary files that killed copies left, and writes
// that fail instead of killing the process at the file-size limit.
#include "platform/CUniqueFd.h"
#include "platform/DirRecords.h"
#include "platform/TestHooks.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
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

namespace {

constexpr size_t DIR_BUFFER_SIZE = 32 * 1024;

// ".tvx" and six of [a-z0-9]: the names CopyFileAt gives its temporary files.
bool IsTempFileName(const char* pszName)
{
    if (pszName[0] != '.' || pszName[1] != 't' || pszName[2] != 'v' || pszName[3] != 'x')
        return false;
    for (int i = 4; i < 10; ++i) {
        const char c = pszName[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return pszName[10] == '\0';
}

// A temporary folder's name: a temporary file's name and ".d".
bool IsTempFolderName(const char* pszName)
{
    const size_t nLength = std::strlen(pszName);
    if (nLength != 12 || pszName[10] != '.' || pszName[11] != 'd')
        return false;
    char szFile[11];
    std::memcpy(szFile, pszName, 10);
    szFile[10] = '\0';
    return IsTempFileName(szFile);
}

bool IsBefore(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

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

namespace {

// A temporary folder of a killed run (opened without following a link): its regular files,
// owned by this user and older than `start`, then the folder once it is empty. Anything else in
// it keeps it. The number of files and folders removed.
int RemoveStaleTempFolder(int fdParent, const char* pszName, const struct timespec& start)
{
    const CUniqueFd folder(::openat(fdParent, pszName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // A run that is still going holds its folder locked.
    if (!folder || ::flock(folder.Get(), LOCK_EX | LOCK_NB) != 0)
        return 0;
    static const uid_t s_nUser = ::geteuid();
    alignas(CDirRecord) char buffer[DIR_BUFFER_SIZE];
    int nRemoved = 0;
    ForEachDirRecord(folder.Get(), buffer, sizeof buffer, [&](const CDirRecord& record) {
        if (record.szName[0] == '.' && (record.szName[1] == '\0' || (record.szName[1] == '.' && record.szName[2] == '\0')))
            return true;
        struct stat st;
        if (::fstatat(folder.Get(), record.szName, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == s_nUser && IsBefore(st.st_ctim, start) && ::unlinkat(folder.Get(), record.szName, 0) == 0)
            ++nRemoved;
        return true;
    });
    if (::unlinkat(fdParent, pszName, AT_REMOVEDIR) == 0)
        ++nRemoved;
    return nRemoved;
}

} // namespace

int RemoveStaleTempFiles(int fdFolder, const char* pszFolder, const struct timespec& start)
{
    const CUniqueFd folder(
        ::openat(fdFolder, fdFolder == WHOLE_PATH ? pszFolder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return 0;
    static const uid_t s_nUser = ::geteuid();
    alignas(CDirRecord) char buffer[DIR_BUFFER_SIZE];
    int nRemoved = 0;
    ForEachDirRecord(folder.Get(), buffer, sizeof buffer, [&](const CDirRecord& record) {
        const bool bFileName = IsTempFileName(record.szName);
        const bool bFolderName = !bFileName && IsTempFolderName(record.szName);
        if ((record.nType != DT_REG && record.nType != DT_DIR && record.nType != DT_UNKNOWN) ||
            !(bFileName || bFolderName))
            return true;
        struct stat st;
        if (::fstatat(folder.Get(), record.szName, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(bFileName ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode)) || st.st_uid != s_nUser ||
            !IsBefore(st.st_ctim, start))
            return true;
        if (bFolderName) {
            nRemoved += RemoveStaleTempFolder(folder.Get(), record.szName, start);
            return true;
        }
        if (::unlinkat(folder.Get(), record.szName, 0) == 0)
            ++nRemoved;
        return true;
    });
    return nRemoved;
}

bool RenameNoReplaceAt(int fdFolder, const char* pszFrom, const char* pszTo)
{
    if (::syscall(SYS_renameat2, fdFolder, pszFrom, fdFolder, pszTo, RENAME_NOREPLACE) != 0)
        return RecordErrno();
    return true;
}

void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

} // namespace platform
