#include "runner/ProcessingPass.h"

#include "model/CBatch.h"
#include "platform/FolderAt.h"
#include "platform/LastError.h"
#include "runner/pipeline/CCopyJob.h"
#include "runner/pipeline/CCopyPipeline.h"
#include "runner/pipeline/CFolderAheadJob.h"
#include "runner/pipeline/CWorkAhead.h"
#include "runner/CEntryPlan.h"
#include "runner/CopyOperations.h"
#include "runner/DeleteOperations.h"
#include "runner/EntryPaths.h"
#include "runner/FileSelection.h"
#include "runner/LogOperations.h"
#include "runner/ReportError.h"
#include "runner/RunContext.h"
#include "runner/ScriptEntry.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr size_t NO_DEPTH = std::numeric_limits<size_t>::max();
// The least descriptor budget worth threads: a folder batch and a few copies ahead.
constexpr size_t MIN_DESCRIPTOR_BUDGET = 8;

// Whether the walk needs a file's full attribute word: to match the mask, or to make an existing
// destination writable.
bool NeedsAttributes(uint32_t dwFlags)
{
    // A deletion overwrites nothing, so EF_OVERWRITE_READONLY alone does not make it read
    // attributes.
    return !(dwFlags & EF_NO_ATTRIBUTES) || ((dwFlags & EF_OVERWRITE_READONLY) && !(dwFlags & EF_DELETE));
}

// Files left - 1 and one progress step, unless counting was stopped.
void CountDown(RunContext& ctx)
{
    if (!ctx.IsCountingStopped()) {
        ctx.SetFileCounter(ctx.m_nFileCounter - 1);
        ctx.m_display.StepProgress();
    }
}

// The processing walk of one planned folder: each selected file copied or deleted, destination
// folders made as the walk goes down (with the structure kept). Runs on the worker.
class CProcessVisitor : public platform::IFolderVisitor, public IAheadDestination {
public:
    CProcessVisitor(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder)
        : m_ctx(ctx), m_plan(plan), m_folder(folder), m_file(ctx.m_walk.m_file), m_chain(ctx.m_walk.m_destChain),
          m_bDelete(plan.DeletesFiles()), m_bKeep(plan.KeepsStructure()),
          m_bNeedsAttributes(NeedsAttributes(plan.GetFlags())), m_strDest(folder.m_strDest),
          m_ahead(ctx, plan, folder, plan.DeletesFiles() ? nullptr : ctx.m_pPipeline, m_bKeep, m_bNeedsAttributes,
                  *this)
    {
    }

    // What works ahead of this walk, for the walker.
    CWorkAhead& GetWorkAhead() { return m_ahead; }

    // The top source folder, for the sub folders worked ahead (the walk takes the visitor's own).
    void SetTopSource(int fdSource) { m_ahead.SetTop(fdSource, m_folder.m_strSource); }

    // Where the copies go now (IAheadDestination).
    int GetFolder() const override { return m_chain.Deepest(); }
    const std::string& GetPath() const override { return m_strDest; }
    bool IsRefused() const override { return m_nRefusedDepth != NO_DEPTH; }
    EDestMade GetMade() const override
    {
        return m_lstMadeDest.empty() ? EDestMade::TOP : m_lstMadeDest.back() ? EDestMade::MADE : EDestMade::FOUND;
    }

    // The top destination is a link that is not followed.
    void RefuseTop() { m_nRefusedDepth = 0; }

    // Stopped: what was worked ahead is thrown away before the walk closes its folders.
    bool IsStopped() override
    {
        if (!m_ctx.IsStopped())
            return false;
        m_ahead.Drop();
        return true;
    }

    void EnteredFolder(int fdSub, const std::string& strSub) override { m_ahead.Entered(fdSub, strSub); }

    bool EnterFolder(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed) override
    {
        const platform::CFindData& entry = listed.Get();
        m_ahead.Enter(listed);
        if (!m_bKeep)
            return true;
        m_lstDestLengths.push_back(m_strDest.size());
        m_strDest.append(entry.strName);
        if (!m_bDelete) {
            bool bMade = false;
            if (m_nRefusedDepth != NO_DEPTH) {
                m_chain.Push(platform::CUniqueFd(), {}, entry.strName, false);
            } else {
                m_strSourceSub.assign(strFolder).append(entry.strName).push_back('/');
                platform::CUniqueFd fd;
                // A folder filled out of sight ahead takes the name, where the folder is to be made.
                CFolderAheadJob* pStaged = m_ahead.TakeStaged(entry);
                bool bStaged = false;
                // The copy of the source folder being entered (by its path where the walk lost its parent).
                const CSourceFolder source = fdFolder >= 0 ? CSourceFolder{fdFolder, entry.strName.data()}
                                                           : CSourceFolder{platform::WHOLE_PATH, m_strSourceSub.c_str()};
                const EDestFolder nFound =
                    EnsureFolderAt(m_ctx, m_strSourceSub, m_chain.Deepest(), entry.strName.data(), m_strDest, fd,
                                   source, &bMade, pStaged ? pStaged->m_strStaging.c_str() : nullptr, &bStaged);
                if (pStaged) {
                    if (bStaged)
                        pStaged->m_bPlaced = true;
                    else
                        m_ahead.RemoveStaged();   // its copies are made again, into the folder made now
                }
                platform::CFolderId id;
                if (fd && !platform::GetFolderId(fd.Get(), id))
                    fd.Reset();
                m_chain.Push(std::move(fd), id, entry.strName, false);
                if (nFound == EDestFolder::REFUSED)
                    m_nRefusedDepth = m_chain.Depth();
            }
            m_lstMadeDest.push_back(bMade && m_chain.Deepest() >= 0);
        }
        m_strDest.push_back('/');
        return true;
    }

    void LeaveFolder(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed,
                     platform::EFolderEnd nEnd) override
    {
        const platform::CFindData& entry = listed.Get();
        const bool bBack = m_ahead.Leave(fdFolder, strFolder, nEnd);
        if (nEnd == platform::EFolderEnd::NOT_OPENED) {
            m_strSourceSub.assign(strFolder).append(entry.strName).push_back('/');
            ReportInvalidPath(m_ctx, SourceInvalidText(), m_strSourceSub);
        } else if (nEnd == platform::EFolderEnd::OTHER_FILE_SYSTEM) {
            m_strSourceSub.assign(strFolder).append(entry.strName).push_back('/');
            ReportMountPoint(m_ctx, m_strSourceSub);
        }
        if (!m_bKeep)
            return;
        m_strDest.resize(m_lstDestLengths.back());
        m_lstDestLengths.pop_back();
        if (!m_bDelete) {
            if (m_chain.Depth() == m_nRefusedDepth)
                m_nRefusedDepth = NO_DEPTH;
            m_chain.Pop();
            m_lstMadeDest.pop_back();
        }
        if (bBack)
            m_ahead.HandOut();
    }

    void VisitFile(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed) override
    {
        const platform::CFindData& data = listed.Get();
        if (!m_plan.SelectsFile(m_folder, data.strName))
            return;
        // Below a destination link that is not followed: nothing goes there, the file is only
        // counted off (the link was reported once).
        if (m_nRefusedDepth != NO_DEPTH) {
            CountDown(m_ctx);
            return;
        }
        CWalkLevel& level = m_file;
        level.m_strSource.assign(strFolder);
        level.m_fdSource = fdFolder;
        level.m_strSourceFile.assign(strFolder).append(data.strName);
        ShowCurrentFile(m_ctx, level.m_strSourceFile, false, true);
        ShowFileSize(m_ctx, data.qwSize, false, true);
        if (!m_bDelete) {
            level.m_strDest.assign(m_strDest);
            level.m_fdDest = m_chain.Deepest();
            level.m_strDestFile.assign(m_strDest).append(data.strName);
            ShowDestinationFile(m_ctx, level.m_strDestFile, false, true);
        }
        m_ctx.m_decisions.NoteSourceTime(data.nWriteTime);
        const uint32_t dwFlags = m_plan.GetFlags();
        const std::unique_ptr<CCopyJob> pJob = m_ahead.Take(fdFolder, strFolder, listed, level.m_fdDest);
        const uint32_t dwAttributes = pJob ? pJob->m_result.dwAttributes
                                           : m_bNeedsAttributes ? platform::ReadAttributesAt(fdFolder, strFolder, data)
                                                                : data.dwAttributes;
        if (!MatchAttributes(dwAttributes, dwFlags, m_plan.GetMask())) {
            ShowStatus(m_ctx, "Didn't process file because file attributes didn't match.");
        } else {
            if (m_ctx.IsStopped())
                return;
            if (m_bDelete)
                DeleteSelectedFile(m_ctx, fdFolder, data.strName.data());
            else if (pJob)
                m_ahead.Commit(level, data, dwFlags, *pJob);
            else
                CopyMatchedFile(m_ctx, level, data, dwAttributes, dwFlags);
        }
        if (m_ctx.IsStopped())
            return;
        CountDown(m_ctx);
        ShowCurrentFile(m_ctx, level.m_strSourceFile, true, false);
        if (!m_bDelete)
            ShowDestinationFile(m_ctx, level.m_strDestFile, true, false);
        ShowFileSize(m_ctx, data.qwSize, true, false);
    }

    // Throws away the files worked ahead in the folder in hand.
    void DropAhead() { m_ahead.DropFiles(); }

private:
    RunContext& m_ctx;
    const CEntryPlan& m_plan;
    const CPlannedFolder& m_folder;
    CWalkLevel& m_file;
    platform::CFolderChain& m_chain;
    const bool m_bDelete;
    const bool m_bKeep;
    const bool m_bNeedsAttributes;
    std::string m_strDest;                  // the destination of the folder in hand, ending with "/"
    std::vector<size_t> m_lstDestLengths;   // its length at each depth above
    std::string m_strSourceSub;
    size_t m_nRefusedDepth = NO_DEPTH;      // the depth of a destination link not followed
    // At each depth below the top (structure kept): the walk made that destination folder, so
    // it held nothing, and only the files of the one source folder go there, each name once.
    std::vector<bool> m_lstMadeDest;

    // Declared last, so that it throws its work away while the rest is still there.
    CWorkAhead m_ahead;
};

// Opens the folder at a destination path through no link of another user on the way; such a link
// is reported once as "Destination path is invalid. " (REFUSED).
EDestFolder OpenDestinationPath(RunContext& ctx, const std::string& strPath, std::string_view strShown,
                                platform::CUniqueFd& fd)
{
    fd = platform::OpenTrustedFolder(strPath.c_str(), true);
    if (fd)
        return EDestFolder::PRESENT;
    if (platform::GetLastError() != platform::ERROR_UNTRUSTED_LINK)
        return EDestFolder::MISSING;
    ReportInvalidPath(ctx, DestinationInvalidText(), strShown);
    return EDestFolder::REFUSED;
}

// The top destination folder of a planned folder, made before the walk where the plan asks for it
// (EnsureFolder), and opened for the walk: the entry's destination by its path, a folder-list
// item's folder inside it by name, each under the link rule. REFUSED: a link there (or on the way
// to it) is not followed.
EDestFolder OpenTopDestination(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder,
                               platform::CUniqueFd& fd)
{
    const std::string& strEntryDest = plan.GetEntry().m_strDest;
    if (!plan.IsFolderList()) {
        EDestFolder nFound = OpenDestinationPath(ctx, folder.m_strDest, strEntryDest, fd);
        if (nFound == EDestFolder::MISSING && folder.m_bEnsureDest) {
            EnsureFolder(ctx, folder.m_strSource, folder.m_strDest);
            nFound = OpenDestinationPath(ctx, folder.m_strDest, strEntryDest, fd);
        }
        return nFound;
    }
    platform::CUniqueFd fdParent;
    const EDestFolder nParent =
        OpenDestinationPath(ctx, std::string(WithoutSeparator(strEntryDest)), strEntryDest, fdParent);
    if (nParent == EDestFolder::REFUSED)
        return nParent;
    if (!fdParent) {
        // The entry's destination is not there: made with its parents, each logged.
        EnsureFolder(ctx, folder.m_strSource, folder.m_strDest, {platform::WHOLE_PATH, folder.m_strSource.c_str()});
        return OpenDestinationPath(ctx, folder.m_strDest, strEntryDest, fd);
    }
    return EnsureFolderAt(ctx, folder.m_strSource, fdParent.Get(), folder.m_strDestName.c_str(), folder.m_strDest, fd,
                          {platform::WHOLE_PATH, folder.m_strSource.c_str()});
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

EWalkResult ProcessFolder(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder)
{
    if (ctx.IsStopped())
        return EWalkResult::STOPPED;
    platform::CFolderChain& chain = ctx.m_walk.m_destChain;
    chain.Clear();
    bool bRefused = false;
    if (!plan.DeletesFiles()) {
        platform::CUniqueFd fdDest;
        bRefused = OpenTopDestination(ctx, plan, folder, fdDest) == EDestFolder::REFUSED;
        platform::CFolderId id;
        if (fdDest && !platform::GetFolderId(fdDest.Get(), id))
            fdDest.Reset();
        chain.Start(std::move(fdDest), id);
    }
    // Through no link of another user on the way: else "Source path is invalid. ".
    platform::CUniqueFd fdSource = platform::OpenTrustedFolder(folder.m_strSource.c_str(), true);
    CProcessVisitor visitor(ctx, plan, folder);
    visitor.SetTopSource(fdSource.Get());
    if (bRefused)
        visitor.RefuseTop();   // nothing goes through the link; the files are counted off as met
    const platform::CWalkOptions options = plan.GetWalkOptions(folder, platform::EListing::FULL);
    const bool bWalked = ctx.m_walk.m_walker.Walk(std::move(fdSource), folder.m_strSource, options, visitor,
                                                      &visitor.GetWorkAhead());
    visitor.DropAhead();
    if (!bWalked)
        ReportInvalidPath(ctx, SourceInvalidText(), folder.m_strSource);
    chain.Clear();
    return EWalkResult::GO_ON;
}

EWalkResult ProcessEntries(RunContext& ctx)
{
    // With more than one thread the pipeline works ahead of the walk; it ends with the pass.
    std::unique_ptr<CCopyPipeline> pPipeline;
    // A preview's threads only look ahead (CWorkAhead: look-only jobs); the committer decides.
    const int nThreads = ctx.m_options.ResolveThreads();
    // Under a descriptor limit that leaves next to nothing beyond what the run itself needs, the
    // run is the one-thread run.
    if (nThreads > 1 && CCopyPipeline::GetDescriptorBudget() >= MIN_DESCRIPTOR_BUDGET)
        pPipeline = std::make_unique<CCopyPipeline>(nThreads);
    // No thread could be made for it: the one-thread run.
    if (pPipeline && pPipeline->GetThreadCount() == 0)
        pPipeline.reset();
    ctx.m_pPipeline = pPipeline.get();
    struct CReset {
        RunContext& m_ctx;
        ~CReset() { m_ctx.m_pPipeline = nullptr; }
    } reset{ctx};
    const int nEntries = ctx.m_batch.GetEntryCount();
    for (int nIndex = 0; nIndex < nEntries; ++nIndex) {
        if (ctx.IsStopped())
            return EWalkResult::STOPPED;
        const CDirCopy& entry = ctx.m_batch.GetEntry(nIndex);
        ctx.m_decisions.BeginEntry(nIndex);
        const CEntryPlan plan(entry);
        if (plan.IsScript()) {
            RunScriptEntry(ctx, entry.m_strSource, entry.m_dwFlags);
            // A stop while the script ran stops the pass, also when the script was the last entry.
            if (ctx.IsStopped())
                return EWalkResult::STOPPED;
            continue;
        }
        // A copying entry whose destination is no usable path touches none of its files.
        if (plan.HasInvalidDestination()) {
            ReportInvalidPath(ctx, DestinationInvalidText(), entry.m_strDest);
            if (ctx.IsStopped())
                return EWalkResult::STOPPED;
            continue;
        }
        for (const CPlannedFolder& folder : plan.GetFolders()) {
            if (ctx.IsStopped())
                return EWalkResult::STOPPED;
            if (!folder.m_bValid) {
                ReportInvalidPath(ctx, SourceInvalidText(), folder.m_strSource);
                continue;
            }
            if (folder.m_bDeleteWhole) {
                DeleteWholeFolder(ctx, plan, folder);
                CountDeletedFolder(ctx);
                continue;
            }
            if (ProcessFolder(ctx, plan, folder) == EWalkResult::STOPPED)
                return EWalkResult::STOPPED;
        }
        if (ctx.IsStopped())
            return EWalkResult::STOPPED;
    }
    return EWalkResult::GO_ON;
}
