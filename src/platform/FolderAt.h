#pragma once
// Calls on names inside an open folder, for the walks: open a sub folder (with or without
// following a link), tell mounts apart, create, delete and remove by name. Nothing here walks a
// whole path, so a path's length and the links above the folder play no part. Every call that
// fails records errno as the thread's last error and returns false (or a closed descriptor).
#include "platform/CUniqueFd.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace platform {

// A folder's identity: device and inode.
struct CFolderId {
    dev_t m_nDevice = 0;
    ino_t m_nInode = 0;
    bool operator==(const CFolderId&) const = default;
};

// Which mounted file system a folder belongs to: the device and, where the kernel tells it, the
// mount's id (which also tells a bind mount of a folder of the same device apart).
struct CMountKey {
    dev_t m_nDevice = 0;
    uint64_t m_qwMountId = 0;
    bool m_bHasMountId = false;
};

// Opens a sub folder for listing and the calls below. Without `bFollowLink` a link is refused
// (ELOOP, or ENOTDIR for a link to a file), so a name swapped for a link never leads elsewhere.
CUniqueFd OpenSubFolder(int fdFolder, const char* pszName, bool bFollowLink);

// The device and inode of an open folder.
bool GetFolderId(int fdFolder, CFolderId& id);

// The mount an open folder belongs to.
bool GetMountKey(int fdFolder, CMountKey& key);
// True if the open folder lies on another mount than `key` (a mount point met in a walk).
bool IsOnOtherMount(int fdFolder, const CMountKey& key);
// True if the open folder is the root of a mount (a mount point, or "/"); false with the last
// error set if that cannot be told.
bool IsMountRoot(int fdFolder, bool& bMountRoot);

// True if the path (links followed) is a folder that is the root of a mount, as IsMountRoot tells.
bool IsMountRootPath(const char* pszPath);

// Gives an open folder its owner's write bit, so that entries inside can be deleted (the
// read-only attribute of a folder cleared); a folder that has it is left alone.
bool MakeFolderWritable(int fdFolder);

// True if the name is a link that the run may follow on the destination side: it belongs to the
// run's user or to root, as the kernel's protected-links rule trusts (other users' links are not).
bool IsTrustedLinkAt(int fdFolder, const char* pszName);
// True if the name is a link (not followed).
bool IsLinkAt(int fdFolder, const char* pszName);

// The error of a whole path that goes through a link the run may not follow (IsTrustedLinkAt's
// rule: another user's link). Outside the range of errno values.
inline constexpr int ERROR_UNTRUSTED_LINK = 0x20000004;
// Opens the folder at a whole path as OpenSubFolder(WHOLE_PATH, ...) does, one name at a time from
// "/": a link on the way (and at the end, with `bFollowLink`) is followed only where it belongs
// to the run's user or to root; another user's link fails with ERROR_UNTRUSTED_LINK. A relative
// path starts at the current folder.
CUniqueFd OpenTrustedFolder(const char* pszPath, bool bFollowLink);
// The folder that holds the last name of a whole path, opened as OpenTrustedFolder opens it, and
// that name in `strName` (the path's trailing "/" left out; "/" itself has no name: ENOENT).
CUniqueFd OpenTrustedParent(const char* pszPath, std::string& strName);

// Creates one folder by name, mode 0777 less the umask.
bool CreateFolderAt(int fdFolder, const char* pszName);

// The permission bits (07777) of a folder by name in an open folder (or a whole path with
// WHOLE_PATH), links followed; "" names the open folder itself.
bool GetFolderModeAt(int fdFolder, const char* pszName, mode_t& nMode);
// The mode a copy of a folder with mode `nSourceMode` is made with: the same bits, as cp -a
// keeps them; a run that is not root keeps its own read, write and search bits on it, which it
// needs to fill the folder.
mode_t ModeOfFolderCopy(mode_t nSourceMode);
// Creates one folder by name (or a whole path with WHOLE_PATH) as the copy of a folder with mode
// `nSourceMode` (ModeOfFolderCopy), before anything is put in it: made with no more than those
// bits, then given them exactly, so it is never more open than its source. `pFd`, when given,
// receives the new folder opened (closed if it could not be opened).
bool CreateFolderAt(int fdFolder, const char* pszName, mode_t nSourceMode, CUniqueFd* pFd);

// Deletes a file, or a link itself, by name; a folder is refused (EISDIR).
bool DeleteFileAt(int fdFolder, const char* pszName);

// Removes an empty folder by name; a link to a folder goes as a link.
bool RemoveFolderAt(int fdFolder, const char* pszName);

// A second descriptor of an open folder (or file), closed on exec; closed when `fd` is -1 or
// cannot be duplicated.
CUniqueFd DuplicateAt(int fd);

// Opens a name (a link not followed) only to keep what it names: while the descriptor is open
// the file stays, also once it has lost its last name, and its blocks are freed where the
// descriptor is closed. Closed when nothing could be opened.
CUniqueFd HoldFileAt(int fdFolder, const char* pszName);

// How many descriptors the process may have open (its soft limit), or `nUnlimited` when it has none.
size_t GetDescriptorLimit(size_t nUnlimited);

} // namespace platform
