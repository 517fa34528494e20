#include "platform/AtomicFile.h"

#include "platform/LastError.h"
#include "platform/Paths.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string ResolveLinkTarget(const std::string& strPath)
{
    std::string strCurrent = strPath;
    for (int nHop = 0; nHop < 40; ++nHop) {
        struct stat st {};
        if (lstat(strCurrent.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return strCurrent;
        std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t nLen = readlink(strCurrent.c_str(), buffer.data(), buffer.size());
        if (nLen < 0 || static_cast<size_t>(nLen) >= buffer.size())
            return strCurrent;
        std::string strLink(buffer.data(), static_cast<size_t>(nLen));
        if (strLink.empty())
            return strCurrent;
        if (strLink.front() == '/')
            strCurrent = strLink;
        else
            strCurrent = GetFolderOf(strCurrent) + "/" + strLink;
    }
    return strCurrent;
}

unsigned GetUmask()
{
    if (FILE* pFile = std::fopen("/proc/self/status", "r")) {
        char szLine[256];
        unsigned nMask = 022;
        while (std::fgets(szLine, sizeof szLine, pFile)) {
            if (std::strncmp(szLine, "Umask:", 6) == 0) {
                nMask = static_cast<unsigned>(std::strtoul(szLine + 6, nullptr, 8));
                break;
            }
        }
        std::fclose(pFile);
        return nMask;
    }
    return 022;
}

bool WriteFileAtomically(const std::string& strPath, std::string_view bytes, std::string& strError)
{
    const std::string strTarget = ResolveLinkTarget(strPath);
    const std::string strFolder = GetFolderOf(strTarget);
    std::string strBase = strTarget.substr(strTarget.rfind('/') + 1);
    if (strBase.size() > 40)
        strBase.resize(40);
    std::string strTemp = strFolder + "/." + strBase + ".tmp-XXXXXX";

    int fd = mkostemp(strTemp.data(), O_CLOEXEC);
    if (fd < 0) {
        RecordErrno();
        strError = "cannot create a temporary file in its folder: " + ErrorText(GetLastError());
        return false;
    }
    auto fail = [&](const char* pszWhat) {
        int nError = errno;
        ::close(fd);
        ::unlink(strTemp.c_str());
        SetLastError(nError);
        strError = std::string(pszWhat) + ": " + ErrorText(nError);
        return false;
    };

    struct stat stOld {};
    if (stat(strTarget.c_str(), &stOld) == 0) {
        if (fchmod(fd, stOld.st_mode & 07777) != 0)
            return fail("cannot set the permission bits");
        if (geteuid() == 0 && fchown(fd, stOld.st_uid, stOld.st_gid) != 0)
            return fail("cannot set the owner");
    } else if (fchmod(fd, 0666 & ~GetUmask()) != 0) {
        return fail("cannot set the permission bits");
    }
    if (!WriteAll(fd, bytes))
        return fail("write failed");
    if (fsync(fd) != 0)
        return fail("flush to disk failed");
    if (::close(fd) != 0) {
        fd = -1;
        int nError = errno;
        ::unlink(strTemp.c_str());
        SetLastError(nError);
        strError = std::string("write failed: ") + ErrorText(nError);
        return false;
    }
    if (::rename(strTemp.c_str(), strTarget.c_str()) != 0) {
        int nError = errno;
        ::unlink(strTemp.c_str());
        SetLastError(nError);
        strError = std::string("cannot replace the file: ") + ErrorText(nError);
        return false;
    }
    // Make the rename itself durable.
    int fdDir = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdDir >= 0) {
        fsync(fdDir);
        ::close(fdDir);
    }
    return true;
}

} // namespace platform
