/*
 * Sets up, inspects and clears files and folders for tests straight through POSIX calls. Functions
 * that change the disk throw through Fail, with the path and the system's reason; those that only
 * look answer with an empty string, false or 0 instead. WriteFile calls MakeFolder first, so a
 * test can name a deep path at once. ListFolder and RemoveTree share ReadNames, which reports
 * failure by its result and leaves the choice to throw to its caller. No state is kept between
 * calls.
 */
#include "TestFiles.h"

#include "platform/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Throws with errno as it is now: call it before anything else can change errno.
[[noreturn]] void Fail(const char* pszWhat, const std::string& strPath, int nError = errno)
{
    throw std::runtime_error(std::string(pszWhat) + ": " + strPath + ": " + platform::ErrorText(nError));
}

// The names in a folder other than "." and "..", sorted; false when it cannot be read.
bool ReadNames(const std::string& strPath, std::vector<std::string>& lstNames)
{
    // When this fails, errno still holds the reason on return, and RemoveTree relies on that for
    // its message.
    DIR* pDir = opendir(strPath.c_str());
    if (pDir == nullptr)
        return false;
    while (const dirent* pEntry = readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        if (strName != "." && strName != "..")
            lstNames.push_back(strName);
    }
    closedir(pDir);
    std::sort(lstNames.begin(), lstNames.end());
    return true;
}

} // namespace

void WriteFile(const std::string& strPath, const std::string& strContent, mode_t nMode)
{
    const size_t nSlash = strPath.rfind('/');
    // Neither a bare name nor a file directly under the root has a parent to make: "x" has no
    // slash, and "/x" has its slash at 0.
    if (nSlash != std::string::npos && nSlash > 0)
        MakeFolder(strPath.substr(0, nSlash));
    // A new file takes the name: a link is replaced, not written through, and a read-only file
    // is no obstacle.
    if (unlink(strPath.c_str()) != 0 && errno != ENOENT)
        Fail("WriteFile", strPath);
    // O_EXCL makes the open fail if something took the name after the unlink. The mode matters
    // only to later opens, so even 0444 can be written through this descriptor.
    const int fd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, nMode & 07777);
    if (fd < 0)
        Fail("WriteFile", strPath);
    size_t nDone = 0;
    while (nDone < strContent.size()) {
        const ssize_t nWritten = write(fd, strContent.data() + nDone, strContent.size() - nDone);
        if (nWritten < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno and would loop forever, so it is reported as EIO.
        if (nWritten <= 0) {
            // Saved first, because close may change errno.
            const int nError = nWritten < 0 ? errno : EIO;
            close(fd);
            Fail("WriteFile", strPath, nError);
        }
        nDone += static_cast<size_t>(nWritten);
    }
    // The umask was applied at open: 0666 under a umask of 022 gives 0644, and this puts 0666
    // back.
    if (fchmod(fd, nMode & 07777) != 0) {
        const int nError = errno;
        close(fd);
        Fail("WriteFile", strPath, nError);
    }
    // Some file systems report a failed write only at close.
    if (close(fd) != 0)
        Fail("WriteFile", strPath);
}

std::string ReadFile(const std::string& strPath)
{
    std::string strContent;
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return strContent;
    char buffer[65536];
    for (;;) {
        const ssize_t nRead = read(fd, buffer, sizeof buffer);
        if (nRead < 0 && errno == EINTR)
            continue;
        // Ends on end of file and on errors alike. Opening a folder for reading can succeed; its
        // read then fails, which leaves the string empty.
        if (nRead <= 0)
            break;
        strContent.append(buffer, static_cast<size_t>(nRead));
    }
    close(fd);
    return strContent;
}

bool Exists(const std::string& strPath)
{
    struct stat st {};
    return lstat(strPath.c_str(), &st) == 0;
}

void MakeFolder(const std::string& strPath)
{
    // Each parent in turn; only the last answer counts, as a parent may exist already.
    for (size_t nPos = 1; nPos <= strPath.size(); ++nPos) {
        // For "/a/b" this makes "/a" at position 2 and "/a/b" at position 4. Starting at 1 skips
        // the root's own slash.
        if (nPos == strPath.size() || strPath[nPos] == '/')
            mkdir(strPath.substr(0, nPos).c_str(), 0755);
    }
    struct stat st {};
    if (stat(strPath.c_str(), &st) != 0)
        Fail("MakeFolder", strPath);
    // A plain file of that name passes stat, and errno would say nothing useful, so the reason is
    // given here.
    if (!S_ISDIR(st.st_mode))
        Fail("MakeFolder", strPath, ENOTDIR);
}

std::string ListFolder(const std::string& strPath)
{
    std::vector<std::string> lstNames;
    // The result can be ignored: on failure the list stays empty, and so does the text.
    ReadNames(strPath, lstNames);
    std::string strList;
    for (const std::string& strName : lstNames)
        strList += (strList.empty() ? "" : " ") + strName;
    return strList;
}

void SetWriteTime(const std::string& strPath, int64_t nSeconds, long nNanoseconds)
{
    // The first slot is the access time, the second the write time. UTIME_OMIT in the nanoseconds
    // leaves the first unchanged.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(nSeconds), nNanoseconds}};
    if (utimensat(AT_FDCWD, strPath.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        Fail("SetWriteTime", strPath);
}

void MakeReadOnly(const std::string& strPath)
{
    if (chmod(strPath.c_str(), 0444) != 0)
        Fail("MakeReadOnly", strPath);
}

mode_t GetMode(const std::string& strPath)
{
    struct stat st {};
    if (lstat(strPath.c_str(), &st) != 0)
        return 0;
    // Drops the file type bits: 0100644 becomes 0644.
    return st.st_mode & 07777;
}

void RemoveTree(const std::string& strPath)
{
    struct stat st {};
    if (lstat(strPath.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return;
        Fail("RemoveTree", strPath);
    }
    // lstat describes a link itself, so a link to a folder is unlinked here and its target's
    // contents are never entered.
    if (!S_ISDIR(st.st_mode)) {
        if (unlink(strPath.c_str()) != 0)
            Fail("RemoveTree", strPath);
        return;
    }
    // The folder's own bits first, so that it can be read and emptied.
    if ((st.st_mode & 0700) != 0700 && chmod(strPath.c_str(), (st.st_mode & 07777) | 0700) != 0)
        Fail("RemoveTree", strPath);
    // The names are collected and the folder closed before going deeper, so nesting does not hold
    // one open descriptor per level.
    std::vector<std::string> lstNames;
    if (!ReadNames(strPath, lstNames))
        Fail("RemoveTree", strPath);
    for (const std::string& strName : lstNames)
        RemoveTree(strPath + "/" + strName);
    // Works only on an empty folder, so it has to follow the loop.
    if (rmdir(strPath.c_str()) != 0)
        Fail("RemoveTree", strPath);
}
