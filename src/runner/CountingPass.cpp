/*
 * Walks the batch's entries and raises the file counter by one for each item it expects to be
 * processed. CountEntries sorts out the kinds of entry and builds the walk rules, CountFolder
 * prepares the way down and level 0, and CountLevel recurses through the subfolders. The levels
 * and the way down live in the run context, so one walk must finish before the next begins. Stop
 * Counting travels upward as a result value, whereas a stop of the run is read again from its
 * flag.
 */
#include "runner/CountingPass.h"

#include "model/CBatch.h"
#include "runner/EntryPaths.h"
#include "runner/FileSelection.h"
#include "runner/QuickLookUp.h"
#include "runner/RunContext.h"

namespace {

void CountOne(RunContext& ctx) { ctx.SetFileCounter(ctx.m_nFileCounter + 1); }

// Drops the partial count, since a number reached halfway would pass for a total.
ECountResult EndByStopCounting(RunContext& ctx)
{
    ctx.SetFileCounter(0);
    return ECountResult::STOP_COUNTING;
}

// Counts the folder of one depth; the caller has filled the level's source path. Counting needs
// only names and kinds, so it scans without a look-up per file.
ECountResult CountLevel(RunContext& ctx, size_t nDepth, const std::vector<std::string>& lstNames, uint32_t dwFlags,
                        int32_t nKind, const CWalkRules& rules)
{
    ECountResult nResult = ECountResult::COMPLETED;
    // This reference outlives the recursion, because deeper levels are added without moving the
    // existing ones.
    const std::string& strFolder = ctx.m_walk.Level(nDepth).m_strSource;
    // The callback returns true to go on with the next entry and false to end the scan of this
    // folder.
    ScanFolder(strFolder, [&](const CScanEntry& entry) {
        if (ctx.IsStopped())
            return false;
        if (ctx.IsCountingStopped()) {
            nResult = EndByStopCounting(ctx);
            return false;
        }
        if (entry.bFolder) {
            if (!(dwFlags & EF_SUBFOLDERS))
                return true;
            // Skips a link when the entry deletes, a folder that is already on the way down, and
            // the entry's own destination. A link in /a/b/ that leads back to /a/ has the identity
            // of /a/, so it is found on the way down and the recursion ends.
            if ((entry.bLink && !rules.m_bFollowLinks) || ctx.m_walk.IsOnWayDown(entry.id) ||
                (rules.m_bHasSkipFolder && entry.id == rules.m_skipFolder))
                return true;
            CWalkLevel& next = ctx.m_walk.Level(nDepth + 1);
            next.m_strSource.assign(ctx.m_walk.Level(nDepth).m_strSource).append(entry.strName).push_back('/');
            // Push and Pop must stay paired around the recursion; otherwise a sibling would be
            // tested against folders that are not above it.
            ctx.m_walk.Push(entry.id);
            nResult = CountLevel(ctx, nDepth + 1, lstNames, dwFlags, nKind, rules);
            ctx.m_walk.Pop();
            // Passes Stop Counting up through each depth. After a stop of the run the nested call
            // may return COMPLETED, and the check at the next entry ends this scan.
            return nResult != ECountResult::STOP_COUNTING;
        }
        if ((dwFlags & EF_ALL_TYPES) || MatchName(lstNames, entry.strName, nKind, dwFlags))
            CountOne(ctx);
        return true;
    });
    return nResult;
}

// The walk rules of an entry's folder: deleting walks never enter links; copying walks never enter
// the destination.
CWalkRules RulesFor(uint32_t dwFlags, bool bUsesDest, const std::string& strDest)
{
    CWalkRules rules;
    rules.m_bFollowLinks = (dwFlags & EF_DELETE) == 0;
    // When the destination's identity cannot be read, the flag stays false and no folder is
    // skipped on its account.
    if (bUsesDest)
        rules.m_bHasSkipFolder = GetFolderId(strDest, rules.m_skipFolder);
    return rules;
}

} // namespace

ECountResult CountFolder(RunContext& ctx, const std::string& strFolder, const std::vector<std::string>& lstNames,
                         uint32_t dwFlags, int32_t nKind, const CWalkRules& rules)
{
    // Tested before the path, so a script entry counts 1 even when its folder is unusable.
    if (dwFlags & EF_SCRIPT_MASK) {
        if (ctx.IsCountingStopped())
            return EndByStopCounting(ctx);
        CountOne(ctx);
        return ECountResult::COMPLETED;
    }
    if (!IsUsablePath(strFolder))
        return ECountResult::COMPLETED;
    ctx.m_walk.ClearWayDown();
    CFolderId top;
    // The top itself belongs to the way down, so that a link below it leading back to it is not
    // entered.
    if (GetFolderId(strFolder, top))
        ctx.m_walk.Push(top);
    ctx.m_walk.Level(0).m_strSource = strFolder;
    ECountResult nResult = CountLevel(ctx, 0, lstNames, dwFlags, nKind, rules);
    ctx.m_walk.ClearWayDown();
    return nResult;
}

ECountResult CountEntries(RunContext& ctx)
{
    const int nEntries = ctx.m_batch.GetEntryCount();
    for (int nIndex = 0; nIndex < nEntries; ++nIndex) {
        if (ctx.IsStopped())
            return ECountResult::STOPPED;
        const CDirCopy& entry = ctx.m_batch.GetEntry(nIndex);
        const uint32_t dwFlags = entry.m_dwFlags;
        const bool bUsesDest = UsesDestination(entry);
        // An entry whose destination cannot be used touches no file; it counts nothing.
        if (bUsesDest && !IsUsablePath(entry.m_strDest))
            continue;
        // Deleting a whole folder is one item, whatever the folder holds.
        if (entry.m_nKind == 0 && (dwFlags & EF_DELETE_FOLDERS)) {
            if (IsUsablePath(entry.m_strSource))
                CountOne(ctx);
            continue;
        }
        const int32_t nKind = GetWalkKind(entry);
        ECountResult nResult = ECountResult::COMPLETED;
        // In a folder list m_lstProcess holds the folders, so the names to match come from
        // m_lstFolderTypes. Otherwise m_lstProcess holds the names itself.
        if (IsFolderList(entry)) {
            for (const std::string& strItem : entry.m_lstProcess) {
                CListedFolder folder = BuildListedFolder(entry, strItem);
                if (!IsUsablePath(folder.m_strSource))
                    continue;
                // Three usable listed folders add 3, without a look inside them.
                if (dwFlags & EF_DELETE_FOLDERS) {
                    CountOne(ctx);
                    continue;
                }
                nResult = CountFolder(ctx, folder.m_strSource, entry.m_lstFolderTypes, dwFlags, nKind,
                                      RulesFor(dwFlags, bUsesDest, folder.m_strDest));
                // Leaves only the loop over the listed folders; the test after both branches ends
                // the pass.
                if (nResult == ECountResult::STOP_COUNTING)
                    break;
            }
        } else {
            const std::string strDest = WithSeparator(entry.m_strDest);
            nResult = CountFolder(ctx, WithSeparator(entry.m_strSource), entry.m_lstProcess, dwFlags, nKind,
                                  RulesFor(dwFlags, bUsesDest, strDest));
        }
        if (nResult == ECountResult::STOP_COUNTING)
            return nResult;
        // CountFolder returns COMPLETED for a walk cut short by the stop flag, so the flag is read
        // here to tell the two apart.
        if (ctx.IsStopped())
            return ECountResult::STOPPED;
    }
    return ECountResult::COMPLETED;
}
