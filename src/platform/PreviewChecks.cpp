/*
 * Answers from file status and access checks whether a change would be possible, and changes
 * nothing on disk. The answers hold only for the moment of the call, so the real operation must
 * still handle its own errors.
 */
#include "platform/PreviewChecks.h"

#include "platform/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool CanChangeFolder(int fdFolder, const char* pszFolder)
{
    const int fd = fdFolder == WHOLE_PATH ? AT_FDCWD : fdFolder;
    // For an open folder "." is looked up relative to the descriptor, so the answer holds even if
    // the folder was renamed since.
    const char* pszName = fdFolder == WHOLE_PATH ? pszFolder : ".";
    struct stat st;
    if (::fstatat(fd, pszName, &st, 0) != 0)
        return RecordErrno();
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ENOTDIR);
        return false;
    }
    if (::faccessat(fd, pszName, W_OK | X_OK, AT_EACCESS) != 0)
        return RecordErrno();
    return true;
}

bool CanMakeFolderWritable(int fdFolder)
{
    struct stat st;
    if (::fstat(fdFolder, &st) != 0)
        return RecordErrno();
    if ((st.st_mode & S_IWUSR) != 0 || st.st_uid == ::geteuid() || ::geteuid() == 0)
        return true;
    SetLastError(EPERM);
    return false;
}

bool LookUpNameAt(int fdFolder, const char* pszName, EFileKind& nKind, bool& bLink)
{
    struct stat st;
    if (::fstatat(fdFolder == WHOLE_PATH ? AT_FDCWD : fdFolder, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return RecordErrno();
    bLink = S_ISLNK(st.st_mode);
    // The link itself was examined, so a link to a folder gives OTHER.
    nKind = S_ISDIR(st.st_mode) ? EFileKind::FOLDER : S_ISREG(st.st_mode) ? EFileKind::FILE : EFileKind::OTHER;
    return true;
}

bool CanExecute(const std::string& strPath)
{
    struct stat st;
    if (::stat(strPath.c_str(), &st) != 0)
        return RecordErrno();
    // On a folder X_OK means search permission and could succeed, hence the test for a regular
    // file.
    if (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, strPath.c_str(), X_OK, AT_EACCESS) != 0) {
        SetLastError(EACCES);
        return false;
    }
    return true;
}

} // namespace platform
