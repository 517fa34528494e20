#include "platform/AtomicFile.h"

#include "platform/CUniqueFd.h"
#include "platform/FileRead.h"
#include "platform/LastError.h"
#include "platform/Paths.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <dirent.h>
#include <string_view>
#include <sys/file.h>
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
        // One byte more than the size from lstat, so a link that grew in between fills the buffer
        // and is recognised as possibly cut short. Where the size is reported as 0, 255 is tried.
        std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t nLen = readlink(strCurrent.c_str(), buffer.data(), buffer.size());
        if (nLen < 0 || static_cast<size_t>(nLen) >= buffer.size())
            return strCurrent;
        std::string strLink(buffer.data(), static_cast<size_t>(nLen));
        if (strLink.empty())
            return strCurrent;
        // A relative link counts from the folder that holds the link: /a/b pointing to ../c
        // becomes /a/../c.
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

namespace {

constexpr size_t TEMP_BASE_MAX = 40;
constexpr char TEMP_MARK[] = ".tmp-";
constexpr size_t TEMP_RANDOM = 6;   // mkostemp's XXXXXX

// The start of the temporary names of a target's writes: "." + its name (at most 40 bytes) + ".tmp-".
std::string TempPrefixOf(const std::string& strTarget)
{
    std::string strBase = strTarget.substr(strTarget.rfind('/') + 1);
    if (strBase.size() > TEMP_BASE_MAX)
        strBase.resize(TEMP_BASE_MAX);
    return "." + strBase + TEMP_MARK;
}

bool IsSameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Makes and locks the temporary file; a name that a sweep took away meanwhile is made again.
CUniqueFd MakeLockedTemp(const std::string& strPattern, std::string& strTemp)
{
    for (int nAttempt = 0; nAttempt < 10; ++nAttempt) {
        strTemp = strPattern;
        CUniqueFd fd(mkostemp(strTemp.data(), O_CLOEXEC));
        if (!fd) {
            RecordErrno();
            return fd;
        }
        // A file system without locks writes unlocked: its temporary files are never swept.
        if (::flock(fd.Get(), LOCK_EX) != 0)
            return fd;
        struct stat stFd {}, stName {};
        if (::fstat(fd.Get(), &stFd) == 0 && ::lstat(strTemp.c_str(), &stName) == 0 && IsSameFile(stFd, stName))
            return fd;
    }
    SetLastError(EEXIST);
    return CUniqueFd();
}

} // namespace

int RemoveAtomicWriteLeftovers(const std::string& strPath)
{
    const std::string strTarget = ResolveLinkTarget(strPath);
    const std::string strPrefix = TempPrefixOf(strTarget);
    const CUniqueFd folder(::open(GetFolderOf(strTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return 0;
    DIR* pDir = ::fdopendir(::dup(folder.Get()));
    if (!pDir)
        return 0;
    static const uid_t s_nUser = ::geteuid();
    int nRemoved = 0;
    while (const struct dirent* pEntry = ::readdir(pDir)) {
        const std::string_view strName(pEntry->d_name);
        if (strName.size() != strPrefix.size() + TEMP_RANDOM || strName.compare(0, strPrefix.size(), strPrefix) != 0)
            continue;
        bool bRandom = true;
        for (const char c : strName.substr(strPrefix.size()))
            bRandom = bRandom && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
        if (!bRandom)
            continue;
        const CUniqueFd file(::openat(folder.Get(), pEntry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat stFile {}, stName {};
        // Held locked by a writer that is still going: its own.
        if (!file || ::fstat(file.Get(), &stFile) != 0 || !S_ISREG(stFile.st_mode) || stFile.st_uid != s_nUser ||
            ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::fstatat(folder.Get(), pEntry->d_name, &stName, AT_SYMLINK_NOFOLLOW) == 0 && IsSameFile(stFile, stName) &&
            ::unlinkat(folder.Get(), pEntry->d_name, 0) == 0)
            ++nRemoved;
    }
    ::closedir(pDir);
    return nRemoved;
}

bool WriteFileAtomically(const std::string& strPath, std::string_view bytes, std::string& strError)
{
    const std::string strTarget = ResolveLinkTarget(strPath);
    const std::string strFolder = GetFolderOf(strTarget);
    std::string strTemp;
    CUniqueFd fd = MakeLockedTemp(strFolder + "/" + TempPrefixOf(strTarget) + "XXXXXX", strTemp);
    if (!fd) {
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
