#pragma once
// Looks at what a change would meet, without making it, for a preview run: whether a folder takes
// new entries and gives up old ones, what is at a name, whether a program can be started. Each
// returns false with the last error set to what the change itself would most likely have failed
// with.
#include "platform/FindData.h"

#include <string>

namespace platform {

// True if this process may create and remove entries in the open folder `fdFolder` (WHOLE_PATH:
// the folder at `pszFolder`): write and search permission for the effective user, a file system
// mounted for writing. Else EACCES, EROFS, ENOENT, ENOTDIR.
bool CanChangeFolder(int fdFolder, const char* pszFolder);

// True if the owner's write bit of the open folder could be set by this process (MakeFolderWritable
// would succeed): it has the bit, or the process owns the folder or is root. Else EPERM.
bool CanMakeFolderWritable(int fdFolder);

// What is at a name in an open folder (or a whole path with WHOLE_PATH), not following a link:
// its kind (OTHER for a link itself) and whether it is a link. False with the last error when
// nothing is there.
bool LookUpNameAt(int fdFolder, const char* pszName, EFileKind& nKind, bool& bLink);

// True if the path names a regular file this process may execute. Else the error execve would give
// (ENOENT, EACCES).
bool CanExecute(const std::string& strPath);

} // namespace platform
