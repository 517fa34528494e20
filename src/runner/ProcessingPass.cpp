/*
 * Carries out the batch: ProcessEntries sorts each entry into script, whole-folder deletion or
 * folder walk, and ProcessFolder prepares a walk that WalkLevel then does by recursion. The walk
 * keeps its paths, listings and descriptors in ctx.m_walk, one level per depth, plus the ids of
 * the folders on the way down. A parent must fill the next level's paths before it descends, and
 * pair each push with a pop. Stopping is cooperative: the flag in ctx is tested between steps, and
 * a reported failure ends the pass only if that flag is set.
 */
#include "runner/ProcessingPass.h"

#include "model/CBatch.h"
#include "runner/CopyOperations.h"
#include "runner/DeleteOperations.h"
#include "runner/EntryPaths.h"
#include "runner/FileSelection.h"
#include "runner/LogOperations.h"
#include "runner/ReportError.h"
#include "runner/RunContext.h"
#include "runner/ScriptEntry.h"

namespace {

// Deeper levels work with whole paths, so that no tree can use up the process's descriptors (a
// level holds two).
constexpr size_t HELD_FOLDER_DEPTH = 64;

// Whether the walk needs a file's full attribute word: to match the mask, or to make an existing
// destination writable.
bool NeedsAttributes(uint32_t dwFlags)
{
    // A deletion overwrites nothing, so EF_OVERWRITE_READONLY alone does not make it read
    // attributes.
    return !(dwFlags & EF_NO_ATTRIBUTES) || ((dwFlags & EF_OVERWRITE_READONLY) && !(dwFlags & EF_DELETE));
}

// One folder of the walk at a depth; the caller has filled the level's source and destination.
// `pszName` is the folder's name in the source folder of the depth above (null at the top).
void WalkLevel(RunContext& ctx, size_t nDepth, const char* pszName, const std::vector<std::string>& lstNames,
               uint32_t dwFlags, uint32_t dwMask, int32_t nKind, const CWalkRules& rules)
{
    // This reference is used again after deeper calls to Level, so growing the scratch must not
    // move existing levels.
    CWalkLevel& level = ctx.m_walk.Level(nDepth);
    // Closes the level's descriptors on every way out, the early return below included.
    struct CCloseOnExit {
        CWalkLevel& m_level;
        ~CCloseOnExit() { m_level.CloseFolders(); }
    } closeOnExit{level};
    const bool bDelete = (dwFlags & EF_DELETE) != 0;

    // The source relative to its parent where that is open, else by its path.
    const int fdParent = nDepth > 0 && pszName ? ctx.m_walk.Level(nDepth - 1).m_fdSource : -1;
    // Depths 0 to 63 can keep their descriptors. Depth 64 is still opened through its parent but
    // then lets go, so from depth 65 on the parent's is -1 and the path is used.
    level.m_fdSource = fdParent >= 0 ? platform::OpenFolderAt(fdParent, pszName) : platform::OpenFolder(level.m_strSource);
    if (level.m_fdSource < 0 ||
        !platform::EnumerateFolderAt(level.m_fdSource, level.m_strSource, level.m_listing, false)) {
        // Only this folder is given up; the caller goes on with its siblings unless the run is
        // stopped.
        ReportInvalidPath(ctx, SourceInvalidText(), level.m_strSource);
        return;
    }
    level.m_bHeld = nDepth < HELD_FOLDER_DEPTH;
    if (!level.m_bHeld) {
        platform::CloseFolder(level.m_fdSource);
        level.m_fdSource = -1;
    } else if (!bDelete) {
        // The destination by its path, which the caller has just made sure of; one that is not
        // there (yet) leaves whole paths until a file's folder test makes it.
        level.m_fdDest = platform::OpenFolder(level.m_strDest);
    }
    const bool bNeedsAttributes = NeedsAttributes(dwFlags);
    const size_t nCount = level.m_listing.GetCount();
    for (size_t i = 0; i < nCount; ++i) {
        if (ctx.IsStopped())
            break;
        const platform::CFindData& data = level.m_listing.Get(i);
        if (data.strName == "." || data.strName == "..")
            continue;
        if (data.nKind == platform::EFileKind::FOLDER) {
            if (!(dwFlags & EF_SUBFOLDERS))
                continue;
            const CFolderId id{data.nDevice, data.nInode};
            // An id already on the way down means a link leads back to a folder being walked,
            // which would recurse without end. The skip folder is the destination: copying
            // "/data/" to "/data/save/" must not enter "save" and copy its own output.
            if ((data.bLink && !rules.m_bFollowLinks) || ctx.m_walk.IsOnWayDown(id) ||
                (rules.m_bHasSkipFolder && id == rules.m_skipFolder))
                continue;
            CWalkLevel& next = ctx.m_walk.Level(nDepth + 1);
            next.m_strSource.assign(level.m_strSource).append(data.strName).push_back('/');
            if (dwFlags & EF_KEEP_STRUCTURE) {
                next.m_strDest.assign(level.m_strDest).append(data.strName);
                if (!bDelete)
                    EnsureFolder(ctx, next.m_strSource, next.m_strDest);
                // Added after EnsureFolder, which is given the path without it here; file names
                // are later appended to m_strDest directly, so the level needs it.
                next.m_strDest.push_back('/');
            } else {
                // Without the structure, files of all depths land in the one destination folder.
                next.m_strDest.assign(level.m_strDest);
            }
            ctx.m_walk.Push(id);
            WalkLevel(ctx, nDepth + 1, data.strName.data(), lstNames, dwFlags, dwMask, nKind, rules);
            // Popped before the stop test, so pushes and pops stay paired even when the run stops.
            ctx.m_walk.Pop();
            if (ctx.IsStopped())
                break;
            continue;
        }
        // A file (or a device, pipe, socket or dangling link, which the copy refuses with an error).
        if (!(dwFlags & EF_ALL_TYPES) && !MatchName(lstNames, data.strName, nKind, dwFlags))
            continue;
        level.m_strSourceFile.assign(level.m_strSource).append(data.strName);
        // Screen only for now; the log gets these lines after the file is done, below the action
        // text.
        ShowCurrentFile(ctx, level.m_strSourceFile, false, true);
        ShowFileSize(ctx, data.qwSize, false, true);
        if (!bDelete) {
            level.m_strDestFile.assign(level.m_strDest).append(data.strName);
            ShowDestinationFile(ctx, level.m_strDestFile, false, true);
        }
        // When they are not needed, the listing's word is passed on, and MatchAttributes accepts
        // the file without looking at it.
        const uint32_t dwAttributes =
            bNeedsAttributes ? platform::ReadAttributesAt(level.SourceFolder(), level.m_strSource, data) : data.dwAttributes;
        // A file refused here is still logged and taken off files left, like one that was
        // processed.
        if (!MatchAttributes(dwAttributes, dwFlags, dwMask)) {
            ShowStatus(ctx, "Didn't process file because file attributes didn't match.");
        } else {
            if (ctx.IsStopped())
                break;
            if (bDelete)
                DeleteSelectedFile(ctx, level.m_strSourceFile);
            else
                CopyMatchedFile(ctx, level, data, dwAttributes, dwFlags);
        }
        // After a stop the file in hand is neither counted down nor logged.
        if (ctx.IsStopped())
            break;
        // With counting stopped there is no full total, so files left and the bar stay put.
        if (!ctx.IsCountingStopped()) {
            ctx.SetFileCounter(ctx.m_nFileCounter - 1);
            ctx.m_display.StepProgress();
        }
        ShowCurrentFile(ctx, level.m_strSourceFile, true, false);
        if (!bDelete)
            ShowDestinationFile(ctx, level.m_strDestFile, true, false);
        ShowFileSize(ctx, data.qwSize, true, false);
    }
}

// Files left - 1, one progress step and delete count + 1 for a deleted top folder.
void CountDeletedFolder(RunContext& ctx)
{
    // The whole tree is one step, however many files it held, because DeleteFolderTree does not
    // count them.
    ctx.SetFileCounter(ctx.m_nFileCounter - 1);
    ctx.m_display.StepProgress();
    ctx.AddCount(ERunCounter::DELETE);
}

} // namespace

EWalkResult ProcessFolder(RunContext& ctx, const std::string& strSource, const std::string& strDest,
                          const std::vector<std::string>& lstNames, uint32_t dwFlags, uint32_t dwMask, int32_t nKind)
{
    if (ctx.IsStopped())
        return EWalkResult::STOPPED;
    if (!IsUsablePath(strSource)) {
        ReportInvalidPath(ctx, SourceInvalidText(), strSource);
        return EWalkResult::GO_ON;
    }
    CWalkRules rules;
    rules.m_bFollowLinks = (dwFlags & EF_DELETE) == 0;
    // A destination that does not exist yet has no id, and then no folder is skipped.
    if (!(dwFlags & EF_DELETE))
        rules.m_bHasSkipFolder = GetFolderId(strDest, rules.m_skipFolder);
    ctx.m_walk.ClearWayDown();
    CFolderId top;
    // The top folder belongs to the way down too, or a link back to it would be walked once more.
    if (GetFolderId(strSource, top))
        ctx.m_walk.Push(top);
    CWalkLevel& level = ctx.m_walk.Level(0);
    level.m_strSource = strSource;
    level.m_strDest = strDest;
    WalkLevel(ctx, 0, nullptr, lstNames, dwFlags, dwMask, nKind, rules);
    ctx.m_walk.ClearWayDown();
    return EWalkResult::GO_ON;
}

EWalkResult ProcessEntries(RunContext& ctx)
{
    const int nEntries = ctx.m_batch.GetEntryCount();
    for (int nIndex = 0; nIndex < nEntries; ++nIndex) {
        if (ctx.IsStopped())
            return EWalkResult::STOPPED;
        const CDirCopy& entry = ctx.m_batch.GetEntry(nIndex);
        const uint32_t dwFlags = entry.m_dwFlags;
        const int32_t nKind = GetWalkKind(entry);
        const uint32_t dwMask = dwFlags & EF_ATTR_MASK;
        const bool bFolderList = IsFolderList(entry);

        // Tested first, since a script entry only has its source handed to RunScriptEntry and
        // needs no folder paths.
        if (!bFolderList && (dwFlags & EF_SCRIPT_MASK)) {
            RunScriptEntry(ctx, entry.m_strSource, dwFlags);
            continue;
        }
        // A copying entry whose destination is no usable path touches none of its files.
        if (UsesDestination(entry) && !IsUsablePath(entry.m_strDest)) {
            ReportInvalidPath(ctx, DestinationInvalidText(), entry.m_strDest);
            if (ctx.IsStopped())
                return EWalkResult::STOPPED;
            continue;
        }
        if (!bFolderList) {
            const std::string strSource = WithSeparator(entry.m_strSource);
            const std::string strDest = WithSeparator(entry.m_strDest);
            if (nKind == 0 && (dwFlags & EF_DELETE_FOLDERS)) {
                // An empty or relative source deletes nothing.
                if (!IsUsablePath(strSource)) {
                    ReportInvalidPath(ctx, SourceInvalidText(), strSource);
                } else {
                    DeleteWholeFolder(ctx, strSource, entry.m_lstProcess, 0, dwFlags, dwMask);
                    CountDeletedFolder(ctx);
                }
                continue;
            }
            // File types make the destination up front; a list of names leaves it to the step for
            // each file.
            if (nKind == 0 && !(dwFlags & EF_DELETE))
                EnsureFolder(ctx, strSource, strDest);
            if (ProcessFolder(ctx, strSource, strDest, entry.m_lstProcess, dwFlags, dwMask, nKind) ==
                EWalkResult::STOPPED)
                return EWalkResult::STOPPED;
        } else {
            // Here m_lstProcess names folders, so the filter for their files is m_lstFolderTypes,
            // with kind 0 when that list is not empty.
            for (const std::string& strItem : entry.m_lstProcess) {
                if (ctx.IsStopped())
                    return EWalkResult::STOPPED;
                const CListedFolder folder = BuildListedFolder(entry, strItem);
                if (dwFlags & EF_DELETE_FOLDERS) {
                    if (!IsUsablePath(folder.m_strSource)) {
                        ReportInvalidPath(ctx, SourceInvalidText(), folder.m_strSource);
                        continue;
                    }
                    DeleteWholeFolder(ctx, folder.m_strSource, entry.m_lstFolderTypes, nKind, dwFlags, dwMask);
                    CountDeletedFolder(ctx);
                    continue;
                }
                // Must come before ProcessFolder, which reads the destination's id to keep the
                // walk out of it.
                if (!(dwFlags & EF_DELETE))
                    EnsureFolder(ctx, folder.m_strSource, folder.m_strDest);
                if (ProcessFolder(ctx, folder.m_strSource, folder.m_strDest, entry.m_lstFolderTypes, dwFlags, dwMask,
                                  nKind) == EWalkResult::STOPPED)
                    return EWalkResult::STOPPED;
            }
        }
        // ProcessFolder returns GO_ON even when a stop cut its walk short, so the flag is tested
        // again.
        if (ctx.IsStopped())
            return EWalkResult::STOPPED;
    }
    return EWalkResult::GO_ON;
}
