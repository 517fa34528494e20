// Changing the file system by path: delete, folders.
#include "platform/FileSystem.h"
#include "platform/LastError.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool DeleteFile(const std::string& strPath)
{
    if (::unlink(strPath.c_str()) != 0)
        return RecordErrno();
    return true;
}

bool CreateDirectory(const std::string& strPath)
{
    if (::mkdir(strPath.c_str(), 0777) != 0)
        return RecordErrno();
    return true;
}

} // namespace platform
