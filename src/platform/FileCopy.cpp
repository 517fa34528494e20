// CopyFile: the fail-safe copy of one regular file over its destination. Runs on the worker (and
// on any thread: all state is per thread or atomic).
//
// The data go to a temporary file in the destination folder, created unnamed (O_TMPFILE) where the
// file system allows, so that a copy killed half-way leaves nothing behind. The finished file is
// linked under the destination's name when there is none yet (linkat never replaces), else given a
// short temporary name (TempNames.h) just before it is renamed over the destination, so that only
// a kill between those two calls leaves the named file. Where O_TMPFILE is not available the
// temporary file is named from the start; a process killed while copying then leaves that file
// (never a partial file under the real name), which a later run removes (CRunRecord.h). A backup
// name is given to the old file only once the new one is complete and named: a hard link beside
// the current name (a copy where there are no links), then the rename replaces the current name,
// so a kill at any moment leaves the current name with the old or the new file.
// The data go in chunks, with a look at the stop flag between two; the source's size and
// last-write time are compared before and after, so that a file that changed meanwhile is not
// taken for a copy of it.
// There is no fsync per file, as cp has none: the rename keeps the old or the new file across a
// crash on ext4 (its replace-by-rename heuristic flushes the data first), and a sync per file would
// cost more than the copy itself.
// CopyFileAt is CPreparedCopy's two halves, Prepare and Commit, on one thread; it works relative to
// open folders, as cp does, so that no call walks down the whole path.
// System calls per file: openat, fstat, fgetxattr, openat of the temporary file, copy_file_range
// (once for a small file), fstat, [fsetxattr], fstat (fchmod where the mode could not be given at
// once), futimens, linkat, close, close; an existing destination takes a renameat besides (CopyFile
// also looks the destination up first), a backup a linkat; a temporary file named from the start
// (no O_TMPFILE: FAT, FUSE, network file systems) an fstatat of the finished file, whose time such
// file systems may not have kept. A mode or a time the file system cannot keep fails nothing.
#include "platform/CPreparedCopy.h"
#include "platform/CUniqueFd.h"
#include "platform/DosAttributes.h"
#include "platform/FolderAt.h"
#include "platform/TestHooks.h"
#include "platform/FolderEnum.h"
#include "platform/FileCopy.h"
#include "platform/SafeReplace.h"
#include "platform/LastError.h"
#include "platform/CRunRecord.h"
#include "platform/TempNames.h"
#include "platform/WriteAll.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The most a copy writes between two looks at the stop flag.
constexpr size_t COPY_CHUNK = size_t{32} << 20;
constexpr size_t BUFFER_SIZE = 256 * 1024;
constexpr int NAME_ATTEMPTS = 100;

// Set once linking an unnamed file has failed for a reason other than a taken name (no /proc and
// no capability): from then on temporary files are named from the start.
std::atomic<bool> g_bNoUnnamedTemp{false};
// Set once linkat(AT_EMPTY_PATH) has been refused (it needs CAP_DAC_READ_SEARCH).
std::atomic<bool> g_bLinkViaProc{false};

// Sets the temporary name: the folder part of `strTemp` (kept, `nFolderLength` bytes) + a fresh
// temporary name (TempNames.h).
void MakeTempName(std::string& strTemp, size_t nFolderLength)
{
    strTemp.resize(nFolderLength);
    AppendTempName(strTemp);
}

// After each chunk of data: the test hook, then the stop flag. False (errno ECANCELED) once the
// flag is set.
bool GoOnAfterChunk(uint64_t qwDone, const std::atomic<bool>* pStop)
{
    if (const CopyChunkHook pHook = hooks::GetCopyChunkHook())
        pHook(qwDone);
    if (pStop && pStop->load(std::memory_order_relaxed)) {
        errno = ECANCELED;
        return false;
    }
    return true;
}

// Copies the content from the current offsets, in chunks of at most COPY_CHUNK with a look at
// `pStop` between two: in the kernel (which shares extents where the file system can), else
// through a buffer (from where the kernel copy stopped, when it refuses or ends short of the
// size). False with errno set on a read or write error, ECANCELED when stopped.
bool CopyData(int fdIn, int fdOut, uint64_t qwSize, const std::atomic<bool>* pStop)
{
    const CCopyRangeFault fault = hooks::GetCopyRangeFault();
    uint64_t qwDone = 0;
    for (;;) {
        const size_t nAsk = qwDone < qwSize ? static_cast<size_t>(std::min<uint64_t>(qwSize - qwDone, COPY_CHUNK))
                                            : BUFFER_SIZE;
        ssize_t n = 0;
        if (fault.bActive && qwDone >= fault.qwFrom) {
            errno = fault.nError;
            n = fault.nError != 0 ? -1 : 0;
        } else {
            n = ::copy_file_range(fdIn, nullptr, fdOut, nullptr, nAsk, 0);
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF)
                break;   // not between these files: copy through the buffer
            return false;
        }
        if (n == 0) {
            // Short of the size fstat saw: a file whose size the kernel copy does not see (procfs
            // and the like), or a kernel copy that ends early. The buffer takes it from there and
            // finds the end; a file that shrank is found out by the caller.
            if (qwDone < qwSize)
                break;
            return true;
        }
        qwDone += static_cast<uint64_t>(n);
        if (!GoOnAfterChunk(qwDone, pStop))
            return false;
        if (qwSize > 0 && qwDone >= qwSize)
            return true;   // the size fstat saw; a file still growing is found out by the caller
    }
    thread_local std::vector<char> t_buffer;
    if (t_buffer.size() < BUFFER_SIZE)
        t_buffer.resize(BUFFER_SIZE);
    uint64_t qwSinceLook = 0;
    for (;;) {
        const ssize_t n = ::read(fdIn, t_buffer.data(), t_buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        if (!WriteAll(fdOut, t_buffer.data(), static_cast<size_t>(n)))
            return false;
        qwDone += static_cast<uint64_t>(n);
        qwSinceLook += static_cast<uint64_t>(n);
        if (qwSinceLook >= COPY_CHUNK) {
            qwSinceLook = 0;
            if (!GoOnAfterChunk(qwDone, pStop))
                return false;
        }
    }
}

// True if the source is still as the copy found it: size and last-write time to the nanosecond.
bool IsUnchanged(const struct stat& stBefore, const struct stat& stAfter)
{
    return stAfter.st_size == stBefore.st_size && stAfter.st_mtim.tv_sec == stBefore.st_mtim.tv_sec &&
           stAfter.st_mtim.tv_nsec == stBefore.st_mtim.tv_nsec;
}

// Gives the unnamed file `fd` a name in the folder `fdFolder`; 0, or -1 with errno set (EEXIST:
// the name is taken).
int LinkUnnamedAs(int fd, int fdFolder, const char* pszName)
{
    char szProc[32];
    if (!g_bLinkViaProc.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", fdFolder, pszName, AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT && errno != EPERM)
            return -1;
        // ENOENT is also what a vanished folder gives: the /proc way below tells which it was.
        std::snprintf(szProc, sizeof szProc, "/proc/self/fd/%d", fd);
        if (::linkat(AT_FDCWD, szProc, fdFolder, pszName, AT_SYMLINK_FOLLOW) != 0)
            return -1;
        g_bLinkViaProc.store(true, std::memory_order_relaxed);
        return 0;
    }
    std::snprintf(szProc, sizeof szProc, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, szProc, fdFolder, pszName, AT_SYMLINK_FOLLOW);
}

// Gives the unnamed file `fd` a temporary name. False with errno set.
bool LinkUnnamed(int fd, int fdFolder, std::string& strTemp, size_t nFolderLength)
{
    for (int nAttempt = 0; nAttempt < NAME_ATTEMPTS; ++nAttempt) {
        MakeTempName(strTemp, nFolderLength);
        if (LinkUnnamedAs(fd, fdFolder, strTemp.c_str()) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// The error of a mode or time change that the file system does not keep (rather than refuses for
// this file): FAT gives EPERM for any mode it cannot store, FUSE file systems ENOSYS.
bool CannotKeep(int nError) { return nError == EPERM || nError == ENOSYS || nError == EOPNOTSUPP; }

// Where the whole mode cannot be kept, a read-only source still gives a read-only copy if the
// file system keeps that much (FAT's read-only attribute). Nothing is said when it cannot.
void KeepReadOnly(int fd, mode_t nMode)
{
    struct stat st;
    if ((nMode & 0222) != 0 || ::fstat(fd, &st) != 0)
        return;
    ::fchmod(fd, st.st_mode & 07555);
}

// Where the temporary file was named from the start (file systems without O_TMPFILE: FAT, FUSE,
// network ones), the time set may not have lasted: some FUSE file systems take a time change that
// leaves the access time alone for one to the present time, or give a renamed file the present
// time. The finished file is looked at by its name, and given both times again when its time is
// more than FAT's two seconds off. Nothing is said when that fails too.
void KeepWriteTimeAt(int fdFolder, const char* pszName, const struct stat& stSource)
{
    struct stat st;
    if (::fstatat(fdFolder, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return;
    const int64_t nOff = static_cast<int64_t>(st.st_mtim.tv_sec) - static_cast<int64_t>(stSource.st_mtim.tv_sec);
    if (nOff > -2 && nOff < 2)
        return;
    const struct timespec times[2] = {stSource.st_atim, stSource.st_mtim};
    ::utimensat(fdFolder, pszName, times, AT_SYMLINK_NOFOLLOW);
}

// The checks of an existing destination: 0 when it may be replaced by a copy of the source,
// else the error.
int CheckDestination(const CFileStamp& dest, const struct stat& stSource, bool bOverwriteReadOnly)
{
    if (dest.nKind == EFileKind::FOLDER)
        return EISDIR;
    if (dest.nDevice == stSource.st_dev && dest.nInode == stSource.st_ino)
        return ERROR_SAME_FILE;   // onto itself (or another name of itself)
    if (dest.nKind == EFileKind::FILE && dest.bReadOnly && !bOverwriteReadOnly)
        return EACCES;   // read-only, for root too
    return 0;
}

// Looks at a destination name found taken after the copy was made: 0 when it may be replaced (also
// when only a dangling link is there), else the error.
int CheckTakenDestination(int fdFolder, const char* pszName, const struct stat& stSource, bool bOverwriteReadOnly)
{
    CFileStamp dest;
    if (LookUpStampAt(fdFolder, pszName, dest))
        return CheckDestination(dest, stSource, bOverwriteReadOnly);
    return errno == ENOENT ? 0 : errno;
}

// The source's user.DOSATTRIB into `dosValue` (DOSATTRIB_MAX bytes): its length, or -1. A source
// file system that keeps no user extended attributes (FAT, for one) is not asked again for the rest
// of the thread's copies from it.
ssize_t ReadSourceDosAttribute(int fdSource, const struct stat& stSource, char* dosValue)
{
    thread_local bool t_bHaveNoXattrDevice = false;
    thread_local dev_t t_nNoXattrDevice = 0;
    if (t_bHaveNoXattrDevice && t_nNoXattrDevice == stSource.st_dev)
        return -1;
    const ssize_t nLength = ::fgetxattr(fdSource, DOSATTRIB_NAME, dosValue, DOSATTRIB_MAX);
    if (nLength < 0 && errno == ENOTSUP) {
        t_bHaveNoXattrDevice = true;
        t_nNoXattrDevice = stSource.st_dev;
    }
    return nLength;
}

// The copy's permission bits: set-user and set-group bits only where the copy keeps the owner they
// were set for.
mode_t CopyModeOf(const struct stat& stSource)
{
    mode_t nMode = stSource.st_mode & 07777;
    if ((nMode & S_ISUID) && stSource.st_uid != ::geteuid())
        nMode &= static_cast<mode_t>(~S_ISUID);
    if ((nMode & S_ISGID) && stSource.st_gid != ::getegid())
        nMode &= static_cast<mode_t>(~S_ISGID);
    return nMode;
}

} // namespace

bool CopyFile(const std::string& strSource, const std::string& strDest)
{
    CFileStamp dest;
    const bool bFound = LookUpStampAt(WHOLE_PATH, strDest.c_str(), dest);
    return CopyFileAt(WHOLE_PATH, strSource.c_str(), WHOLE_PATH, strDest.c_str(), bFound ? &dest : nullptr);
}

bool CopyFileAt(int fdSourceFolder, const char* pszSource, int fdDestFolder, const char* pszDest,
                const CFileStamp* pDestFound)
{
    CCopyOptions options;
    options.pDestFound = pDestFound;
    return CopyFileAt(fdSourceFolder, pszSource, fdDestFolder, pszDest, options);
}

namespace {

// Gives the old destination its backup name as well (a hard link; where the file system has no
// links, a complete copy of it, so that a kill never leaves the current name missing) and then the
// temporary file the destination's name. On failure the folder is as before: the backup name goes
// again.
bool ReplaceKeepingBackup(int fdFolder, const char* pszTemp, const char* pszDest, const char* pszBackup,
                          const CCopyOptions& options)
{
    bool bRefused = false;
    if (!LinkNoReplaceAt(fdFolder, pszDest, pszBackup, bRefused)) {
        if (!bRefused)
            return false;
        // The copy takes the backup name only where it is free, as the link would.
        CCopyOptions backup;
        backup.bNeverReplace = true;
        backup.pRecord = options.pRecord;   // its time, too, is set again after its rename
        backup.strRecordFolder = options.strRecordFolder;
        if (!CopyFileAt(fdFolder, pszDest, fdFolder, pszBackup, backup))
            return false;
    }
    hooks::ReachPoint(EStopPoint::BACKUP_LINKED);
    if (::renameat(fdFolder, pszTemp, fdFolder, pszDest) == 0)
        return true;
    const int nError = errno;
    ::unlinkat(fdFolder, pszBackup, 0);
    SetLastError(nError);
    return false;
}

// The new file's content, then what it keeps of the source: the DOS attribute before the mode (an
// owner may set user attributes on writable files only), the mode where creation did not give it,
// the last-write time; the source checked unchanged after its content was read. The error, or 0.
int FillNewFile(int fdSource, int fdTemp, const struct stat& stSource, const char* pDosValue, ssize_t nDosLength,
                mode_t nMode, bool bModeAtCreation, const std::atomic<bool>* pStop)
{
    if (!CopyData(fdSource, fdTemp, static_cast<uint64_t>(stSource.st_size), pStop))
        return errno;
    struct stat stAfter;
    if (::fstat(fdSource, &stAfter) != 0)
        return errno;
    if (!IsUnchanged(stSource, stAfter))
        return ERROR_SOURCE_CHANGED;
    if (nDosLength > 0 && ::fsetxattr(fdTemp, DOSATTRIB_NAME, pDosValue, static_cast<size_t>(nDosLength), 0) != 0 &&
        errno != ENOTSUP)
        return errno;
    bool bSetMode = !bModeAtCreation;
    if (!bSetMode) {
        struct stat stTemp;   // an fstat costs much less than an fchmod, which is journalled
        if (::fstat(fdTemp, &stTemp) != 0)
            return errno;
        bSetMode = (stTemp.st_mode & 07777) != nMode;
    }
    // A file system that cannot keep a mode or a time (FAT, exFAT, many FUSE and network file
    // systems) is no reason to fail the copy: it keeps what it can, as cp -a does.
    if (bSetMode && ::fchmod(fdTemp, nMode) != 0) {
        if (!CannotKeep(errno))
            return errno;
        KeepReadOnly(fdTemp, nMode);
    }
    const struct timespec times[2] = {{0, UTIME_OMIT}, stSource.st_mtim};
    if (::futimens(fdTemp, times) != 0 && !CannotKeep(errno))
        return errno;
    return 0;
}

// The closed, complete temporary file takes the destination's name: checked first against what
// may have appeared under the name since it was looked up (unless `bChecked`), then renamed over
// it, the old file keeping `pszBackup` where one is given; `options` as the copy has them. False
// with the last error set.
bool PutInPlace(int fdFolder, const char* pszTemp, const char* pszDest, const char* pszBackup,
                const struct stat& stSource, const CCopyOptions& options, bool bChecked)
{
    if (!bChecked && !options.bNeverReplace) {
        if (const int nError = CheckTakenDestination(fdFolder, pszDest, stSource, options.bOverwriteReadOnly)) {
            SetLastError(nError);
            return false;
        }
    }
    if (pszBackup)
        return ReplaceKeepingBackup(fdFolder, pszTemp, pszDest, pszBackup, options);
    if (options.bNeverReplace)
        return RenameNoReplaceAt(fdFolder, pszTemp, pszDest, ENoReplace::TESTED);
    if (::renameat(fdFolder, pszTemp, fdFolder, pszDest) != 0)
        return RecordErrno();
    return true;
}

// Opens the source and makes the checks before anything is written: a regular file, and a
// destination found that may be replaced by a copy of it. 0, or the error.
int OpenCheckedSource(int fdSourceFolder, const char* pszSource, const CFileStamp* pDestFound, bool bOverwriteReadOnly,
                      CUniqueFd& source, struct stat& stSource)
{
    // O_NONBLOCK: opening a pipe must not wait for a writer; it does nothing to a regular file.
    source.Reset(::openat(fdSourceFolder, pszSource, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!source)
        return errno;
    if (::fstat(source.Get(), &stSource) != 0)
        return errno;
    if (S_ISDIR(stSource.st_mode))
        return EISDIR;
    if (!S_ISREG(stSource.st_mode))
        return EINVAL;   // a device, pipe or socket: copying it would hang or never end
    return pDestFound ? CheckDestination(*pDestFound, stSource, bOverwriteReadOnly) : 0;
}

// The length of the folder part of a destination given as a path (0 for a name in an open folder):
// the temporary file lives in the destination's folder, so that the rename stays on one file system.
size_t FolderPartLength(const char* pszDest)
{
    const char* pszSlash = std::strrchr(pszDest, '/');
    return pszSlash ? static_cast<size_t>(pszSlash - pszDest + 1) : 0;
}

} // namespace

bool CopyFileAt(int fdSourceFolder, const char* pszSource, int fdDestFolder, const char* pszDest,
                const CCopyOptions& options)
{
    // A backup needs to know what it keeps: the copy looks the destination up when the caller has not.
    CCopyOptions given = options;
    CFileStamp destLookedUp;
    if (!given.pDestFound && given.pszBackup && LookUpStampAt(fdDestFolder, pszDest, destLookedUp))
        given.pDestFound = &destLookedUp;
    if (given.bCheckOnly) {
        CUniqueFd source;
        struct stat stSource;
        if (const int nError = OpenCheckedSource(fdSourceFolder, pszSource, given.pDestFound,
                                                 given.bOverwriteReadOnly, source, stSource)) {
            SetLastError(nError);
            return false;
        }
        return true;
    }
    // Twice at most: a commit that finds unnamed files cannot be named on this system (no /proc)
    // has made every later copy name its temporary file from the start.
    for (int nAttempt = 0;; ++nAttempt) {
        CPreparedCopy copy;
        if (!copy.Prepare(fdSourceFolder, pszSource, fdDestFolder, pszDest, given.pDestFound, given.bOverwriteReadOnly,
                          given.pStop, CPreparedCopy::EWhen::NOW)) {
            SetLastError(copy.GetError());
            return false;
        }
        if (copy.Commit(fdDestFolder, pszDest, given))
            return true;
        if (GetLastError() != ERROR_COPY_AGAIN || nAttempt > 0)
            return false;
    }
}

CPreparedCopy::~CPreparedCopy() { Discard(); }

void CPreparedCopy::Discard()
{
    m_fdTemp.Reset();
    if (m_bNamed)
        ::unlinkat(m_fdFolder, m_strTemp.c_str(), 0);
    m_bNamed = false;
    m_bReady = false;
    m_bStaged = false;
}

bool CPreparedCopy::Prepare(int fdSourceFolder, const char* pszSource, int fdDestFolder, const char* pszDest,
                            const CFileStamp* pDestFound, bool bOverwriteReadOnly, const std::atomic<bool>* pStop,
                            EWhen nWhen)
{
    Discard();
    m_nError = 0;
    auto fail = [this](int nError) {
        Discard();
        m_nError = nError;
        return false;
    };
    CUniqueFd source;
    if (const int nError =
            OpenCheckedSource(fdSourceFolder, pszSource, pDestFound, bOverwriteReadOnly, source, m_stSource))
        return fail(nError);
    const int fdSource = source.Get();
    char dosValue[DOSATTRIB_MAX];
    const ssize_t nDosLength = ReadSourceDosAttribute(fdSource, m_stSource, dosValue);
    const mode_t nMode = CopyModeOf(m_stSource);
    // The temporary file is created with its final permission bits, unless it has special bits or
    // takes a DOS attribute while it must not be writable (an owner may set user attributes on
    // writable files only); what the umask or a default ACL took away is set afterwards.
    const bool bModeAtCreation = (nMode & ~0777) == 0 && ((nMode & S_IWUSR) || nDosLength <= 0);
    const mode_t nCreateMode = bModeAtCreation ? nMode : 0600;

    // The folder part of m_strTemp is kept while names are tried.
    const size_t nFolderLength = FolderPartLength(pszDest);
    m_strTemp.assign(pszDest, nFolderLength);
    m_fdFolder = fdDestFolder;
    m_bUnnamed = false;
    if (!g_bNoUnnamedTemp.load(std::memory_order_relaxed) && !hooks::AreNamedTempFilesForced()) {
        m_fdTemp.Reset(::openat(fdDestFolder, nFolderLength == 0 ? "." : m_strTemp.c_str(),
                                O_TMPFILE | O_WRONLY | O_CLOEXEC, nCreateMode));
        if (m_fdTemp)
            m_bUnnamed = true;
        else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(errno);
    }
    if (!m_bUnnamed) {
        if (nWhen == EWhen::AHEAD)
            return fail(ERROR_COPY_AGAIN);
        for (int nAttempt = 0; !m_fdTemp; ++nAttempt) {
            MakeTempName(m_strTemp, nFolderLength);
            m_fdTemp.Reset(
                ::openat(fdDestFolder, m_strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, nCreateMode));
            if (!m_fdTemp && (errno != EEXIST || nAttempt + 1 >= NAME_ATTEMPTS))
                return fail(errno);
        }
        m_bNamed = true;
    }
    const int fdTemp = m_fdTemp.Get();
    if (const int nError =
            FillNewFile(fdSource, fdTemp, m_stSource, dosValue, nDosLength, nMode, bModeAtCreation, pStop))
        return fail(nError);
    // The write-out of a file made ahead is started here, on its thread: a file that replaces
    // another by rename would be written out at the rename (ext4 and btrfs flush it there, for the
    // old-or-new promise of a crash), on the committer; a new file would wait for the write-back
    // and be paid for by whoever syncs after the run, once the copying is done. Nothing depends on
    // it having worked.
    if (nWhen == EWhen::AHEAD)
        ::sync_file_range(fdTemp, 0, 0, SYNC_FILE_RANGE_WRITE);
    m_bReady = true;
    return true;
}

bool CPreparedCopy::Stage(int fdFolder, const char* pszName)
{
    if (!m_bReady || !m_bUnnamed || LinkUnnamedAs(m_fdTemp.Get(), fdFolder, pszName) != 0)
        return false;
    m_bReady = false;
    if (!m_fdTemp.Close()) {
        m_nError = errno;
        ::unlinkat(fdFolder, pszName, 0);
        return false;
    }
    m_bStaged = true;
    return true;
}

bool CPreparedCopy::Commit(int fdDestFolder, const char* pszName, const CCopyOptions& options)
{
    if (m_bStaged) {
        m_bStaged = false;
        return true;   // in place with its folder
    }
    auto fail = [this](int nError) {
        Discard();   // a temporary name given goes again
        SetLastError(nError);
        return false;
    };
    if (!m_bReady)
        return fail(m_nError ? m_nError : EINVAL);
    const CFileStamp* const pDestFound = options.pDestFound;
    const char* const pszBackup = pDestFound ? options.pszBackup : nullptr;
    bool bChecked = pDestFound != nullptr;   // an existing destination has passed the checks
    if (m_bUnnamed) {
        // Named now, in the folder of the commit (a copy made ahead may have been made in its parent).
        m_fdFolder = fdDestFolder;
        const size_t nFolderLength = FolderPartLength(pszName);
        m_strTemp.assign(pszName, nFolderLength);
        const int fdTemp = m_fdTemp.Get();
        int nLinkError = 0;
        if (!pDestFound) {
            // Nothing known to replace: the finished file takes the real name at once. linkat
            // never replaces, so a name that is taken after all is checked, then replaced by way
            // of a temporary name.
            if (LinkUnnamedAs(fdTemp, fdDestFolder, pszName) == 0) {
                m_bReady = false;
                if (!m_fdTemp.Close()) {
                    const int nError = errno;
                    ::unlinkat(fdDestFolder, pszName, 0);
                    return fail(nError);
                }
                return true;
            }
            nLinkError = errno;
            if (nLinkError == EEXIST && options.bNeverReplace)
                return fail(EEXIST);
            if (nLinkError == EEXIST) {
                if (const int nError =
                        CheckTakenDestination(fdDestFolder, pszName, m_stSource, options.bOverwriteReadOnly))
                    return fail(nError);
                bChecked = true;
            }
        }
        if (pDestFound || nLinkError == EEXIST) {
            if (LinkUnnamed(fdTemp, fdDestFolder, m_strTemp, nFolderLength)) {
                m_bNamed = true;
                nLinkError = 0;
            } else {
                nLinkError = errno;
            }
        }
        // Without /proc (and without the capability that AT_EMPTY_PATH needs) an unnamed file can
        // never be given a name: the copy is made again into a named one, from now on always.
        // Anything else is this copy's error.
        if (nLinkError != 0) {
            if ((nLinkError != ENOENT && nLinkError != EPERM) || ::access("/proc/self/fd", F_OK) == 0)
                return fail(nLinkError);
            g_bNoUnnamedTemp.store(true, std::memory_order_relaxed);
            return fail(ERROR_COPY_AGAIN);
        }
    }
    if (!m_fdTemp.Close())
        return fail(errno);   // a late write error (network file systems report them here)
    hooks::ReachPoint(EStopPoint::TEMP_READY);
    // A named temporary file's time may not last its rename (FUSE): set again after it, and
    // written down first, for the next run to set should a kill come in between.
    if (!m_bUnnamed && options.pRecord)
        options.pRecord->NoteTimeFix(options.strRecordFolder, pszName, m_stSource.st_mtim);
    if (!PutInPlace(fdDestFolder, m_strTemp.c_str(), pszName, pszBackup, m_stSource, options, bChecked))
        return fail(GetLastError());
    m_bNamed = false;
    m_bReady = false;
    if (!m_bUnnamed) {
        hooks::ReachPoint(EStopPoint::RENAMED);
        KeepWriteTimeAt(fdDestFolder, pszName, m_stSource);
    }
    return true;
}

bool CreateTempFolderAt(int fdFolder, std::string& strName, CUniqueFd& fd, mode_t nSourceMode)
{
    for (int nAttempt = 0; nAttempt < NAME_ATTEMPTS; ++nAttempt) {
        MakeTempName(strName, 0);
        strName.append(".d");
        if (CreateFolderAt(fdFolder, strName.c_str(), nSourceMode, &fd)) {
            // Locked while it is open, so that no sweep takes a living run's folder for a dead one's.
            if (fd && ::flock(fd.Get(), LOCK_EX) == 0)
                return true;
            const int nError = errno;
            ::unlinkat(fdFolder, strName.c_str(), AT_REMOVEDIR);
            SetLastError(nError);
            return false;
        }
        if (errno != EEXIST)
            return RecordErrno();
    }
    SetLastError(EEXIST);
    return false;
}

} // namespace platform
