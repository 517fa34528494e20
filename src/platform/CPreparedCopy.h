#pragma once
// The fail-safe copy of one file in two halves: Prepare makes the whole new file out of sight
// (an unnamed O_TMPFILE file in the destination folder, or, where a copy is made at once and the
// file system has no unnamed files, a file under a temporary name), Commit gives it the
// destination's name, and a copy that is never committed leaves nothing: the unnamed file goes
// with its descriptor, the named one is removed. CopyFileAt is the two halves on one thread;
// runs that copy ahead on several threads call them on two (Prepare on a pipeline thread, Commit
// on the committer), never at once.
#include "platform/CUniqueFd.h"
#include "platform/FileCopy.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace platform {

// The error of a Prepare ahead on a file system without unnamed files, and of a commit that found
// an unnamed file cannot be linked on this system (no /proc, no capability): nothing was changed,
// and the copy is to be made with CopyFileAt (which names its temporary files then).
inline constexpr int ERROR_COPY_AGAIN = 0x20000002;

class CPreparedCopy {
public:
    // How the new file is made.
    enum class EWhen : uint8_t {
        // On another thread ahead of the commit: only an unnamed file (a named one would be in the
        // destination folder before the committer has written that folder down in the run's
        // record, CRunRecord.h, and a kill then would leave it for good), else ERROR_COPY_AGAIN;
        // its write-out to disk is started at once.
        AHEAD,
        // Committed right after on the same thread: a named temporary file where there are no
        // unnamed ones.
        NOW,
    };

    CPreparedCopy() = default;
    CPreparedCopy(const CPreparedCopy&) = delete;
    CPreparedCopy& operator=(const CPreparedCopy&) = delete;
    // Discards a copy not committed.
    ~CPreparedCopy();

    // The checks of the source and of `pDestFound` (the destination's look-up, or null when nothing
    // was there), then the new file, complete with content, permission bits, DOS attributes and
    // last-write time, the source checked unchanged. `fdDestFolder` must be an open folder (or
    // WHOLE_PATH, `pszDest` then a whole path, whose folder takes the new file), kept open until
    // Commit or Discard; `pszDest` is the name Commit will give. False with the error kept
    // (GetError); ECANCELED when `pStop` was set meanwhile. Runs on any thread.
    bool Prepare(int fdSourceFolder, const char* pszSource, int fdDestFolder, const char* pszDest,
                 const CFileStamp* pDestFound, bool bOverwriteReadOnly, const std::atomic<bool>* pStop,
                 EWhen nWhen = EWhen::AHEAD);
    // The error of a Prepare that failed, else 0.
    int GetError() const { return m_nError; }

    // The second half: the prepared file takes `pszName` in `fdDestFolder` (the folder and name
    // Prepare was given), with `options` as CopyFileAt has them (pDestFound must be what Prepare
    // was given). False with the last error set (ERROR_COPY_AGAIN, see above); the folder is as
    // before.
    bool Commit(int fdDestFolder, const char* pszName, const CCopyOptions& options);

    // Gives the prepared file its name in a folder of its own ahead of the commit (a folder made
    // for it out of sight, which the committer then puts in place whole), so that Commit has
    // nothing left to do. False, with the file kept unnamed for Commit, when it could not be
    // linked; the error goes to Commit when the file could not be closed after it. Runs on any
    // thread.
    bool Stage(int fdFolder, const char* pszName);
    bool IsStaged() const { return m_bStaged; }

    // Throws the prepared file away (also done by the destructor). A staged file is the owner's
    // to remove.
    void Discard();

private:
    CUniqueFd m_fdTemp;
    std::string m_strTemp;      // the temporary name once it has one (with the folder part of the destination)
    int m_fdFolder = -1;        // the destination folder, for a named file to go again
    bool m_bUnnamed = false;
    bool m_bNamed = false;      // m_strTemp names the file and must go when it is discarded
    bool m_bReady = false;
    bool m_bStaged = false;     // named by Stage: Commit only says so
    int m_nError = 0;
    struct stat m_stSource {};
};

} // namespace platform
