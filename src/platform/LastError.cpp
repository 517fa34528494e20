#include "platform/LastError.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
thread_local int t_nLastError = 0;
}

int GetLastError() { return t_nLastError; }

void SetLastError(int nError) { t_nLastError = nError; }

bool RecordErrno()
{
    t_nLastError = errno;
    return false;
}

std::string ErrorText(int nError)
{
    if (nError == 0)
        return {};
    char szBuffer[256];
    // GNU strerror_r may return a static string instead of filling the buffer.
    const char* pszText = strerror_r(nError, szBuffer, sizeof szBuffer);
    return pszText ? pszText : "";
}

std::string FormatMessage(int nError)
{
    if (nError == 0)
        return {};
    return ErrorText(nError) + "\r\n";
}

} // namespace platform
