#pragma once
// Copy, sync and incremental backup of one selected file, and the creation of destination folders.
// Run on the worker.
#include "platform/CPreparedCopy.h"
#include "platform/CUniqueFd.h"
#include "platform/FileCopy.h"
#include "runner/CWalkScratch.h"

#include <cstdint>
#include <string>
#include <string_view>

class RunContext;

// Decides and carries out what happens to one selected file of a copying entry: a plain copy, a
// sync (only a newer source is copied), or an incremental backup (the old destination keeps the
// next numbered name once the new copy replaces it). `level` is the walk's depth with the file in hand (its paths set, its
// folders open or not); `dwSourceAttributes` is the file's attribute word where the entry needs it.
void CopyMatchedFile(RunContext& ctx, CWalkLevel& level, const platform::CFindData& source, uint32_t dwSourceAttributes,
                     uint32_t dwFlags);

// CopyMatchedFile past its look-up: the destination found (`bExists`, `dest`) decides, and the copy
// takes `pPrepared` (made ahead for this very file, folder and look-up) where it copies, else copies
// at once. A backup name given to an old file is appended to `pBackupNames` (one zero-terminated
// name after another) where it is not null.
void CopyFoundFile(RunContext& ctx, CWalkLevel& level, const platform::CFindData& source, uint32_t dwFlags,
                   bool bExists, const platform::CFileStamp& dest, platform::CPreparedCopy* pPrepared,
                   std::string* pBackupNames);

// Copies the file in hand of the level over its destination (fail-safe), as the options say (see
// CopyFileAt; the run's stop flag is added); a failure is reported, a copy stopped by Cancel is not.
// The first copy into a folder in the run removes the temporary files killed runs left there.
// True when copied.
// With `pPrepared` the copy made ahead is committed (or its error reported) instead.
bool CopyOneFile(RunContext& ctx, const CWalkLevel& level, std::string_view strName, platform::CCopyOptions options,
                 platform::CPreparedCopy* pPrepared = nullptr);

enum class EBackupResult { FREE_NAME, MAXIMUM_REACHED };
constexpr int BACKUP_MAXIMUM = 198;

// Finds the first free numbered backup name (1 to 198) of a destination file in its folder: the
// name (without the folder) in `strBackupName`. The copy then gives the old file that name, never
// replacing a file (CCopyOptions::pszBackup).
// `pNewest` and `pnNewest`, when given, receive the look-up and the number of the highest backup
// there is (kind OTHER and 0: none).
EBackupResult RotateBackups(const CWalkLevel& level, std::string_view strName, std::string& strBackupName,
                            platform::CFileStamp* pNewest = nullptr, int* pnNewest = nullptr);

// Backup number n of a name: split at the first dot into base and extension, then base + n +
// extension ("report.txt" gives "report3.txt", "README" gives "3README").
std::string BackupName(std::string_view strName, int nNumber);

// The source folder that a destination folder is the copy of: a folder made for it takes its mode
// (platform::CreateFolderAt). A name in an open folder (or a whole path with WHOLE_PATH), links
// followed, "" for the open folder itself; no name: the folder copies none (the entry's
// destination and the folders above it), and is made with 0777 less the umask.
struct CSourceFolder {
    int m_fdFolder = platform::WHOLE_PATH;
    const char* m_pszName = nullptr;
};

// Makes sure a destination folder exists, creating missing parents from the top down; each folder
// created is logged with "Create Folder." beside `strSourceShown`. A folder that cannot be created is
// reported; one that another run makes meanwhile is no error. The folder itself (not its parents)
// is the copy of `source`.
void EnsureFolder(RunContext& ctx, std::string_view strSourceShown, std::string_view strFolder,
                  const CSourceFolder& source = {});

// What EnsureFolderAt found.
enum class EDestFolder { PRESENT, MISSING, REFUSED };

// EnsureFolder for a folder inside a destination that is walked: `pszName` inside the open folder
// `fdParent` (-1 when that one is missing: then by its path, `strFolder`, as EnsureFolder does). A
// link there is followed only where it belongs to the run's user or to root; another user's link
// is reported once as "Destination path is invalid. " (REFUSED) and nothing is written through it.
// `fd` receives the open folder when PRESENT; `pbMade`, when given, says whether this call made it.
// A folder made is the copy of `source` (its mode).
// `pszStaged` names a folder in `fdParent` that was filled out of sight for this one: where the
// folder is to be made, that folder takes its name instead (`pbStaged` says so), exactly as
// making it would be logged; where it cannot, the folder is made as always.
EDestFolder EnsureFolderAt(RunContext& ctx, std::string_view strSourceShown, int fdParent, const char* pszName,
                           std::string_view strFolder, platform::CUniqueFd& fd, const CSourceFolder& source,
                           bool* pbMade = nullptr, const char* pszStaged = nullptr, bool* pbStaged = nullptr);

// The folder test before a file is copied: the destination folder of the file in hand is there
// (the one the walk holds open, not removed meanwhile), else it is made again (EnsureFolder or
// EnsureFolderAt) and the level takes it. False when the entry's destination is reached only
// through another user's link (reported): nothing is to be copied there.
bool EnsureDestinationFolder(RunContext& ctx, CWalkLevel& level);
