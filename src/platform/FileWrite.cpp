/*
 * Repeats write until no bytes are left, moving on by what each call took: of 10 bytes with 4
 * taken, the next call gets 6.
 */
#include "platform/FileWrite.h"

#include "platform/LastError.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t nLeft = bytes.size();
    while (nLeft > 0) {
        const ssize_t n = ::write(fd, p, nLeft);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return RecordErrno();
        }
        p += n;
        nLeft -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace platform
