// Calls on names inside an open folder: sub folders, mounts, links, create, delete, remove.
#include "platform/FolderAt.h"

#include "platform/FindData.h"
#include "platform/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <vector>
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
    // The empty name with AT_EMPTY_PATH asks about the descriptor itself. A call that succeeds may
    // still lack the mount id, which stx_mask tells; where statx fails, fstat gives the device
    // alone.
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
    // Ids count only where both keys have one: ids 31 and 47 on the same device are two mounts,
    // but with one id missing the equal devices decide.
    return here.m_bHasMountId && key.m_bHasMountId && here.m_qwMountId != key.m_qwMountId;
}

bool IsMountRoot(int fdFolder, bool& bMountRoot)
{
    struct statx stx;
    // The mask tells whether the attribute is reported at all; without it a clear bit would prove
    // nothing, and the parent is compared instead.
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
    // The parent of "/" is "/" itself, so the mount comparison alone would say no there.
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
    // The other permission bits are kept: 0555 becomes 0755.
    if ((st.st_mode & S_IWUSR) == 0 && ::fchmod(fdFolder, (st.st_mode & 07777) | S_IWUSR) != 0)
        return RecordErrno();
    return true;
}

bool IsTrustedLinkAt(int fdFolder, const char* pszName)
{
    struct stat st;
    // False comes back for a failed look-up as well as for a plain no; only the failure records an
    // error.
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

namespace {

constexpr int MAX_LINKS = 40;   // as the kernel follows at most

bool IsTrustedOwner(uid_t nOwner) { return nOwner == ::geteuid() || nOwner == 0; }

// Puts the names of `strPath` in front of `lstNames` (in their order).
void PushNames(std::string_view strPath, std::vector<std::string>& lstNames)
{
    // lstNames is a stack: its back is the next name.
    size_t nEnd = strPath.size();
    // Names are cut off from the end, so the first one lands on top: "a//b/c/" pushes c, b, a.
    // Empty pieces between slashes are skipped, and the test for 0 keeps nEnd - 1 from wrapping.
    while (nEnd > 0) {
        const size_t nSlash = strPath.rfind('/', nEnd - 1);
        const size_t nStart = nSlash == std::string_view::npos ? 0 : nSlash + 1;
        if (nEnd > nStart)
            lstNames.emplace_back(strPath.substr(nStart, nEnd - nStart));
        if (nSlash == std::string_view::npos)
            break;
        nEnd = nSlash;
    }
}

// Walks `pszPath` from its start, one name at a time, with path descriptors. With `pstrLast` the
// last name is not walked but handed back, and the folder holding it is the result. False with
// the last error set.
bool ResolveTrusted(const char* pszPath, bool bFollowLast, std::string* pstrLast, CUniqueFd& fd)
{
    constexpr int PATH_FLAGS = O_PATH | O_DIRECTORY | O_CLOEXEC;
    // Path descriptors need no read permission on the folders passed through. From here on `fd` is
    // the folder reached so far, and each step replaces it.
    fd.Reset(::open(pszPath[0] == '/' ? "/" : ".", PATH_FLAGS));
    if (!fd)
        return RecordErrno();
    std::vector<std::string> lstNames;
    PushNames(pszPath, lstNames);
    // The bottom of the stack is the path's last name: "a/b" hands back b and walks only a. "/"
    // and an empty path leave no name at all.
    if (pstrLast) {
        if (lstNames.empty()) {
            SetLastError(ENOENT);
            return false;
        }
        *pstrLast = std::move(lstNames.front());
        lstNames.erase(lstNames.begin());
    }
    int nLinks = 0;
    std::string strTarget;
    while (!lstNames.empty()) {
        const std::string strName = std::move(lstNames.back());
        lstNames.pop_back();
        if (strName == ".")
            continue;
        // ".." is opened like any other name, so it leads to the parent of the folder really
        // reached, after links were resolved. A link is not followed here but fails the open,
        // which lets its owner be checked below.
        CUniqueFd fdNext(::openat(fd.Get(), strName.c_str(), PATH_FLAGS | O_NOFOLLOW));
        if (fdNext) {
            fd = std::move(fdNext);
            continue;
        }
        if (errno != ELOOP && errno != ENOTDIR)
            return RecordErrno();
        // A link (or something that is no folder).
        struct stat st;
        if (::fstatat(fd.Get(), strName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return RecordErrno();
        if (!S_ISLNK(st.st_mode)) {
            SetLastError(ENOTDIR);
            return false;
        }
        // The stack is empty only at the path's last name. With `pstrLast` that name was taken off
        // before, so a link met here is still on the way to the folder and may be followed.
        if (lstNames.empty() && !bFollowLast && !pstrLast) {
            SetLastError(ELOOP);
            return false;
        }
        if (!IsTrustedOwner(st.st_uid)) {
            SetLastError(ERROR_UNTRUSTED_LINK);
            return false;
        }
        // The count runs over the whole walk, so two links that point at each other end with ELOOP
        // at the 41st.
        if (++nLinks > MAX_LINKS) {
            SetLastError(ELOOP);
            return false;
        }
        // readlinkat cuts a long target without an error, so the buffer has one byte to spare: for
        // a size of 10 it holds 11, and a result of 11 means the target may be cut. A link that
        // reports size 0 gets 4096.
        strTarget.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096);
        const ssize_t nLength = ::readlinkat(fd.Get(), strName.c_str(), strTarget.data(), strTarget.size());
        if (nLength < 0)
            return RecordErrno();
        if (static_cast<size_t>(nLength) >= strTarget.size()) {
            SetLastError(ELOOP);   // it changed meanwhile
            return false;
        }
        strTarget.resize(static_cast<size_t>(nLength));
        // An absolute target starts again at "/"; a relative one goes on from the folder holding
        // the link, which `fd` still is.
        if (!strTarget.empty() && strTarget[0] == '/') {
            fd.Reset(::open("/", PATH_FLAGS));
            if (!fd)
                return RecordErrno();
        }
        // The target's names go on top of those still to walk: with c left and the target "x/y",
        // the order is x, y, c. They pass the same checks as the path's own names.
        PushNames(strTarget, lstNames);
    }
    return true;
}

} // namespace

CUniqueFd OpenTrustedFolder(const char* pszPath, bool bFollowLink)
{
    CUniqueFd fd;
    if (!ResolveTrusted(pszPath, bFollowLink, nullptr, fd))
        return CUniqueFd();
    // A path descriptor cannot be listed. Opening "." from it gives a readable descriptor of the
    // very folder reached, without walking the path again.
    CUniqueFd fdFolder(::openat(fd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fdFolder)
        RecordErrno();
    return fdFolder;
}

CUniqueFd OpenTrustedParent(const char* pszPath, std::string& strName)
{
    CUniqueFd fd;
    // The last name is only split off, not looked up, so it may be missing or be a link of any
    // owner.
    if (!ResolveTrusted(pszPath, false, &strName, fd))
        return CUniqueFd();
    CUniqueFd fdFolder(::openat(fd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fdFolder)
        RecordErrno();
    return fdFolder;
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
    // An empty name is an error without AT_EMPTY_PATH; with it, `fdFolder` itself is looked up.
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
    // A source mode of 0555 stays 0555 for root and becomes 0755 for others, who could not create
    // entries in the folder otherwise.
    return ::geteuid() == 0 ? nMode : nMode | S_IRWXU;
}

bool CreateFolderAt(int fdFolder, const char* pszName, mode_t nSourceMode, CUniqueFd* pFd)
{
    const mode_t nMode = ModeOfFolderCopy(nSourceMode);
    // The umask can only take bits away; the exact bits follow on the open folder.
    if (::mkdirat(fdFolder, pszName, nMode & 0777) != 0)
        return RecordErrno();
    // O_NOFOLLOW keeps the fchmod below from reaching a link's target. For mode 02775 under umask
    // 022, mkdirat makes 0755 and fchmod then asks for 02775.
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
    // Only ENOTDIR can mean a link; other errors, such as that of a folder with entries, go
    // straight back.
    const int nError = errno;
    if (nError != ENOTDIR) {
        SetLastError(nError);
        return false;
    }
    // A link to a folder goes as a link; a link to anything else, or a file, is no folder.
    struct stat st;
    struct stat stTarget;
    // The first look-up sees the link, the second its target, so a dangling link ends as ENOTDIR
    // too. The unlinkat after it removes the link and leaves the target alone.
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
    // The close-on-exec flag is set in the same call, so no exec in another thread can inherit the
    // descriptor. Both descriptors share one file offset, so listing through one moves the other.
    return CUniqueFd(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
}

CUniqueFd HoldFileAt(int fdFolder, const char* pszName)
{
    // O_PATH needs no read permission on the file, and together with O_NOFOLLOW it opens a link
    // itself instead of failing.
    return CUniqueFd(::openat(fdFolder, pszName, O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

size_t GetDescriptorLimit(size_t nUnlimited)
{
    struct rlimit limit {};
    // A limit that cannot be read counts as no limit, so the caller's number is returned then too.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return nUnlimited;
    return static_cast<size_t>(limit.rlim_cur);
}

} // namespace platform
