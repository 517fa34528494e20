#include "platform/CRunRecord.h"

#include "platform/DirRecords.h"
#include "platform/FileRead.h"
#include "platform/LastError.h"
#include "platform/TempNames.h"
#include "platform/WriteAll.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr char HEADER[] = "tarvex run ";
constexpr char SUFFIX[] = ".run";
constexpr size_t DIR_BUFFER_SIZE = 32 * 1024;

bool IsOwnEntry(const struct stat& st) { return st.st_uid == ::geteuid(); }

bool IsDotName(const char* pszName)
{
    return pszName[0] == '.' && (pszName[1] == '\0' || (pszName[1] == '.' && pszName[2] == '\0'));
}

// A record's path field: its length, a colon and its bytes (a path may hold any byte but zero).
void AppendPath(std::string& strLine, std::string_view strFolder, std::string_view strName)
{
    strLine += std::to_string(strFolder.size() + strName.size());
    strLine += ':';
    strLine.append(strFolder);
    strLine.append(strName);
    strLine += '\n';
}

// Reads a path field at `nPos` (moved past it). False when the record ends or is damaged there.
bool ReadPath(const std::string& strRecord, size_t& nPos, std::string& strPath)
{
    const size_t nColon = strRecord.find(':', nPos);
    if (nColon == std::string::npos)
        return false;
    char* pszEnd = nullptr;
    const unsigned long long nLength = std::strtoull(strRecord.c_str() + nPos, &pszEnd, 10);
    if (pszEnd != strRecord.c_str() + nColon || nLength > strRecord.size() - nColon - 1)
        return false;
    strPath.assign(strRecord, nColon + 1, static_cast<size_t>(nLength));
    nPos = nColon + 1 + static_cast<size_t>(nLength);
    if (nPos >= strRecord.size() || strRecord[nPos] != '\n')
        return false;
    ++nPos;
    return true;
}

int RemoveTempFolderAt(int fdParent, const char* pszName, std::string_view strToken);

// Removes from the open folder this user's regular files and folders of `strToken`'s temporary
// names (folders with what they hold, RemoveTempFolderAt). The number removed.
int RemoveTempEntriesAt(int fdFolder, std::string_view strToken, bool bAllFiles)
{
    alignas(CDirRecord) char buffer[DIR_BUFFER_SIZE];
    int nRemoved = 0;
    std::vector<std::string> lstFolders;
    ForEachDirRecord(fdFolder, buffer, sizeof buffer, [&](const CDirRecord& record) {
        if (IsDotName(record.szName))
            return true;
        const bool bTempFile = IsTempNameOf(record.szName, strToken, false);
        const bool bTempFolder = !bTempFile && IsTempNameOf(record.szName, strToken, true);
        if (!bTempFile && !bTempFolder && !bAllFiles)
            return true;
        struct stat st;
        if (::fstatat(fdFolder, record.szName, &st, AT_SYMLINK_NOFOLLOW) != 0 || !IsOwnEntry(st))
            return true;
        if (S_ISREG(st.st_mode) && (bTempFile || bAllFiles)) {
            if (::unlinkat(fdFolder, record.szName, 0) == 0)
                ++nRemoved;
        } else if (S_ISDIR(st.st_mode) && bTempFolder) {
            lstFolders.emplace_back(record.szName);
        }
        return true;
    });
    for (const std::string& strFolder : lstFolders)
        nRemoved += RemoveTempFolderAt(fdFolder, strFolder.c_str(), strToken);
    return nRemoved;
}

// A temporary folder of a killed run (filled ahead of its walk): the regular files in it, its own
// temporary folders, then the folder once it is empty. Anything else in it keeps it.
int RemoveTempFolderAt(int fdParent, const char* pszName, std::string_view strToken)
{
    const CUniqueFd folder(::openat(fdParent, pszName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder)
        return 0;
    int nRemoved = RemoveTempEntriesAt(folder.Get(), strToken, true);
    if (::unlinkat(fdParent, pszName, AT_REMOVEDIR) == 0)
        ++nRemoved;
    return nRemoved;
}

// Sets the time a killed run did not get to set after a rename, if the file still has the time the
// rename gave it: later than the moment the fix was written down (less FAT's two seconds), and no
// later than the record's last change (so not a change made after the kill).
void FixTime(const std::string& strPath, const struct timespec& wanted, time_t nNoted, time_t nRecordChanged)
{
    struct stat st;
    if (::lstat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !IsOwnEntry(st))
        return;
    if (st.st_mtim.tv_sec == wanted.tv_sec && st.st_mtim.tv_nsec == wanted.tv_nsec)
        return;
    if (st.st_mtim.tv_sec < nNoted - 2 || st.st_mtim.tv_sec > nRecordChanged + 2)
        return;
    const struct timespec times[2] = {wanted, wanted};   // both: a FUSE file system may take one alone for now
    ::utimensat(AT_FDCWD, strPath.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Makes good what the killed run of one record left. The number of files and folders removed.
int SweepRecord(const std::string& strRecord, time_t nRecordChanged)
{
    if (strRecord.compare(0, sizeof HEADER - 1, HEADER) != 0)
        return 0;
    size_t nPos = sizeof HEADER - 1;
    const std::string strToken = strRecord.substr(nPos, TEMP_TOKEN_LENGTH);
    nPos += TEMP_TOKEN_LENGTH;
    if (strToken.size() != TEMP_TOKEN_LENGTH || nPos >= strRecord.size() || strRecord[nPos] != '\n')
        return 0;
    ++nPos;
    int nRemoved = 0;
    std::string strPath;
    while (nPos + 2 < strRecord.size()) {
        const char cKind = strRecord[nPos];
        nPos += 2;
        if (cKind == 'F') {
            if (!ReadPath(strRecord, nPos, strPath))
                break;
            const CUniqueFd folder(::open(strPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (folder)
                nRemoved += RemoveTempEntriesAt(folder.Get(), strToken, false);
        } else if (cKind == 'M') {
            char* pszEnd = nullptr;
            struct timespec wanted {};
            wanted.tv_sec = static_cast<time_t>(std::strtoll(strRecord.c_str() + nPos, &pszEnd, 10));
            wanted.tv_nsec = std::strtol(pszEnd, &pszEnd, 10);
            const time_t nNoted = static_cast<time_t>(std::strtoll(pszEnd, &pszEnd, 10));
            if (*pszEnd != ' ')
                break;
            nPos = static_cast<size_t>(pszEnd + 1 - strRecord.c_str());
            if (!ReadPath(strRecord, nPos, strPath))
                break;
            FixTime(strPath, wanted, nNoted, nRecordChanged);
        } else {
            break;
        }
    }
    return nRemoved;
}

} // namespace

bool CRunRecord::Open(const std::string& strFolder)
{
    Close();
    if (::mkdir(strFolder.c_str(), 0700) != 0 && errno != EEXIST)
        return RecordErrno();
    const CUniqueFd folder(::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // The folder's lock: no sweep takes a record for a killed run's before its run holds it.
    if (!folder || ::flock(folder.Get(), LOCK_EX) != 0)
        return RecordErrno();
    static std::atomic<unsigned> s_nRuns{0};
    std::string strName;
    CUniqueFd fd;
    for (int nAttempt = 0; !fd; ++nAttempt) {
        strName = GetTempToken() + "-" + std::to_string(s_nRuns.fetch_add(1)) + SUFFIX;
        fd.Reset(::openat(folder.Get(), strName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW,
                          0600));
        if (!fd && (errno != EEXIST || nAttempt >= 100))
            return RecordErrno();
    }
    const std::string strHeader = HEADER + GetTempToken() + "\n";
    if (::flock(fd.Get(), LOCK_EX) != 0 || !WriteAll(fd.Get(), strHeader)) {
        const int nError = errno;
        ::unlinkat(folder.Get(), strName.c_str(), 0);
        SetLastError(nError);
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_fd = std::move(fd);
    m_strPath = strFolder + "/" + strName;
    return true;
}

void CRunRecord::Append(const std::string& strLine)
{
    std::lock_guard lock(m_mutex);
    if (m_fd)
        WriteAll(m_fd.Get(), strLine);   // a line that cannot be written leaves what it was for
}

void CRunRecord::NoteFolder(std::string_view strFolder)
{
    if (!m_fd)
        return;
    std::string strLine = "F ";
    AppendPath(strLine, strFolder, {});
    Append(strLine);
}

void CRunRecord::NoteTimeFix(std::string_view strFolder, std::string_view strName, const struct timespec& mtime)
{
    if (!m_fd)
        return;
    if (!strName.empty() && strName.front() == '/')
        strFolder = {};
    std::string strLine = "M " + std::to_string(mtime.tv_sec) + " " + std::to_string(mtime.tv_nsec) + " " +
                          std::to_string(::time(nullptr)) + " ";
    if (!strFolder.empty() && strFolder.back() != '/') {
        std::string strWithSlash(strFolder);
        strWithSlash += '/';
        AppendPath(strLine, strWithSlash, strName);
    } else {
        AppendPath(strLine, strFolder, strName);
    }
    Append(strLine);
}

void CRunRecord::Close()
{
    std::lock_guard lock(m_mutex);
    if (!m_fd)
        return;
    ::unlink(m_strPath.c_str());
    m_fd.Reset();
    m_strPath.clear();
}

int CRunRecord::SweepKilledRuns(const std::string& strFolder)
{
    const CUniqueFd folder(::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder || ::flock(folder.Get(), LOCK_EX) != 0)
        return 0;
    alignas(CDirRecord) char buffer[DIR_BUFFER_SIZE];
    std::vector<std::string> lstRecords;
    ForEachDirRecord(folder.Get(), buffer, sizeof buffer, [&](const CDirRecord& record) {
        const std::string_view strName(record.szName);
        if (strName.size() > sizeof SUFFIX - 1 && strName.substr(strName.size() - (sizeof SUFFIX - 1)) == SUFFIX)
            lstRecords.emplace_back(strName);
        return true;
    });
    int nRemoved = 0;
    for (const std::string& strName : lstRecords) {
        const CUniqueFd record(::openat(folder.Get(), strName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st;
        // Held by its run: that run lives.
        if (!record || ::fstat(record.Get(), &st) != 0 || !S_ISREG(st.st_mode) || !IsOwnEntry(st) ||
            ::flock(record.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        std::string strRecord;
        if (ReadWholeFile(strFolder + "/" + strName, strRecord) != 0)
            continue;
        nRemoved += SweepRecord(strRecord, st.st_mtim.tv_sec);
        ::unlinkat(folder.Get(), strName.c_str(), 0);
    }
    return nRemoved;
}

} // namespace platform
