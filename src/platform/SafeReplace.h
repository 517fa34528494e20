#pragma once
// What replacing files safely needs beside the copy itself: the name given without removing the
// current one, the rename that never replaces, and writes that fail at the file-size limit.
// Paths are bytes. Every call that fails records errno as the thread's last error (LastError.h)
// right at the failing system call and returns false.
#include "platform/FindData.h"

#include <cstdint>
#include <string>

namespace platform {

// Gives the file `pszName` in an open folder (or a whole path with WHOLE_PATH) the name
// `pszNewName` as well: a hard link, which never replaces anything. False with the last error set
// (EEXIST: the new name is taken); `bRefused` when the file system (or the file's link count)
// allows no further link, which a caller then makes up for with a copy.
bool LinkNoReplaceAt(int fdFolder, const char* pszName, const char* pszNewName, bool& bRefused);

// How far a rename that never replaces goes where the file system cannot refuse to replace
// (renameat2 without RENAME_NOREPLACE).
enum class ENoReplace : uint8_t {
    ATOMIC,   // a hard link under the new name, then the old name goes; nothing else (EINVAL)
    TESTED,   // that, else the new name tested first and then renamed (racy, the closest there is)
};

// Renames within an open folder (or whole paths with WHOLE_PATH) without ever replacing. False
// with the last error set (EEXIST: the name is taken; EINVAL: the file system cannot do it).
bool RenameNoReplaceAt(int fdFolder, const char* pszFrom, const char* pszTo, ENoReplace nHow);

// Lets a write past the file-size limit (ulimit -f) fail with EFBIG, to be reported as any other
// error, instead of killing the process with SIGXFSZ. Started processes get the default back.
void IgnoreFileSizeLimitSignal();

// RenameNoReplaceAt for whole paths, TESTED.
bool RenameNoReplace(const std::string& strFrom, const std::string& strTo);

} // namespace platform
