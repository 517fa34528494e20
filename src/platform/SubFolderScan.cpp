#include "platform/SubFolderScan.h"

#include "platform/CUniqueFd.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

struct CDirRecord64 {
    ino64_t nInode;
    off64_t nOffset;
    unsigned short nRecordLength;
    unsigned char nType;
    char szName[1];
};

} // namespace

bool HasSubFolderAt(int fdParent, const char* pszName)
{
    CUniqueFd fd(::openat(fdParent, pszName, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return false;
    alignas(8) char buffer[8192];
    for (;;) {
        const long nRead = ::syscall(SYS_getdents64, fd.Get(), buffer, sizeof buffer);
        if (nRead <= 0)
            return false;
        for (long nPos = 0; nPos < nRead;) {
            const auto* pRecord = reinterpret_cast<const CDirRecord64*>(buffer + nPos);
            nPos += pRecord->nRecordLength;
            const char* pszEntry = pRecord->szName;
            if (std::strcmp(pszEntry, ".") == 0 || std::strcmp(pszEntry, "..") == 0)
                continue;
            if (pRecord->nType == DT_DIR)
                return true;
            if (pRecord->nType == DT_LNK || pRecord->nType == DT_UNKNOWN) {
                struct stat st;
                if (::fstatat(fd.Get(), pszEntry, &st, 0) == 0 && S_ISDIR(st.st_mode))
                    return true;
            }
        }
    }
}

} // namespace platform
