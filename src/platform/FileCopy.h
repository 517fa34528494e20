#pragma once
// The fail-safe copy of one regular file (CPreparedCopy.h holds its two halves).
// Paths are bytes. Every call that fails records errno as the thread's last error (LastError.h)
// right at the failing system call and returns false.
#include "platform/CUniqueFd.h"
#include "platform/FindData.h"

#include <atomic>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

class CRunRecord;

// Copies a regular file, overwriting the destination, fail-safe: the data go to a temporary file in
// the destination folder that is renamed over the destination only when complete. Content,
// permission bits, the last-write time (to the nanosecond) and user.DOSATTRIB are copied.
// Fails for a source that is not a regular file, a destination that is a folder, a read-only
// destination (EACCES, even for root), and a copy onto itself (ERROR_SAME_FILE).
bool CopyFile(const std::string& strSource, const std::string& strDest);

// CopyFile for names in open folders (or whole paths with WHOLE_PATH), as cp copies: no walk down
// the whole path for each call. `pDestFound` is the caller's look-up of the destination just
// before, which saves the copy its own; null when the caller found nothing there or has not
// looked: the finished file then takes the name at once where it is still free, and a name that
// turns out to be taken is looked up and checked then. The temporary file goes to the
// destination's folder.
bool CopyFileAt(int fdSourceFolder, const char* pszSource, int fdDestFolder, const char* pszDest,
                const CFileStamp* pDestFound);

// What a copy is told beyond its names (CopyFileAt).
struct CCopyOptions {
    // The caller's look-up of the destination just before, or null (see CopyFileAt above).
    const CFileStamp* pDestFound = nullptr;
    // A read-only destination is replaced all the same. The old file itself is never changed: a
    // copy that fails leaves it, its mode included, as it was.
    bool bOverwriteReadOnly = false;
    // The old destination keeps this name (in the destination's folder, or a whole path with
    // WHOLE_PATH): once the new file is complete, the old one is given this name as well (a hard
    // link, never replacing; renamed where the file system has no hard links) and the new file then
    // replaces the destination. Null, or no destination there: no backup. A taken name fails the
    // copy with EEXIST and changes nothing.
    const char* pszBackup = nullptr;
    // Looked at between chunks of the data (8 to 64 MiB); once set the copy ends with ECANCELED and
    // the old destination stays.
    const std::atomic<bool>* pStop = nullptr;
    // A name that is taken fails the copy with EEXIST (the copy of an old file to its backup name).
    bool bNeverReplace = false;
    // The run's record, where a copy through a named temporary file writes down the time it sets
    // after the rename; `strRecordFolder` is the path of the destination's folder (empty when the
    // destination is given as a whole path). Null: nothing is written down.
    CRunRecord* pRecord = nullptr;
    std::string_view strRecordFolder;
    // Only the checks before anything is written (the source can be read and is a regular file,
    // the destination may be replaced); nothing is created or changed. For a preview.
    bool bCheckOnly = false;
};

// The error of a copy whose source changed (size or last-write time to the nanosecond) while it
// was copied; the old destination stays. Outside the range of errno values.
inline constexpr int ERROR_SOURCE_CHANGED = 0x20000001;

// The error of a copy onto the file itself (the same device and inode: one name, a second hard
// link, a link to it); nothing is changed. Outside the range of errno values.
inline constexpr int ERROR_SAME_FILE = 0x20000003;

// CopyFileAt with the options above.
bool CopyFileAt(int fdSourceFolder, const char* pszSource, int fdDestFolder, const char* pszDest,
                const CCopyOptions& options);

// Makes a folder under a fresh temporary folder name (TempNames.h) in an open folder, as
// CreateFolderAt makes one, opens it and locks it (flock) for as long as it is open. False with the
// last error set. It is the copy of a folder with mode `nSourceMode`: made with ModeOfFolderCopy's
// bits (FolderAt.h) before anything is put in it.
bool CreateTempFolderAt(int fdFolder, std::string& strName, CUniqueFd& fd, mode_t nSourceMode);

} // namespace platform
