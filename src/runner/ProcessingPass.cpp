#include "runner/ProcessingPass.h"

#include "model/CBatch.h"
#include "platform/FolderAt.h"
#include "runner/CEntryPlan.h"
#include "runner/CopyOperations.h"
#include "runner/DeleteOperations.h"
#include "runner/EntryPaths.h"
#include "runner/FileSelection.h"
#include "runner/LogOperations.h"
#include "runner/ReportError.h"
#include "runner/RunContext.h"
#include "runner/ScriptEntry.h"

#include <limits>
#include <vector>

namespace {

constexpr size_t NO_DEPTH = std::numeric_limits<size_t>::max();

// Whether the walk needs a file's full attribute word: to match the mask, or to make an existing
// destination writable.
bool NeedsAttributes(uint32_t dwFlags)
{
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
class CProcessVisitor : public platform::IFolderVisitor {
public:
    CProcessVisitor(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder)
        : m_ctx(ctx), m_plan(plan), m_folder(folder), m_file(ctx.m_walk.m_file), m_chain(ctx.m_walk.m_destChain),
          m_bDelete(plan.DeletesFiles()), m_bKeep(plan.KeepsStructure()),
          m_bNeedsAttributes(NeedsAttributes(plan.GetFlags()))
    {
        m_strDest = folder.m_strDest;
    }

    // The top destination is a link that is not followed.
    void RefuseTop() { m_nRefusedDepth = 0; }

    bool IsStopped() override { return m_ctx.IsStopped(); }

    bool EnterFolder(int fdFolder, const std::string& strFolder, const platform::CFindData& entry) override
    {
        (void)fdFolder;
        if (!m_bKeep)
            return true;
        m_lstDestLengths.push_back(m_strDest.size());
        m_strDest.append(entry.strName);
        if (!m_bDelete) {
            if (m_nRefusedDepth != NO_DEPTH) {
                m_chain.Push(platform::CUniqueFd(), {}, entry.strName, false);
            } else {
                m_strSourceSub.assign(strFolder).append(entry.strName).push_back('/');
                platform::CUniqueFd fd;
                const EDestFolder nFound =
                    EnsureFolderAt(m_ctx, m_strSourceSub, m_chain.Deepest(), entry.strName.data(), m_strDest, fd);
                platform::CFolderId id;
                if (fd && !platform::GetFolderId(fd.Get(), id))
                    fd.Reset();
                m_chain.Push(std::move(fd), id, entry.strName, false);
                if (nFound == EDestFolder::REFUSED)
                    m_nRefusedDepth = m_chain.Depth();
            }
        }
        m_strDest.push_back('/');
        return true;
    }

    void LeaveFolder(int fdFolder, const std::string& strFolder, const platform::CFindData& entry,
                     platform::EFolderEnd nEnd) override
    {
        (void)fdFolder;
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
        }
    }

    void VisitFile(int fdFolder, const std::string& strFolder, const platform::CFindData& data) override
    {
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
        const uint32_t dwFlags = m_plan.GetFlags();
        const uint32_t dwAttributes =
            m_bNeedsAttributes ? platform::ReadAttributesAt(fdFolder, strFolder, data) : data.dwAttributes;
        if (!MatchAttributes(dwAttributes, dwFlags, m_plan.GetMask())) {
            ShowStatus(m_ctx, "Didn't process file because file attributes didn't match.");
        } else {
            if (m_ctx.IsStopped())
                return;
            if (m_bDelete)
                DeleteSelectedFile(m_ctx, fdFolder, data.strName.data());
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
};

// The top destination folder of a planned folder, made before the walk where the plan asks for it
// (EnsureFolder), and opened for the walk: the entry's destination by its path (the user's own), a
// folder-list item's folder inside it by name under the link rule. REFUSED: a link there is not
// followed.
EDestFolder OpenTopDestination(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder,
                               platform::CUniqueFd& fd)
{
    if (!plan.IsFolderList()) {
        if (folder.m_bEnsureDest)
            EnsureFolder(ctx, folder.m_strSource, folder.m_strDest);
        fd = platform::OpenSubFolder(platform::WHOLE_PATH, folder.m_strDest.c_str(), true);
        return fd ? EDestFolder::PRESENT : EDestFolder::MISSING;
    }
    const std::string strEntryDest(WithoutSeparator(plan.GetEntry().m_strDest));
    platform::CUniqueFd fdParent = platform::OpenSubFolder(platform::WHOLE_PATH, strEntryDest.c_str(), true);
    if (!fdParent) {
        // The entry's destination is not there: made with its parents, each logged.
        EnsureFolder(ctx, folder.m_strSource, folder.m_strDest);
        fd = platform::OpenSubFolder(platform::WHOLE_PATH, folder.m_strDest.c_str(), true);
        return fd ? EDestFolder::PRESENT : EDestFolder::MISSING;
    }
    return EnsureFolderAt(ctx, folder.m_strSource, fdParent.Get(), folder.m_strDestName.c_str(), folder.m_strDest, fd);
}

// Files left - 1, one progress step and delete count + 1 for a deleted top folder.
void CountDeletedFolder(RunContext& ctx)
{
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
    platform::CUniqueFd fdSource = platform::OpenSubFolder(platform::WHOLE_PATH, folder.m_strSource.c_str(), true);
    CProcessVisitor visitor(ctx, plan, folder);
    if (bRefused)
        visitor.RefuseTop();   // nothing goes through the link; the files are counted off as met
    const platform::CWalkOptions options = plan.GetWalkOptions(folder, platform::EListing::FULL);
    if (!ctx.m_walk.m_walker.Walk(std::move(fdSource), folder.m_strSource, options, visitor))
        ReportInvalidPath(ctx, SourceInvalidText(), folder.m_strSource);
    chain.Clear();
    return EWalkResult::GO_ON;
}

EWalkResult ProcessEntries(RunContext& ctx)
{
    const int nEntries = ctx.m_batch.GetEntryCount();
    for (int nIndex = 0; nIndex < nEntries; ++nIndex) {
        if (ctx.IsStopped())
            return EWalkResult::STOPPED;
        const CDirCopy& entry = ctx.m_batch.GetEntry(nIndex);
        const CEntryPlan plan(entry);
        if (plan.IsScript()) {
            RunScriptEntry(ctx, entry.m_strSource, entry.m_dwFlags);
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
