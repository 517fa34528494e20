#include "runner/CParallelCount.h"

#include "platform/FolderAt.h"
#include "runner/CEntryPlan.h"
#include "runner/CRunFlags.h"
#include "runner/RunContext.h"
#include "runner/pipeline/CCopyPipeline.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {
// A helper gives in what it counted after this many files (and at the end of each folder).
constexpr int32_t GIVE_IN_FILES = 64;
// How often the worker shows what the helpers counted while it waits for them.
constexpr auto SHOW_INTERVAL = std::chrono::milliseconds(20);
} // namespace

// One walk of the count: the worker's (which shows the count) or a helper's.
class CParallelCountWalk : public platform::IFolderVisitor {
public:
    CParallelCountWalk(CParallelCount& count, platform::CFolderWalker& walker, RunContext* pCtx)
        : m_count(count), m_walker(walker), m_pCtx(pCtx)
    {
    }
    ~CParallelCountWalk() override { GiveIn(); }
    CParallelCountWalk(const CParallelCountWalk&) = delete;
    CParallelCountWalk& operator=(const CParallelCountWalk&) = delete;

    bool IsStopped() override { return m_count.IsEnded(); }
    void VisitFile(int, const std::string&, const platform::CListedEntry& listed) override
    {
        if (!m_count.m_pPlan->SelectsFile(*m_count.m_pFolder, listed.Get().strName))
            return;
        ++m_nMine;
        if (m_pCtx)
            Show();
        else if (m_nMine >= GIVE_IN_FILES)
            GiveIn();
    }
    bool EnterFolder(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed) override
    {
        return !m_count.HandOn(m_walker, fdFolder, strFolder, listed);
    }
    void LeaveFolder(int, const std::string&, const platform::CListedEntry&, platform::EFolderEnd) override {}

    void GiveIn()
    {
        if (m_nMine > 0)
            m_count.m_nCounted.fetch_add(m_nMine, std::memory_order_relaxed);
        m_nMine = 0;
    }
    // Shows the count so far one by one, as one thread would have shown it, up to a stop or
    // Stop Counting. Runs on the worker.
    void Show()
    {
        const int32_t nCount = m_nBase + m_count.m_nCounted.load(std::memory_order_relaxed) + m_nMine;
        while (m_nShown < nCount && !m_count.IsEnded())
            m_pCtx->SetFileCounter(++m_nShown);
    }

    int32_t m_nBase = 0;    // the counter before the folder (worker)
    int32_t m_nShown = 0;   // the counter last shown (worker)

private:
    CParallelCount& m_count;
    platform::CFolderWalker& m_walker;
    RunContext* m_pCtx;     // the worker's walk: shows the count
    int32_t m_nMine = 0;    // counted, not yet given in
};

CParallelCount::CParallelCount(int nThreads)
{
    const size_t nBudget = CCopyPipeline::GetDescriptorBudget();
    // Each helper walks with its folder chain and may have one task waiting.
    const size_t nFit = nBudget / (HELPER_DESCRIPTORS + 1);
    m_nPlanned = std::min(static_cast<size_t>(std::max(nThreads - 1, 0)), nFit);
}

void CParallelCount::StartHelpers()
{
    m_bStarted = true;
    m_lstHelpers.reserve(m_nPlanned);
    // As many as can be made: one the system refuses is one less, none leaves the worker alone.
    try {
        for (size_t i = 0; i < m_nPlanned; ++i)
            m_lstHelpers.emplace_back([this](std::stop_token stop) { Help(stop); });
    } catch (const std::system_error&) {
    }
    m_nMaxQueued = m_lstHelpers.size();
}

CParallelCount::~CParallelCount()
{
    for (std::jthread& helper : m_lstHelpers)
        helper.request_stop();
    m_cvWork.notify_all();
    m_lstHelpers.clear();
}

bool CParallelCount::IsEnded()
{
    if (m_bEnded.load(std::memory_order_relaxed))
        return true;
    if (m_pFlags->IsStopped()) {
        m_bEnded.store(true, std::memory_order_relaxed);
        return true;
    }
    if (m_pFlags->IsCountingStopped()) {
        m_bStopCounting.store(true, std::memory_order_relaxed);
        m_bEnded.store(true, std::memory_order_relaxed);
        return true;
    }
    return false;
}

bool CParallelCount::HandOn(platform::CFolderWalker& walker, int fdFolder, const std::string& strFolder,
                            const platform::CListedEntry& listed)
{
    // The helpers start with the first sub folder the worker meets (a count without one needs
    // none); helpers hand on only once they exist.
    if (!m_bStarted)
        StartHelpers();
    // A place in the queue (a descriptor of the budget) is taken first, so that the queue never
    // holds more than m_nMaxQueued.
    if (m_nQueued.load(std::memory_order_relaxed) >= m_nMaxQueued)
        return false;
    if (m_nQueued.fetch_add(1, std::memory_order_relaxed) >= m_nMaxQueued) {
        m_nQueued.fetch_sub(1, std::memory_order_relaxed);
        return false;
    }
    // Opened and checked as the walker opens a sub folder it enters; what it would not walk is
    // not walked here either.
    const platform::CFindData& entry = listed.Get();
    platform::CUniqueFd fdSub = platform::OpenSubFolder(fdFolder, entry.strName.data(), m_options.m_bFollowLinks);
    platform::CFolderId idSub;
    const platform::CFolderId idListed{entry.nDevice, entry.nInode};
    if (!fdSub || !platform::GetFolderId(fdSub.Get(), idSub) ||
        (!(idSub == idListed) && (walker.IsOnTheWay(idSub) || walker.IsSkipFolder(idSub))) ||
        (m_options.m_bOneFileSystem && platform::IsOnOtherMount(fdSub.Get(), m_mountTop))) {
        m_nQueued.fetch_sub(1, std::memory_order_relaxed);
        return true;
    }
    CTask task;
    task.m_fd = std::move(fdSub);
    task.m_strPath.reserve(strFolder.size() + entry.strName.size() + 1);
    task.m_strPath.append(strFolder).append(entry.strName).push_back('/');
    walker.GetWayDown(task.m_lstAbove);
    {
        std::lock_guard lock(m_mutex);
        m_lstTasks.push_back(std::move(task));
    }
    m_cvWork.notify_one();
    m_cvDone.notify_one();   // the worker takes tasks too once its own walk is done
    return true;
}

void CParallelCount::WalkTask(CTask& task, platform::CFolderWalker& walker, CParallelCountWalk& walk)
{
    platform::CWalkOptions options = m_options;
    options.m_pAbove = &task.m_lstAbove;
    walker.Walk(std::move(task.m_fd), task.m_strPath, options, walk);
    walk.GiveIn();
}

void CParallelCount::Help(std::stop_token stop)
{
    platform::CFolderWalker walker;   // kept between tasks: its buffers grow once
    CParallelCountWalk walk(*this, walker, nullptr);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_cvWork.wait(lock, stop, [this] { return !m_lstTasks.empty(); });
        if (stop.stop_requested())
            return;
        CTask task = std::move(m_lstTasks.front());
        m_lstTasks.pop_front();
        m_nQueued.fetch_sub(1, std::memory_order_relaxed);
        ++m_nBusy;
        lock.unlock();
        if (!IsEnded())
            WalkTask(task, walker, walk);
        task.m_fd.Reset();
        lock.lock();
        --m_nBusy;
        m_cvDone.notify_one();
    }
}

ECountResult CParallelCount::Count(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder,
                                   platform::CUniqueFd fdTop)
{
    {
        std::lock_guard lock(m_mutex);
        m_pPlan = &plan;
        m_pFolder = &folder;
        m_pFlags = &ctx.m_flags;
        m_options = plan.GetWalkOptions(folder, platform::EListing::KINDS);
        m_mountTop = {};
        if (m_options.m_bOneFileSystem && fdTop && !platform::GetMountKey(fdTop.Get(), m_mountTop))
            fdTop.Reset();   // as the walker: a top whose mount cannot be told is not walked
        m_nCounted.store(0, std::memory_order_relaxed);
        m_bEnded.store(false, std::memory_order_relaxed);
        m_bStopCounting.store(false, std::memory_order_relaxed);
    }
    CParallelCountWalk walk(*this, ctx.m_walk.m_walker, &ctx);
    walk.m_nBase = ctx.m_nFileCounter;
    walk.m_nShown = ctx.m_nFileCounter;
    if (fdTop)
        ctx.m_walk.m_walker.Walk(std::move(fdTop), folder.m_strSource, m_options, walk);
    walk.GiveIn();
    // The worker takes tasks too, and shows what the helpers count while it waits for them.
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_lstTasks.empty() && !IsEnded()) {
            CTask task = std::move(m_lstTasks.front());
            m_lstTasks.pop_front();
            m_nQueued.fetch_sub(1, std::memory_order_relaxed);
            lock.unlock();
            WalkTask(task, ctx.m_walk.m_walker, walk);
            lock.lock();
            continue;
        }
        if (m_nBusy == 0 && (m_lstTasks.empty() || IsEnded()))
            break;
        m_cvDone.wait_for(lock, SHOW_INTERVAL);
        // Stop and Stop Counting are seen here too while the helpers walk; the count is shown
        // without the lock, which the helpers take for their tasks.
        lock.unlock();
        (void)IsEnded();
        walk.Show();
        lock.lock();
    }
    // After a stop, what was handed on and not walked is let go.
    m_nQueued.fetch_sub(m_lstTasks.size(), std::memory_order_relaxed);
    m_lstTasks.clear();
    lock.unlock();
    walk.Show();
    // Stop Counting pressed while the last walks ended ends the count too, as it would have
    // ended the one walk of one thread.
    (void)IsEnded();
    return m_bStopCounting.load(std::memory_order_relaxed) ? ECountResult::STOP_COUNTING : ECountResult::COMPLETED;
}
