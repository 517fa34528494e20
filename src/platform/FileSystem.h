#pragma once
// Changing the file system by path: deleting a file, making a folder.
// Paths are bytes. Every call that fails records errno as the thread's last error (LastError.h)
// right at the failing system call and returns false.
#include <string>

namespace platform {

// Deletes a file, or a link itself.
bool DeleteFile(const std::string& strPath);

// Creates one folder, mode 0777 less the umask.
bool CreateDirectory(const std::string& strPath);

} // namespace platform
