#include "platform/AtomicFile.h"

#include "platform/CUniqueFd.h"
#include "platform/FileRead.h"
#include "platform/LastError.h"
#include "platform/Paths.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <cstdlib>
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
    std::string strStatus;
    if (ReadWholeFile("/proc/self/status", strStatus) != 0)
        return 022;
    const size_t nPos = strStatus.find("\nUmask:");
    if (nPos == std::string::npos)
        return 022;
    return static_cast<unsigned>(std::strtoul(strStatus.c_str() + nPos + 7, nullptr, 8));
}

bool WriteFileAtomically(const std::string& strPath, std::string_view bytes, std::string& strError)
{
    const std::string strTarget = ResolveLinkTarget(strPath);
    const std::string strFolder = GetFolderOf(strTarget);
    std::string strBase = strTarget.substr(strTarget.rfind('/') + 1);
    if (strBase.size() > 40)
        strBase.resize(40);
    std::string strTemp = strFolder + "/." + strBase + ".tmp-XXXXXX";

    CUniqueFd fd(mkostemp(strTemp.data(), O_CLOEXEC));
    if (!fd) {
        RecordErrno();
        strError = "cannot create a temporary file in its folder: " + ErrorText(GetLastError());
        return false;
    }
    auto fail = [&](const char* pszWhat) {
        int nError = errno;
        fd.Reset();
        ::unlink(strTemp.c_str());
        SetLastError(nError);
        strError = std::string(pszWhat) + ": " + ErrorText(nError);
        return false;
    };

    struct stat stOld {};
    if (stat(strTarget.c_str(), &stOld) == 0) {
        if (fchmod(fd.Get(), stOld.st_mode & 07777) != 0)
            return fail("cannot set the permission bits");
        if (geteuid() == 0 && fchown(fd.Get(), stOld.st_uid, stOld.st_gid) != 0)
            return fail("cannot set the owner");
    } else if (fchmod(fd.Get(), 0666 & ~GetUmask()) != 0) {
        return fail("cannot set the permission bits");
    }
    if (!WriteAll(fd.Get(), bytes))
        return fail("write failed");
    if (fsync(fd.Get()) != 0)
        return fail("flush to disk failed");
    if (!fd.Close()) {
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
    const CUniqueFd folder(::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        fsync(folder.Get());
    return true;
}

} // namespace platform
