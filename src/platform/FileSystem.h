#pragma once
// Changing the file system by path: attributes, delete, folder creation and removal.
// Paths are bytes. Every call that fails records errno as the thread's last error (LastError.h)
// right at the failing system call and returns false.
#include "platform/FileAttributes.h"

#include <cstdint>
#include <string>

namespace platform {

// Sets read-only, hidden, system and archive as the word says (FILE_ATTRIBUTE_NORMAL and 0 clear
// them all). Never changes anything through a link. Hidden, system and archive live in the
// user.DOSATTRIB extended attribute and are silently kept where the file system has none.
// A link is left as it is and the call succeeds; a folder's read-only is never set (folders
// report it clear), only cleared.
bool SetFileAttributes(const std::string& strPath, uint32_t dwAttributes);

// Deletes a file, or a link itself.
bool DeleteFile(const std::string& strPath);

// Removes an empty folder; a link to a folder is removed as a link.
bool RemoveDirectory(const std::string& strPath);

// Creates one folder, mode 0777 less the umask.
bool CreateDirectory(const std::string& strPath);

} // namespace platform
