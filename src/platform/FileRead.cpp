/*
 * Opens the path, confirms by fstat on the open descriptor that it is a regular file, then appends
 * blocks to the caller's string until read returns 0, so a file that has grown past its stat size
 * is still read to its end.
 */
#include "platform/FileRead.h"

#include "platform/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int ReadWholeFile(const std::string& strPath, std::string& strBytes, struct stat* pStat)
{
    const auto fail = [](int fd, int nError) {
        if (fd >= 0)
            ::close(fd);
        SetLastError(nError);
        return nError;
    };
    // O_NONBLOCK keeps the open of a pipe without a writer from waiting, so the type check below
    // can refuse it.
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(-1, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(fd, errno);
    if (!S_ISREG(st.st_mode))
        return fail(fd, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    strBytes.clear();
    if (st.st_size > 0)
        strBytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(fd, errno);
        }
        strBytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (pStat != nullptr)
        *pStat = st;
    return 0;
}

} // namespace platform
