#include "platform/FileRead.h"

#include "platform/CUniqueFd.h"
#include "platform/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int ReadWholeFile(const std::string& strPath, std::string& strBytes, struct stat* pStat)
{
    const auto fail = [](int nError) {
        SetLastError(nError);
        return nError;
    };
    const CUniqueFd file(::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file)
        return fail(errno);
    const int fd = file.Get();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(errno);
    if (!S_ISREG(st.st_mode))
        return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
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
            return fail(errno);
        }
        strBytes.append(buffer, static_cast<size_t>(n));
    }
    if (pStat != nullptr)
        *pStat = st;
    return 0;
}

} // namespace platform
