// Calls on names inside an open folder: sub folders, mounts, links, create, delete, remove.
#include "platform/FolderAt.h"

#include "platform/FileSystem.h"
#include "platform/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

CUniqueFd OpenSubFolder(int fdFolder, const char* pszName, bool bFollowLink)
{
    const int nFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (bFollowLink ? 0 : O_NOFOLLOW);
    CUniqueFd fd(::openat(fdFolder, pszName, nFlags));
    if (!fd)
        RecordErrno();
    return fd;
}

bool GetFolderId(int fdFolder, CFolderId& id)
{
    struct stat st;
    if (::fstat(fdFolder, &st) != 0)
        return RecordErrno();
    id = {st.st_dev, st.st_ino};
    return true;
}

bool GetMountKey(int fdFolder, CMountKey& key)
{
    struct statx stx;
    if (::statx(fdFolder, "", AT_EMPTY_PATH, STATX_MNT_ID, &stx) == 0) {
        key.m_nDevice = makedev(stx.stx_dev_major, stx.stx_dev_minor);
        key.m_bHasMountId = (stx.stx_mask & STATX_MNT_ID) != 0;
        key.m_qwMountId = key.m_bHasMountId ? stx.stx_mnt_id : 0;
        return true;
    }
    struct stat st;
    if (::fstat(fdFolder, &st) != 0)
        return RecordErrno();
    key = {st.st_dev, 0, false};
    return true;
}

bool IsOnOtherMount(int fdFolder, const CMountKey& key)
{
    CMountKey here;
    if (!GetMountKey(fdFolder, here))
        return true;   // what cannot be told is not entered
    if (here.m_nDevice != key.m_nDevice)
        return true;
    return here.m_bHasMountId && key.m_bHasMountId && here.m_qwMountId != key.m_qwMountId;
}

bool IsMountRoot(int fdFolder, bool& bMountRoot)
{
    struct statx stx;
    if (::statx(fdFolder, "", AT_EMPTY_PATH, STATX_MNT_ID, &stx) == 0 &&
        (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)) {
        bMountRoot = (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
        return true;
    }
    // Older kernels: a mount root lies on another mount than its parent, or is its own parent.
    CUniqueFd fdParent(::openat(fdFolder, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fdParent)
        return RecordErrno();
    CMountKey key;
    CFolderId id, idParent;
    if (!GetMountKey(fdParent.Get(), key) || !GetFolderId(fdFolder, id) || !GetFolderId(fdParent.Get(), idParent))
        return false;
    bMountRoot = id == idParent || IsOnOtherMount(fdFolder, key);
    return true;
}

bool IsMountRootPath(const char* pszPath)
{
    const CUniqueFd fd = OpenSubFolder(WHOLE_PATH, pszPath, true);
    bool bMountRoot = false;
    return fd && IsMountRoot(fd.Get(), bMountRoot) && bMountRoot;
}

bool MakeFolderWritable(int fdFolder)
{
    struct stat st;
    if (::fstat(fdFolder, &st) != 0)
        return RecordErrno();
    if ((st.st_mode & S_IWUSR) == 0 && ::fchmod(fdFolder, (st.st_mode & 07777) | S_IWUSR) != 0)
        return RecordErrno();
    return true;
}

bool IsTrustedLinkAt(int fdFolder, const char* pszName)
{
    struct stat st;
    if (::fstatat(fdFolder, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return RecordErrno();
    return S_ISLNK(st.st_mode) && (st.st_uid == ::geteuid() || st.st_uid == 0);
}

bool IsLinkAt(int fdFolder, const char* pszName)
{
    struct stat st;
    if (::fstatat(fdFolder, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return RecordErrno();
    return S_ISLNK(st.st_mode);
}

bool CreateFolderAt(int fdFolder, const char* pszName)
{
    if (::mkdirat(fdFolder, pszName, 0777) != 0)
        return RecordErrno();
    return true;
}

bool GetFolderModeAt(int fdFolder, const char* pszName, mode_t& nMode)
{
    struct stat st;
    if (::fstatat(fdFolder, pszName, &st, *pszName ? 0 : AT_EMPTY_PATH) != 0)
        return RecordErrno();
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ENOTDIR);
        return false;
    }
    nMode = st.st_mode & 07777;
    return true;
}

mode_t ModeOfFolderCopy(mode_t nSourceMode)
{
    const mode_t nMode = nSourceMode & 07777;
    return ::geteuid() == 0 ? nMode : nMode | S_IRWXU;
}

bool CreateFolderAt(int fdFolder, const char* pszName, mode_t nSourceMode, CUniqueFd* pFd)
{
    const mode_t nMode = ModeOfFolderCopy(nSourceMode);
    // The umask can only take bits away; the exact bits follow on the open folder.
    if (::mkdirat(fdFolder, pszName, nMode & 0777) != 0)
        return RecordErrno();
    CUniqueFd fd(::openat(fdFolder, pszName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd)
        ::fchmod(fd.Get(), nMode);   // where it fails, the folder keeps fewer bits than its source
    if (pFd)
        *pFd = std::move(fd);
    return true;
}

bool DeleteFileAt(int fdFolder, const char* pszName)
{
    if (::unlinkat(fdFolder, pszName, 0) != 0)
        return RecordErrno();
    return true;
}

bool RemoveFolderAt(int fdFolder, const char* pszName)
{
    if (::unlinkat(fdFolder, pszName, AT_REMOVEDIR) == 0)
        return true;
    const int nError = errno;
    if (nError != ENOTDIR) {
        SetLastError(nError);
        return false;
    }
    // A link to a folder goes as a link; a link to anything else, or a file, is no folder.
    struct stat st;
    struct stat stTarget;
    if (::fstatat(fdFolder, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode) ||
        ::fstatat(fdFolder, pszName, &stTarget, 0) != 0 || !S_ISDIR(stTarget.st_mode)) {
        SetLastError(ENOTDIR);
        return false;
    }
    if (::unlinkat(fdFolder, pszName, 0) != 0)
        return RecordErrno();
    return true;
}

CUniqueFd DuplicateAt(int fd)
{
    return CUniqueFd(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
}

CUniqueFd HoldFileAt(int fdFolder, const char* pszName)
{
    return CUniqueFd(::openat(fdFolder, pszName, O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

size_t GetDescriptorLimit(size_t nUnlimited)
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return nUnlimited;
    return static_cast<size_t>(limit.rlim_cur);
}

} // namespace platform
