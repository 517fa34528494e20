/*
 * Handles paths partly as plain text and partly by asking the system. NormalizeAbsolute and
 * GetFolderOf never touch the disk, so their results may name things that do not exist. The XDG
 * getters share XdgFolder, which falls back on GetHomeFolder, and CreateFolderPath climbs with
 * GetFolderOf. The environment is read anew on each call.
 */
#include "platform/Paths.h"

#include "platform/LastError.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string NormalizeAbsolute(std::string_view strPath)
{
    std::vector<std::string_view> parts;
    size_t nPos = 0;
    while (nPos <= strPath.size()) {
        size_t nEnd = strPath.find('/', nPos);
        if (nEnd == std::string_view::npos)
            nEnd = strPath.size();
        std::string_view part = strPath.substr(nPos, nEnd - nPos);
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped. "/a/./b//../c" collects a
            // and b, drops b, then adds c: "/a/c".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        nPos = nEnd + 1;
    }
    std::string strResult;
    for (std::string_view part : parts) {
        strResult += '/';
        strResult += part;
    }
    return strResult.empty() ? std::string("/") : strResult;
}

std::string MakeAbsolute(std::string_view strPath)
{
    if (strPath.empty())
        return {};
    if (strPath.front() == '/')
        return NormalizeAbsolute(strPath);
    std::string strCwd;
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE only means that the buffer is too small. After any other error the path is taken
        // from the root, so "x" becomes "/x" and the result is still absolute.
        if (errno != ERANGE)
            return NormalizeAbsolute(std::string("/") + std::string(strPath));
        buffer.resize(buffer.size() * 2);
    }
    strCwd = buffer.data();
    strCwd += '/';
    strCwd += strPath;
    return NormalizeAbsolute(strCwd);
}

std::string GetHomeFolder()
{
    const char* pszHome = std::getenv("HOME");
    // A relative or empty HOME is treated like one that is not set.
    if (pszHome && *pszHome == '/')
        return pszHome;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
        return pw->pw_dir;
    return "/";
}

namespace {
std::string XdgFolder(const char* pszVariable, const char* pszDefault)
{
    const char* pszValue = std::getenv(pszVariable);
    if (pszValue && *pszValue == '/')
        return pszValue;
    std::string strHome = GetHomeFolder();
    // The default begins with a slash, so one at the end of the home folder is removed: "/home/u/"
    // gives "/home/u/.config", and a home of "/" gives "/.config".
    if (strHome.size() > 1 && strHome.back() == '/')
        strHome.pop_back();
    return (strHome == "/" ? std::string() : strHome) + pszDefault;
}
} // namespace

std::string GetConfigHome() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }
std::string GetStateHome() { return XdgFolder("XDG_STATE_HOME", "/.local/state"); }
std::string GetDataHome() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }

std::vector<std::string> GetDataDirs()
{
    std::vector<std::string> lstDirs;
    const char* pszValue = std::getenv("XDG_DATA_DIRS");
    std::string_view strValue = pszValue ? pszValue : "";
    while (!strValue.empty()) {
        const size_t nColon = strValue.find(':');
        // Without a colon nColon is npos, and substr takes all the rest.
        std::string_view strDir = strValue.substr(0, nColon);
        strValue = nColon == std::string_view::npos ? std::string_view() : strValue.substr(nColon + 1);
        // The size test keeps "/" itself from being cut to nothing.
        while (strDir.size() > 1 && strDir.back() == '/')
            strDir.remove_suffix(1);
        if (!strDir.empty() && strDir.front() == '/')
            lstDirs.emplace_back(strDir);
    }
    if (lstDirs.empty())
        lstDirs = {"/usr/local/share", "/usr/share"};
    return lstDirs;
}

bool CreateFolderPath(const std::string& strPath, unsigned nMode)
{
    struct stat st {};
    // stat follows links, so a link to a folder counts as the folder.
    if (stat(strPath.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? true : (SetLastError(ENOTDIR), false);
    std::string strParent = GetFolderOf(strPath);
    // The recursion ends at an existing folder, at "/" (its own parent) or at a bare name, whose
    // parent is ".". With only "/a" present, "/a/b/c" makes b, then c.
    if (strParent != strPath && strParent != "." && !CreateFolderPath(strParent, nMode))
        return false;
    // Another process may create the folder between the stat and this call, so EEXIST is no
    // failure.
    if (mkdir(strPath.c_str(), static_cast<mode_t>(nMode)) == 0 || errno == EEXIST)
        return true;
    return RecordErrno();
}

std::string GetExecutablePath()
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t nLength = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (nLength <= 0) {
            RecordErrno();
            return {};
        }
        // readlink cuts a long path silently and adds no terminator. A full buffer may hold a cut
        // path, so it is doubled and read again.
        if (static_cast<size_t>(nLength) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(nLength));
        buffer.resize(buffer.size() * 2);
    }
}

bool PathEntryExists(const std::string& strPath)
{
    struct stat st {};
    if (::lstat(strPath.c_str(), &st) != 0)
        return RecordErrno();
    return true;
}

std::string ResolvePath(const std::string& strPath)
{
    char* pszReal = ::realpath(strPath.c_str(), nullptr);
    if (pszReal == nullptr) {
        RecordErrno();
        return {};
    }
    // realpath allocated this buffer with malloc, so it is copied and then released with free.
    std::string strReal(pszReal);
    std::free(pszReal);
    return strReal;
}

std::string GetFolderOf(std::string_view strPath)
{
    // Trailing slashes go first, so "/a/b/" gives "/a" and not "/a/b".
    while (strPath.size() > 1 && strPath.back() == '/')
        strPath.remove_suffix(1);
    size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string_view::npos)
        return ".";
    if (nSlash == 0)
        return "/";
    return std::string(strPath.substr(0, nSlash));
}

} // namespace platform
