#include "platform/CLogFile.h"

#include "platform/FolderAt.h"
#include "platform/LastError.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

CLogFile::EOpen Failed()
{
    RecordErrno();
    return CLogFile::EOpen::FAILED;
}

} // namespace

CLogFile::EOpen CLogFile::Open(const std::string& strPath)
{
    Close();
    // Its folder through no link of another user on the way (refused as EACCES, as the kernel
    // refuses links it does not trust).
    std::string strName;
    const CUniqueFd fdFolder = OpenTrustedParent(strPath.c_str(), strName);
    if (!fdFolder) {
        if (GetLastError() == ERROR_UNTRUSTED_LINK)
            SetLastError(EACCES);
        return EOpen::FAILED;
    }
    // A link at the log's name is followed only in a folder that the run's user (or root) owns and
    // nobody else may write to: anywhere else another user could have put it there.
    struct stat stFolder {};
    if (::fstat(fdFolder.Get(), &stFolder) != 0)
        return Failed();
    const bool bOwnFolder = (stFolder.st_uid == ::geteuid() || stFolder.st_uid == 0) &&
                            (stFolder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    // Not O_TRUNC: a log in use must be left as it is. O_NONBLOCK so that a pipe nobody reads fails
    // (ENXIO) instead of holding the run before it starts; writes block as usual afterwards.
    CUniqueFd fd(::openat(fdFolder.Get(), strName.c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (bOwnFolder ? 0 : O_NOFOLLOW),
                          0666));
    if (!fd)
        return Failed();
    if (::fcntl(fd.Get(), F_SETFL, O_APPEND) != 0)
        return Failed();
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return Failed();
    // A device or pipe (/dev/null, a terminal) is neither locked nor emptied: it is not the run's own.
    if (S_ISREG(st.st_mode)) {
        int nResult;
        while ((nResult = ::flock(fd.Get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (nResult != 0 && errno == EWOULDBLOCK) {
            SetLastError(EWOULDBLOCK);
            return EOpen::IN_USE;
        }
        // Any other lock failure (ENOLCK: no locks on this file system) leaves the log unlocked.
        if (::ftruncate(fd.Get(), 0) != 0)
            return Failed();
    }
    m_fd = std::move(fd);
    return EOpen::OPENED;
}

bool CLogFile::Write(std::string_view bytes)
{
    if (!m_fd) {
        SetLastError(EBADF);
        return false;
    }
    if (!WriteAll(m_fd.Get(), bytes))
        return RecordErrno();
    return true;
}

bool CLogFile::Close()
{
    if (!m_fd)
        return true;
    if (!m_fd.Close())
        return RecordErrno();
    return true;
}

} // namespace platform
