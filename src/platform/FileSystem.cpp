// Changing the file system: attributes, delete, folders.
#include "platform/DosAttributes.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uint32_t DOS_BITS = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
constexpr uint32_t SETTABLE_BITS = FILE_ATTRIBUTE_READONLY | DOS_BITS;

// The path without trailing separators ("/" stays), so that a link is not followed by "name/".
std::string WithoutTrailingSlashes(const std::string& strPath)
{
    size_t nLength = strPath.size();
    while (nLength > 1 && strPath[nLength - 1] == '/')
        --nLength;
    return strPath.substr(0, nLength);
}

// Writes the new user.DOSATTRIB text; a file system without user attributes keeps nothing.
bool WriteDosAttrib(const char* pszPath, uint32_t dwValue)
{
    char szText[16];
    const size_t nLength = FormatDosAttrib(dwValue, szText);
    if (::lsetxattr(pszPath, DOSATTRIB_NAME, szText, nLength, 0) != 0 && errno != ENOTSUP)
        return RecordErrno();
    return true;
}

} // namespace

bool SetFileAttributes(const std::string& strPath, uint32_t dwAttributes)
{
    const std::string strName = WithoutTrailingSlashes(strPath);
    const char* pszPath = strName.c_str();
    struct stat st;
    if (::lstat(pszPath, &st) != 0)
        return RecordErrno();
    if (S_ISLNK(st.st_mode))
        return true;   // a link has no attributes of its own; what it points to is left alone
    const bool bFolder = S_ISDIR(st.st_mode);
    const bool bSpecial = !bFolder && !S_ISREG(st.st_mode);

    // FILE_ATTRIBUTE_NORMAL means "none" (Windows ignores it beside other bits).
    const uint32_t dwWanted = dwAttributes & SETTABLE_BITS;
    const bool bReadOnly = !bFolder && (dwWanted & FILE_ATTRIBUTE_READONLY);

    const mode_t nOldMode = st.st_mode & 07777;
    mode_t nNewMode = nOldMode;
    if (bReadOnly)
        nNewMode &= static_cast<mode_t>(~0222);
    else if (!(dwWanted & FILE_ATTRIBUTE_READONLY))
        nNewMode |= S_IWUSR;   // also for folders: entries inside can go only then

    // The DOS attribute: changed where one exists; created only when the word asks for something
    // that the file does not read as already (a regular file without one reads archive set).
    bool bWriteDos = false;
    uint32_t dwNewDos = 0;
    if (!bSpecial) {
        char value[DOSATTRIB_MAX];
        const ssize_t nLength = ::lgetxattr(pszPath, DOSATTRIB_NAME, value, sizeof value);
        const int nError = nLength < 0 ? errno : 0;
        uint32_t dwOldDos = 0;
        if (nLength >= 0 && ParseDosAttrib(value, static_cast<size_t>(nLength), dwOldDos)) {
            // Read-only is kept in the mode; the stored bit follows it for Samba's sake.
            dwNewDos = (dwOldDos & ~(SETTABLE_BITS | FILE_ATTRIBUTE_NORMAL)) | (dwWanted & DOS_BITS) |
                       (bReadOnly ? FILE_ATTRIBUTE_READONLY : 0);
            bWriteDos = dwNewDos != dwOldDos;
        } else if (nError != 0 && nError != ENODATA && nError != ENOTSUP && nError != ERANGE) {
            SetLastError(nError);
            return false;
        } else if (nError != ENOTSUP) {
            // No (readable) DOS attribute: the word's bits against what the file reads as.
            const bool bDotName = IsDotName(strName);
            const uint32_t dwImplied = (bDotName ? FILE_ATTRIBUTE_HIDDEN : 0) | (bFolder ? 0 : FILE_ATTRIBUTE_ARCHIVE);
            uint32_t dwCompare = dwWanted & DOS_BITS;
            if (bDotName)
                dwCompare |= FILE_ATTRIBUTE_HIDDEN;   // a dot name reads hidden whatever is stored
            if (dwWanted != 0 && dwCompare != dwImplied) {
                dwNewDos = (dwWanted & DOS_BITS) | (bReadOnly ? FILE_ATTRIBUTE_READONLY : 0);
                bWriteDos = true;
            }
        }
    }

    // Owners may change user attributes of writable files only: write the attribute while the file
    // is still writable, before the mode takes the write bits away, and after it gives them back.
    if (bWriteDos && bReadOnly && !WriteDosAttrib(pszPath, dwNewDos))
        return false;
    if (nNewMode != nOldMode && ::chmod(pszPath, nNewMode) != 0)
        return RecordErrno();
    if (bWriteDos && !bReadOnly && !WriteDosAttrib(pszPath, dwNewDos))
        return false;
    return true;
}

bool DeleteFile(const std::string& strPath)
{
    if (::unlink(strPath.c_str()) != 0)
        return RecordErrno();
    return true;
}

bool RemoveDirectory(const std::string& strPath)
{
    const std::string strName = WithoutTrailingSlashes(strPath);
    if (::rmdir(strName.c_str()) == 0)
        return true;
    if (errno != ENOTDIR)
        return RecordErrno();
    // rmdir does not take a link: a link to a folder goes as a link.
    const int nError = errno;
    struct stat st;
    if (::lstat(strName.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        SetLastError(nError);
        return false;
    }
    struct stat stTarget;
    if (::stat(strName.c_str(), &stTarget) != 0 || !S_ISDIR(stTarget.st_mode)) {
        SetLastError(ENOTDIR);   // a link to a file is not a folder
        return false;
    }
    if (::unlink(strName.c_str()) != 0)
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
