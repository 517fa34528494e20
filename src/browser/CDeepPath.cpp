#include "browser/CDeepPath.h"

#include "platform/FolderEnum.h"

#include <climits>

namespace {

// Leaves room for the prefix and the descriptor's number.
constexpr size_t LONGEST_WHOLE_PATH = PATH_MAX - 64;

} // namespace

platform::CUniqueFd OpenFolderDeep(const std::string& strPath)
{
    if (strPath.size() < LONGEST_WHOLE_PATH || strPath.empty() || strPath[0] != '/')
        return platform::OpenFolder(strPath);
    platform::CUniqueFd fd = platform::OpenFolder("/");
    size_t nPos = 1;
    while (fd && nPos < strPath.size()) {
        // The longest run of whole components that an openat call takes.
        size_t nEnd = strPath.size();
        if (nEnd - nPos >= LONGEST_WHOLE_PATH) {
            nEnd = strPath.rfind('/', nPos + LONGEST_WHOLE_PATH);
            if (nEnd == std::string::npos || nEnd <= nPos)
                nEnd = strPath.find('/', nPos);   // one component longer than that: openat says why
            if (nEnd == std::string::npos)
                nEnd = strPath.size();
        }
        const std::string strPart = strPath.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (strPart.empty())
            continue;
        fd = platform::OpenFolderAt(fd.Get(), strPart.c_str());
    }
    return fd;
}

CDeepPath::CDeepPath(const std::string& strPath)
    : m_strUsable(strPath)
{
    if (strPath.size() < LONGEST_WHOLE_PATH)
        return;
    size_t nSlash = strPath.find_last_not_of('/');
    nSlash = nSlash == std::string::npos ? std::string::npos : strPath.rfind('/', nSlash);
    if (nSlash == std::string::npos || nSlash == 0)
        return;
    m_fdFolder = OpenFolderDeep(strPath.substr(0, nSlash));
    if (!m_fdFolder)
        return;
    m_strUsable = "/proc/self/fd/" + std::to_string(m_fdFolder.Get()) + strPath.substr(nSlash);
}
