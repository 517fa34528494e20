/*
 * Opens regular files by name and reads them through descriptors; the kind is checked by fstat on
 * the open descriptor, so the check and the reads concern the same file. ReadWholeFile takes its
 * descriptor and status from OpenFileForReading and then reads to the end, while HaveSameContentAt
 * opens both names itself and compares them piece by piece. The first two return and record errno
 * values; the comparison answers only true or false.
 */
#include "platform/FileRead.h"

#include "platform/CUniqueFd.h"
#include "platform/LastError.h"

#include <cerrno>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int OpenFileForReading(const std::string& strPath, CUniqueFd& fd, struct stat* pStat)
{
    const auto fail = [](int nError) {
        SetLastError(nError);
        return nError;
    };
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, since the kind can only
    // be checked afterwards.
    CUniqueFd file(::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file)
        return fail(errno);
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0)
        return fail(errno);
    if (!S_ISREG(st.st_mode))
        return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // The outputs are set only after all checks, so a failed call leaves the caller's descriptor
    // and status as they were.
    if (pStat != nullptr)
        *pStat = st;
    fd = std::move(file);
    return 0;
}

int ReadWholeFile(const std::string& strPath, std::string& strBytes, struct stat* pStat)
{
    CUniqueFd file;
    struct stat st {};
    if (const int nError = OpenFileForReading(strPath, file, &st); nError != 0)
        return nError;
    const int fd = file.Get();
    strBytes.clear();
    // The size only saves reallocations. The loop ends where read returns 0, so a file that
    // reports size 0 or grows meanwhile is still read to its end.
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
            const int nError = errno;
            SetLastError(nError);
            return nError;
        }
        strBytes.append(buffer, static_cast<size_t>(n));
    }
    if (pStat != nullptr)
        *pStat = st;
    return 0;
}

bool HaveSameContentAt(int fdFolder, const char* pszFirst, const char* pszSecond)
{
    const CUniqueFd first(::openat(fdFolder, pszFirst, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    const CUniqueFd second(::openat(fdFolder, pszSecond, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    struct stat stFirst {}, stSecond {};
    if (!first || !second || ::fstat(first.Get(), &stFirst) != 0 || ::fstat(second.Get(), &stSecond) != 0 ||
        !S_ISREG(stFirst.st_mode) || !S_ISREG(stSecond.st_mode) || stFirst.st_size != stSecond.st_size)
        return false;
    constexpr size_t PIECE = 256 * 1024;
    std::vector<char> bufFirst(PIECE), bufSecond(PIECE);
    for (;;) {
        const ssize_t nFirst = ::read(first.Get(), bufFirst.data(), PIECE);
        if (nFirst < 0)
            return false;
        // The second file may have grown since the sizes were compared, so it must be at its end
        // too.
        if (nFirst == 0)
            return ::read(second.Get(), bufSecond.data(), 1) == 0;
        // A read may return less than asked. If 262144 bytes came from the first file and 100000
        // from the second, the next read asks for the other 162144, so memcmp compares equal
        // ranges.
        size_t nHave = 0;
        while (nHave < static_cast<size_t>(nFirst)) {
            const ssize_t n = ::read(second.Get(), bufSecond.data() + nHave, static_cast<size_t>(nFirst) - nHave);
            if (n <= 0)
                return false;
            nHave += static_cast<size_t>(n);
        }
        if (std::memcmp(bufFirst.data(), bufSecond.data(), static_cast<size_t>(nFirst)) != 0)
            return false;
    }
}

} // namespace platform
