#include "runner/CopyOperations.h"

#include "model/EntryFlags.h"
#include "platform/SafeReplace.h"
#include "platform/FileSystem.h"
#include "platform/FileAttributes.h"
#include "platform/FileRead.h"
#include "platform/FolderAt.h"
#include "platform/LastError.h"
#include "platform/TestHooks.h"
#include "runner/EntryPaths.h"
#include "runner/LogOperations.h"
#include "runner/ReportError.h"
#include "runner/RunContext.h"

#include <cerrno>

namespace {

const char* const SOURCE_CHANGED_TEXT = "The file changed while it was being copied.\r\n";
const char* const SAME_FILE_TEXT = "The source and destination are the same file.\r\n";

} // namespace

bool CopyOneFile(RunContext& ctx, const CWalkLevel& level, std::string_view strName, platform::CCopyOptions options,
                 platform::CPreparedCopy* pPrepared)
{
    // Written down before the run first makes anything in the folder, for the next run should
    // this one be killed.
    if (!ctx.IsPreview()) {
        ctx.m_tempSweep.NoteFolder(level.m_strDest);
        options.pRecord = ctx.m_tempSweep.GetRecord();
        if (level.m_fdDest >= 0)
            options.strRecordFolder = level.m_strDest;
    }
    options.pStop = &ctx.m_flags.m_bStop;
    options.bCheckOnly = ctx.IsPreview();
    bool bCopied = false;
    if (pPrepared && pPrepared->GetError() == platform::ERROR_COPY_AGAIN)
        pPrepared = nullptr;   // nothing could be made ahead: copied now
    if (pPrepared && pPrepared->GetError() != 0) {
        // The copy made ahead (never in a preview, whose jobs only look).
        platform::SetLastError(pPrepared->GetError());
    } else if (pPrepared) {
        bCopied = pPrepared->Commit(level.DestFolder(), level.DestName(strName), options);
        if (!bCopied && platform::GetLastError() == platform::ERROR_COPY_AGAIN)
            pPrepared = nullptr;   // this system cannot name unnamed files: copied again, as always
    }
    if (!pPrepared)
        bCopied = platform::CopyFileAt(level.SourceFolder(), level.SourceName(strName), level.DestFolder(),
                                       level.DestName(strName), options) &&
                  (!ctx.IsPreview() || ctx.m_preview.CanWriteInto(level.m_fdDest, level.m_strDest));
    if (bCopied) {
        platform::hooks::ReachPoint(platform::EStopPoint::COMMITTED);
        return true;
    }
    const int nError = platform::GetLastError();
    if (nError == ECANCELED && ctx.IsStopped())
        return false;   // Cancel: the old file stays, and that is no error
    if (nError == platform::ERROR_SOURCE_CHANGED)
        ReportErrorText(ctx, SOURCE_CHANGED_TEXT);
    else if (nError == platform::ERROR_SAME_FILE)
        ReportErrorText(ctx, SAME_FILE_TEXT);
    else
        ReportError(ctx);
    return false;
}

std::string BackupName(std::string_view strName, int nNumber)
{
    size_t nDot = strName.find('.');
    std::string_view strBase = nDot == std::string_view::npos ? std::string_view() : strName.substr(0, nDot);
    std::string_view strExtension = nDot == std::string_view::npos ? strName : strName.substr(nDot);
    // A name without a dot has an empty base: the whole name follows the number.
    std::string strResult(strBase);
    strResult += std::to_string(nNumber);
    strResult += strExtension;
    return strResult;
}

EBackupResult RotateBackups(const CWalkLevel& level, std::string_view strName, std::string& strBackupName,
                            platform::CFileStamp* pNewest, int* pnNewest)
{
    // Each name is probed inside the destination's open folder, so a path too long for one call
    // makes no name look free; only a level without a descriptor probes whole paths.
    platform::CFileStamp stamp;
    std::string strPath;
    for (int nNumber = 1; nNumber <= BACKUP_MAXIMUM; ++nNumber) {
        strBackupName = BackupName(strName, nNumber);
        const char* pszProbe = strBackupName.c_str();
        if (level.m_fdDest < 0) {
            strPath = level.m_strDest;
            strPath += strBackupName;
            pszProbe = strPath.c_str();
        }
        if (!platform::LookUpStampAt(level.DestFolder(), pszProbe, stamp))
            return EBackupResult::FREE_NAME;
        if (pNewest)
            *pNewest = stamp;
        if (pnNewest)
            *pnNewest = nNumber;
    }
    strBackupName.clear();
    return EBackupResult::MAXIMUM_REACHED;
}

namespace {

// The folder is there (a preview: or the preview made it).
bool FolderExists(RunContext& ctx, const std::string& strFolder)
{
    return platform::IsFolder(strFolder) || (ctx.IsPreview() && ctx.m_preview.IsFolderCreated(strFolder));
}

// The mode a folder copies, into `nMode`: false when it copies none. A source whose mode cannot
// be read gives a private folder rather than a more open one.
bool GetSourceMode(const CSourceFolder& source, mode_t& nMode)
{
    if (!source.m_pszName)
        return false;
    if (!platform::GetFolderModeAt(source.m_fdFolder, source.m_pszName, nMode))
        nMode = 0700;
    return true;
}

// Creates one folder in an open folder (or by its whole path with WHOLE_PATH), the copy of
// `source`; `pFd` (when given) receives it opened where its mode was set on it.
bool CreateFolderFor(int fdParent, const char* pszName, const CSourceFolder& source, platform::CUniqueFd* pFd)
{
    mode_t nMode = 0;
    if (GetSourceMode(source, nMode))
        return platform::CreateFolderAt(fdParent, pszName, nMode, pFd);
    return fdParent == platform::WHOLE_PATH ? platform::CreateDirectory(pszName)
                                            : platform::CreateFolderAt(fdParent, pszName);
}

// Creates one folder by its path (a preview: as far as the preview tells), in its parent reached
// through no link of another user (else ERROR_UNTRUSTED_LINK).
bool MakeFolder(RunContext& ctx, const std::string& strFolder, const CSourceFolder& source)
{
    if (ctx.IsPreview())
        return ctx.m_preview.CreateFolder(-1, nullptr, strFolder);
    std::string strName;
    const platform::CUniqueFd fdParent = platform::OpenTrustedParent(strFolder.c_str(), strName);
    return fdParent && CreateFolderFor(fdParent.Get(), strName.c_str(), source, nullptr);
}

void LogCreatedFolder(RunContext& ctx, std::string_view strSourceShown, std::string_view strFolder)
{
    ShowStatus(ctx, "Create Folder.");
    ShowCurrentFile(ctx, strSourceShown, true, true);
    ShowDestinationFile(ctx, strFolder, true, true);
}

// The folder above a working path ("/a/b/" gives "/a"; "/a/" gives "/").
std::string ParentOf(const std::string& strWorking)
{
    std::string_view strPath(strWorking);
    strPath.remove_suffix(1);
    size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string_view::npos)
        return {};
    return std::string(nSlash == 0 ? std::string_view("/") : strPath.substr(0, nSlash));
}

// True if the destination's current version is its newest backup already: the same file under
// both names (a run killed between the backup's link and the replacement left them so), or, where
// the backup is a copy (no hard links), a file of the same size, time and bytes.
bool IsBackedUpAlready(const CWalkLevel& level, std::string_view strName, const platform::CFileStamp& dest,
                       const platform::CFileStamp& newest, int nNewest)
{
    if (newest.nKind != platform::EFileKind::FILE || dest.nKind != platform::EFileKind::FILE)
        return false;
    if (newest.nDevice == dest.nDevice && newest.nInode == dest.nInode)
        return true;
    if (newest.qwSize != dest.qwSize || newest.nWriteTime != dest.nWriteTime)
        return false;
    std::string strNewest = BackupName(strName, nNewest);
    std::string strCurrent(strName);
    if (level.m_fdDest < 0) {
        strNewest.insert(0, level.m_strDest);
        strCurrent.insert(0, level.m_strDest);
    }
    return platform::HaveSameContentAt(level.DestFolder(), strCurrent.c_str(), strNewest.c_str());
}

} // namespace

void EnsureFolder(RunContext& ctx, std::string_view strSourceShown, std::string_view strFolder,
                  const CSourceFolder& source)
{
    std::string& strWorking = ctx.m_walk.m_strScratch;
    strWorking.assign(strFolder);
    if (!strWorking.empty() && strWorking.back() != '/')
        strWorking += '/';
    if (FolderExists(ctx, strWorking))
        return;
    // The root, and texts that are no absolute path: nothing is created.
    if (strWorking == "/" || !IsUsablePath(strWorking))
        return;
    if (MakeFolder(ctx, strWorking, source)) {
        LogCreatedFolder(ctx, strSourceShown, strFolder);
        return;
    }
    // Made by another run meanwhile: there, and no error.
    if (platform::GetLastError() == EEXIST && FolderExists(ctx, strWorking))
        return;
    // Another user's link on the way: nothing is made through it.
    if (platform::GetLastError() == platform::ERROR_UNTRUSTED_LINK) {
        ReportInvalidPath(ctx, DestinationInvalidText(), strFolder);
        return;
    }
    // Create the missing parents from the top down, then try again. The scratch buffer is reused by
    // the nested calls, so this level keeps its own copy.
    const std::string strOwn = strWorking;
    const std::string strParent = ParentOf(strOwn);
    if (!strParent.empty() && strParent != WithoutSeparator(strOwn))
        EnsureFolder(ctx, strSourceShown, strParent);
    if (MakeFolder(ctx, strOwn, source)) {
        LogCreatedFolder(ctx, strSourceShown, strFolder);
        return;
    }
    const int nError = platform::GetLastError();
    if (nError == EEXIST && FolderExists(ctx, strOwn))
        return;
    if (nError == platform::ERROR_UNTRUSTED_LINK) {
        ReportInvalidPath(ctx, DestinationInvalidText(), strFolder);
        return;
    }
    platform::SetLastError(nError);
    ReportError(ctx);
}

EDestFolder EnsureFolderAt(RunContext& ctx, std::string_view strSourceShown, int fdParent, const char* pszName,
                           std::string_view strFolder, platform::CUniqueFd& fd, const CSourceFolder& source,
                           bool* pbMade, const char* pszStaged, bool* pbStaged)
{
    if (pbMade)
        *pbMade = false;
    if (pbStaged)
        *pbStaged = false;
    if (fdParent < 0) {
        // Below a folder that could not be made: by its path, which reports why.
        EnsureFolder(ctx, strSourceShown, strFolder, source);
        return EDestFolder::MISSING;
    }
    fd = platform::OpenSubFolder(fdParent, pszName, false);
    if (fd)
        return EDestFolder::PRESENT;
    if (platform::GetLastError() == ENOENT) {
        // A preview: a folder it made is there, but cannot be opened.
        if (ctx.IsPreview() && ctx.m_preview.IsFolderCreated(strFolder))
            return EDestFolder::MISSING;
        // Making a folder is a write into its parent: written down first.
        if (!ctx.IsPreview())
            ctx.m_tempSweep.NoteFolder(strFolder.substr(0, strFolder.rfind('/') + 1));
        bool bStaged = false;
        if (pszStaged && !ctx.IsPreview())
            bStaged = platform::RenameNoReplaceAt(fdParent, pszStaged, pszName, platform::ENoReplace::ATOMIC);
        if (bStaged || (ctx.IsPreview() ? ctx.m_preview.CreateFolder(fdParent, pszName, strFolder)
                                        : CreateFolderFor(fdParent, pszName, source, &fd))) {
            if (pbStaged)
                *pbStaged = bStaged;
            LogCreatedFolder(ctx, strSourceShown, strFolder);
            if (ctx.IsPreview())
                return EDestFolder::MISSING;
            if (!fd)
                fd = platform::OpenSubFolder(fdParent, pszName, false);
            if (fd) {
                if (pbMade)
                    *pbMade = true;
                return EDestFolder::PRESENT;
            }
            ReportError(ctx);
            return EDestFolder::MISSING;
        }
        if (platform::GetLastError() != EEXIST) {
            ReportError(ctx);
            return EDestFolder::MISSING;
        }
        // Made by another run meanwhile.
        fd = platform::OpenSubFolder(fdParent, pszName, false);
        if (fd)
            return EDestFolder::PRESENT;
    }
    // Something else has the name: a link, or a file.
    if (platform::IsLinkAt(fdParent, pszName)) {
        if (!platform::IsTrustedLinkAt(fdParent, pszName)) {
            ReportInvalidPath(ctx, DestinationInvalidText(), strFolder);
            return EDestFolder::REFUSED;
        }
        fd = platform::OpenSubFolder(fdParent, pszName, true);
        if (fd)
            return EDestFolder::PRESENT;
    } else if (platform::GetLastError() == ENOTDIR || platform::GetLastError() == ELOOP) {
        platform::SetLastError(EEXIST);   // a file where the folder should be, as mkdir says it
    }
    ReportError(ctx);
    return EDestFolder::MISSING;
}

bool EnsureDestinationFolder(RunContext& ctx, CWalkLevel& level)
{
    if (level.m_fdDest >= 0 && platform::FolderStillExists(level.m_fdDest))
        return true;
    platform::CFolderChain& chain = ctx.m_walk.m_destChain;
    if (chain.IsEmpty())
        return true;
    const size_t nDepth = chain.Depth();
    platform::CUniqueFd fd;
    if (nDepth == 0) {
        // The entry's own destination, by its path, through no link of another user: where one
        // has been put on the way meanwhile, nothing goes by the path either.
        EnsureFolder(ctx, level.m_strSource, level.m_strDest);
        fd = platform::OpenTrustedFolder(level.m_strDest.c_str(), true);
        if (!fd && platform::GetLastError() == platform::ERROR_UNTRUSTED_LINK) {
            ReportInvalidPath(ctx, DestinationInvalidText(), level.m_strDest);
            return false;
        }
    } else {
        const std::string strFolder(WithoutSeparator(level.m_strDest));
        const CSourceFolder source{level.SourceFolder(), level.m_fdSource >= 0 ? "" : level.m_strSource.c_str()};
        if (EnsureFolderAt(ctx, level.m_strSource, chain.At(nDepth - 1), chain.NameAt(nDepth).c_str(), strFolder,
                           fd, source) != EDestFolder::PRESENT)
            fd.Reset();
    }
    platform::CFolderId id;
    if (fd && platform::GetFolderId(fd.Get(), id))
        chain.ReplaceDeepest(std::move(fd), id);
    level.m_fdDest = chain.Deepest();
    return true;
}

void CopyMatchedFile(RunContext& ctx, CWalkLevel& level, const platform::CFindData& source, uint32_t dwSourceAttributes,
                     uint32_t dwFlags)
{
    // The attribute word is not needed any more: the copy carries the source's attributes, and
    // overwriting a read-only file no longer changes the old file's attributes first.
    (void)dwSourceAttributes;
    platform::CFileStamp dest;
    const bool bExists = platform::LookUpStampAt(level.DestFolder(), level.DestName(source.strName), dest);
    // A destination file that is there proves its folder is there: the folder test is needed only
    // when it is not, or when the entry's own destination is not open yet (it is opened first, so
    // that nothing goes by its path).
    if ((!bExists || (level.m_fdDest < 0 && ctx.m_walk.m_destChain.Depth() == 0)) &&
        !EnsureDestinationFolder(ctx, level))
        return;
    if (ctx.IsStopped())
        return;
    CopyFoundFile(ctx, level, source, dwFlags, bExists, dest, nullptr, nullptr);
}

void CopyFoundFile(RunContext& ctx, CWalkLevel& level, const platform::CFindData& source, uint32_t dwFlags,
                   bool bExists, const platform::CFileStamp& dest, platform::CPreparedCopy* pPrepared,
                   std::string* pBackupNames)
{
    const bool bIncremental = (dwFlags & EF_INCREMENTAL) != 0;
    const bool bSync = (dwFlags & EF_SYNC) != 0;
    platform::CCopyOptions options;
    options.pDestFound = bExists ? &dest : nullptr;
    // A read-only destination is replaced, but only by a complete copy: the old file keeps its mode
    // until then (and for good when the copy fails).
    options.bOverwriteReadOnly = (dwFlags & EF_OVERWRITE_READONLY) != 0;
    ctx.m_decisions.NoteDestTime(bExists ? dest.nWriteTime : NO_TIME);

    if (!bExists || (!bSync && !bIncremental)) {
        ShowStatus(ctx, "Copying File.");
        if (CopyOneFile(ctx, level, source.strName, options, pPrepared))
            ctx.AddCount(ERunCounter::COPY);
        return;
    }
    // Times compare as whole seconds in UTC; only a newer source is copied, newer by at least
    // the step in which the destination keeps times (or the run's tolerance).
    if (ctx.m_timeTolerance.IsSourceNewer(source.nWriteTime, dest, level.DestFolder(), level.m_strDest)) {
        std::string strBackup;
        if (bIncremental) {
            platform::CFileStamp newest;
            int nNewest = 0;
            const EBackupResult nBackup = RotateBackups(level, source.strName, strBackup, &newest, &nNewest);
            ShowStatus(ctx, nBackup == EBackupResult::MAXIMUM_REACHED ? "Didn't backup file. Backup max reached."
                                                                       : "Incrementing backup.");
            ctx.m_decisions.NoteBackup(strBackup);
            // The old file takes its backup name only once the new one is complete, and keeps
            // the current name until the new one replaces it.
            // A current version that is its newest backup already is kept once: it is replaced
            // without another backup name.
            if (nBackup == EBackupResult::FREE_NAME &&
                !IsBackedUpAlready(level, source.strName, dest, newest, nNewest)) {
                if (level.m_fdDest < 0)
                    strBackup.insert(0, level.m_strDest);
                options.pszBackup = strBackup.c_str();
            }
        } else {
            ShowStatus(ctx, "Sync File.");
        }
        if (CopyOneFile(ctx, level, source.strName, options, pPrepared)) {
            ctx.AddCount(bIncremental ? ERunCounter::BACKUP : ERunCounter::SYNC);
            if (pBackupNames && options.pszBackup)
                pBackupNames->append(options.pszBackup).push_back('\0');
        }
        return;
    }
    if (bIncremental) {
        ShowStatus(ctx, "Didn't backup file. No change detected.");
    } else {
        ctx.AddCount(ERunCounter::DIDNT_SYNC);
        ShowStatus(ctx, "Didn't Sync File.");
    }
}
