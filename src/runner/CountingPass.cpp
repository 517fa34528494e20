#include "runner/CountingPass.h"

#include "model/CBatch.h"
#include "platform/FolderAt.h"
#include "runner/CEntryPlan.h"
#include "runner/CParallelCount.h"
#include "runner/RunContext.h"

#include <memory>

namespace {

void CountOne(RunContext& ctx) { ctx.SetFileCounter(ctx.m_nFileCounter + 1); }

// Drops the partial count, since a number reached halfway would pass for a total.
ECountResult EndByStopCounting(RunContext& ctx)
{
    ctx.SetFileCounter(0);
    return ECountResult::STOP_COUNTING;
}

// The counting walk: every file the plan selects counts one; folders are entered exactly where
// the processing walk enters them. Counting needs only names and kinds.
class CCountVisitor : public platform::IFolderVisitor {
public:
    CCountVisitor(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder)
        : m_ctx(ctx), m_plan(plan), m_folder(folder)
    {
    }

    bool IsStopped() override
    {
        if (m_ctx.IsStopped())
            return true;
        if (m_ctx.IsCountingStopped()) {
            m_bStopCounting = true;
            return true;
        }
        return false;
    }
    void VisitFile(int, const std::string&, const platform::CListedEntry& listed) override
    {
        if (m_plan.SelectsFile(m_folder, listed.Get().strName))
            CountOne(m_ctx);
    }
    bool EnterFolder(int, const std::string&, const platform::CListedEntry&) override { return true; }
    void LeaveFolder(int, const std::string&, const platform::CListedEntry&, platform::EFolderEnd) override {}

    bool m_bStopCounting = false;

private:
    RunContext& m_ctx;
    const CEntryPlan& m_plan;
    const CPlannedFolder& m_folder;
};

} // namespace

ECountResult CountFolder(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder,
                         CParallelCount* pParallel)
{
    // Through no link of another user on the way, as the processing pass opens it.
    platform::CUniqueFd fd = platform::OpenTrustedFolder(folder.m_strSource.c_str(), true);
    if (pParallel)
        return pParallel->Count(ctx, plan, folder, std::move(fd)) == ECountResult::STOP_COUNTING
                   ? EndByStopCounting(ctx)
                   : ECountResult::COMPLETED;
    CCountVisitor visitor(ctx, plan, folder);
    if (fd)
        ctx.m_walk.m_walker.Walk(std::move(fd), folder.m_strSource,
                                 plan.GetWalkOptions(folder, platform::EListing::KINDS), visitor);
    return visitor.m_bStopCounting ? EndByStopCounting(ctx) : ECountResult::COMPLETED;
}

ECountResult CountEntries(RunContext& ctx)
{
    // With more than one thread, sub folders are counted on helpers too. Where the descriptor
    // limit leaves no room for one, the one-thread count; where the system makes no helper
    // thread, the worker counts alone all the same (CParallelCount).
    std::unique_ptr<CParallelCount> pParallel;
    if (const int nThreads = ctx.m_options.ResolveThreads(); nThreads > 1) {
        pParallel = std::make_unique<CParallelCount>(nThreads);
        if (pParallel->GetPlannedCount() == 0)
            pParallel.reset();
    }
    const int nEntries = ctx.m_batch.GetEntryCount();
    for (int nIndex = 0; nIndex < nEntries; ++nIndex) {
        if (ctx.IsStopped())
            return ECountResult::STOPPED;
        const CEntryPlan plan(ctx.m_batch.GetEntry(nIndex));
        if (plan.IsScript()) {
            if (ctx.IsCountingStopped())
                return EndByStopCounting(ctx);
            CountOne(ctx);
            continue;
        }
        // An entry whose destination cannot be used touches no file; it counts nothing.
        if (plan.HasInvalidDestination())
            continue;
        for (const CPlannedFolder& folder : plan.GetFolders()) {
            if (!folder.m_bValid)
                continue;
            if (folder.m_bDeleteWhole) {
                CountOne(ctx);
                continue;
            }
            if (CountFolder(ctx, plan, folder, pParallel.get()) == ECountResult::STOP_COUNTING)
                return ECountResult::STOP_COUNTING;
        }
        if (ctx.IsStopped())
            return ECountResult::STOPPED;
    }
    return ECountResult::COMPLETED;
}
