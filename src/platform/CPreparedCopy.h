#pragma once
// A copy done in two halves, for runs that copy ahead on several threads: Prepare makes the whole
// new file out of sight (an unnamed O_TMPFILE file in the destination folder), Commit gives it
// the destination's name exactly as CopyFileAt does, and a copy that is never committed leaves
// nothing: the unnamed file goes with its descriptor. Where the file system has no unnamed files
// nothing is made ahead (ERROR_COPY_AGAIN): the copy is then made at once by CopyFileAt. The two halves run on different threads (Prepare
// on a worker, Commit on the committer), never at once. Implemented beside CopyFileAt.
#include "platform/CUniqueFd.h"
#include "platform/FileSystem.h"

#include <atomic>
#include <string>
#include <sys/stat.h>

namespace platform {

// The error of a Prepare on a file system without unnamed files, and of a commit that found an
// unnamed file cannot be linked on this system (no /proc, no capability): nothing was changed,
// and the copy is to be made with CopyFileAt (which names its temporary files then).
inline constexpr int ERROR_COPY_AGAIN = 0x20000002;

class CPreparedCopy {
public:
    CPreparedCopy() = default;
    CPreparedCopy(const CPreparedCopy&) = delete;
    CPreparedCopy& operator=(const CPreparedCopy&) = delete;
    // Discards a copy not committed.
    ~CPreparedCopy();

    // The first half of CopyFileAt: the same checks of the source and of `pDestFound` (the
    // destination's look-up, or null when nothing was there), then the new file, complete with
    // content, permission bits, DOS attributes and last-write time, the source checked unchanged.
    // `fdDestFolder` must be an open folder, kept open until Commit or Discard. False with the
    // error kept (GetError); ECANCELED when `pStop` was set meanwhile. Runs on any thread.
    bool Prepare(int fdSourceFolder, const char* pszSource, int fdDestFolder, const CFileStamp* pDestFound,
                 bool bOverwriteReadOnly, const std::atomic<bool>* pStop);
    // The error of a Prepare that failed, else 0.
    int GetError() const { return m_nError; }

    // The second half: the prepared file takes `pszName` in `fdDestFolder` (the folder Prepare
    // was given), with `options` as CopyFileAt has them (pDestFound must be what Prepare was
    // given). False with the last error set (ERROR_COPY_AGAIN, see above); the folder is as before.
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
    std::string m_strTemp;      // the temporary name once it has one
    bool m_bUnnamed = false;
    bool m_bNamed = false;      // m_strTemp names the file and must go when it is discarded
    bool m_bReady = false;
    bool m_bStaged = false;     // named by Stage: Commit only says so
    int m_nError = 0;
    struct stat m_stSource {};
};

} // namespace platform
