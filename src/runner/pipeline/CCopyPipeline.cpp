#include "runner/pipeline/CCopyPipeline.h"

#include "runner/pipeline/CCopyJob.h"
#include "runner/CTimeTolerance.h"

#include "model/EntryFlags.h"
#include "platform/FolderEnum.h"
#include "platform/CFolderChain.h"
#include "platform/FolderAt.h"
#include "runner/FileSelection.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <iterator>
#include <system_error>

namespace {
constexpr int SPIN_LOOKS = 200;
// A thread out of work looks at the queues this long before it sleeps: the committer hands out
// work every few microseconds, and a thread that is still awake costs it no wake-up.
constexpr auto LOOK_FOR_WORK = std::chrono::microseconds(50);
// Held files given up are closed by the next thread that looks for work, or once this many wait.
constexpr size_t CLOSE_BATCH = 16;
// What a run may hold open besides the work ahead: the walk's and the destination's folder chains,
// and for the rest (standard streams, log, signals, the committer's copy and its folder batch's
// descriptors, a listing being read) a margin.
constexpr size_t RUN_DESCRIPTORS = 2 * platform::CFolderChain::MAX_OPEN + 24;
// A copy made ahead holds its new file; while it is made, the source file too.
constexpr size_t COPY_DESCRIPTORS = 2;
}

size_t CCopyPipeline::GetDescriptorBudget()
{
    const size_t nLimit = platform::GetDescriptorLimit(8192);
    return nLimit > RUN_DESCRIPTORS ? nLimit - RUN_DESCRIPTORS : 0;
}

bool CCopyPipeline::TakeDescriptors(size_t nCount)
{
    const auto n = static_cast<ptrdiff_t>(nCount);
    if (m_nFreeDescriptors.fetch_sub(n, std::memory_order_relaxed) >= n)
        return true;
    m_nFreeDescriptors.fetch_add(n, std::memory_order_relaxed);
    return false;
}

void CCopyPipeline::GiveDescriptors(size_t nCount)
{
    m_nFreeDescriptors.fetch_add(static_cast<ptrdiff_t>(nCount), std::memory_order_relaxed);
}

CCopyPipeline::CCopyPipeline(int nThreads)
{
    // Every descriptor worked ahead is taken from the budget first (TakeDescriptors).
    const size_t nBudget = GetDescriptorBudget();
    m_nFreeDescriptors.store(static_cast<ptrdiff_t>(nBudget));
    // A quarter of the descriptors the process may have, at most 2048, for files worked ahead
    // in sub folders; the folder in hand has its own window.
    m_nFolderFileBudget = std::min<size_t>(platform::GetDescriptorLimit(8192) / 4, 2048);
    // Held files take half as many descriptors again as the sub folders' files.
    m_nMaxHeld = m_nFolderFileBudget / 2;
    // As many as can be made: a thread the system refuses (the user's process limit) is one less.
    m_lstThreads.reserve(static_cast<size_t>(std::max(nThreads, 0)));
    try {
        for (int i = 0; i < nThreads; ++i)
            m_lstThreads.emplace_back([this](std::stop_token stop) { Work(stop); });
    } catch (const std::system_error&) {
    }
}

CCopyPipeline::~CCopyPipeline()
{
    for (std::jthread& thread : m_lstThreads)
        thread.request_stop();
    m_cvWork.notify_all();
    m_lstThreads.clear();
    CloseHeldFiles(m_lstToClose);
}

platform::CUniqueFd CCopyPipeline::HoldReplaced(int fdFolder, const char* pszName)
{
    if (m_nHeld.fetch_add(1, std::memory_order_relaxed) >= m_nMaxHeld) {
        m_nHeld.fetch_sub(1, std::memory_order_relaxed);
        return {};
    }
    if (!TakeDescriptors(1)) {
        m_nHeld.fetch_sub(1, std::memory_order_relaxed);
        return {};
    }
    platform::CUniqueFd fd = platform::HoldFileAt(fdFolder, pszName);
    if (!fd) {
        m_nHeld.fetch_sub(1, std::memory_order_relaxed);
        GiveDescriptors(1);
    }
    return fd;
}

void CCopyPipeline::CloseHeld(platform::CUniqueFd fd)
{
    if (!fd)
        return;
    bool bWake = false;
    {
        const std::lock_guard lock(m_mutex);
        m_lstToClose.push_back(fd.Release());
        bWake = m_lstToClose.size() >= CLOSE_BATCH && m_nIdle > 0;
    }
    if (bWake)
        m_cvWork.notify_one();
}

void CCopyPipeline::CloseHeldNow()
{
    std::vector<int> lstClose;
    {
        const std::lock_guard lock(m_mutex);
        lstClose.swap(m_lstToClose);
    }
    CloseHeldFiles(lstClose);
    while (m_nClosing.load(std::memory_order_acquire) > 0)
        std::this_thread::yield();
}

bool CCopyPipeline::WorkUntaken(const CPipelineJob& job)
{
    std::vector<CPipelineJob*> lstJobs;
    {
        const std::lock_guard lock(m_mutex);
        const auto it = std::find_if(m_lstQueue.begin(), m_lstQueue.end(), [&job](const std::vector<CPipelineJob*>& group) {
            return std::find(group.begin(), group.end(), &job) != group.end();
        });
        if (it != m_lstQueue.end()) {
            lstJobs = std::move(*it);
            m_lstQueue.erase(it);
            m_nQueued.fetch_sub(1, std::memory_order_relaxed);
        } else {
            const auto itLater = std::find_if(m_lstLater.begin(), m_lstLater.end(), [&job](const CLaterGroup& group) {
                return std::find(group.m_lstJobs.begin(), group.m_lstJobs.end(), &job) != group.m_lstJobs.end();
            });
            if (itLater != m_lstLater.end()) {
                lstJobs = std::move(itLater->m_lstJobs);
                m_lstLater.erase(itLater);
                m_nQueued.fetch_sub(1, std::memory_order_relaxed);
            }
        }
    }
    if (lstJobs.empty())
        return false;
    for (CPipelineJob* pJob : lstJobs) {
        pJob->Work();
        pJob->m_bDone.store(true, std::memory_order_release);
    }
    return true;
}

void CCopyPipeline::CloseHeldFiles(std::vector<int>& lstFds)
{
    for (const int fd : lstFds) {
        platform::CUniqueFd close(fd);
    }
    m_nHeld.fetch_sub(lstFds.size(), std::memory_order_relaxed);
    GiveDescriptors(lstFds.size());
    lstFds.clear();
}

void CCopyPipeline::Add(CPipelineJob& job) { m_lstGathered.push_back(&job); }

// Wakes a thread only when one sleeps and the threads looking for work are fewer than the groups
// waiting: a busy thread looks at the queue before it sleeps again.
void CCopyPipeline::Submit(bool bLater, std::vector<uint32_t> order)
{
    if (m_lstGathered.empty())
        return;
    bool bWake = false;
    {
        const std::lock_guard lock(m_mutex);
        if (bLater) {
            // Before the first group that the walk gets to later (mostly the end: work is handed
            // out in the walk's order, but for the sub folders of a folder listed ahead).
            auto it = m_lstLater.end();
            while (it != m_lstLater.begin() && order < std::prev(it)->m_order)
                --it;
            m_lstLater.insert(it, CLaterGroup{std::move(m_lstGathered), std::move(order)});
        } else {
            m_lstQueue.push_back(std::move(m_lstGathered));
        }
        const size_t nQueued = m_nQueued.fetch_add(1, std::memory_order_relaxed) + 1;
        bWake = m_nIdle > 0 && nQueued > static_cast<size_t>(m_nLooking.load());
    }
    m_lstGathered.clear();
    if (bWake)
        m_cvWork.notify_one();
}

// Takes no lock when the job is done already (the common case once the threads are ahead); only
// a committer that must sleep says so, and only then do the threads wake it.
void CCopyPipeline::Wait(const CPipelineJob& job)
{
    if (job.m_bDone.load(std::memory_order_acquire))
        return;
    if (std::find(m_lstGathered.begin(), m_lstGathered.end(), &job) != m_lstGathered.end())
        Submit();
    // No thread has taken it yet (all busy, or the one woken is still waking): the committer does
    // the work itself rather than wait for a thread to get there.
    if (WorkUntaken(job))
        return;
    // A job in hand is mostly done within microseconds: looked at a while before sleeping.
    for (int i = 0; i < SPIN_LOOKS; ++i) {
        if (job.m_bDone.load(std::memory_order_acquire))
            return;
        std::this_thread::yield();
    }
    std::unique_lock lock(m_mutex);
    m_nWaiting.fetch_add(1);
    m_cvDone.wait(lock, [&job] { return job.m_bDone.load(); });
    m_nWaiting.fetch_sub(1);
}

// Runs on a pipeline thread: takes the oldest group, so that the one the committer waits for
// comes first (work further ahead only when nothing else waits), and marks each job done at once without a lock; the committer is woken only when
// it sleeps (it raises m_nWaiting under the lock before it looks, so no wake-up is lost).
void CCopyPipeline::Work(std::stop_token stop)
{
    std::vector<int> lstClose;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_lstToClose.empty()) {
            lstClose.swap(m_lstToClose);
            const size_t nClosing = lstClose.size();
            m_nClosing.fetch_add(nClosing, std::memory_order_relaxed);
            lock.unlock();
            CloseHeldFiles(lstClose);
            m_nClosing.fetch_sub(nClosing, std::memory_order_release);
            lock.lock();
        }
        if (m_lstQueue.empty() && m_lstLater.empty()) {
            // Said before the lock goes, so that Submit counts this thread as awake meanwhile.
            m_nLooking.fetch_add(1);
            lock.unlock();
            const bool bFound = LookForWork(stop);
            lock.lock();
            m_nLooking.fetch_sub(1);
            if (!bFound) {
                ++m_nIdle;
                const bool bWork = m_cvWork.wait(lock, stop, [this] {
                    return !m_lstQueue.empty() || !m_lstLater.empty() || m_lstToClose.size() >= CLOSE_BATCH;
                });
                --m_nIdle;
                if (!bWork)
                    return;
            }
        }
        if (m_lstQueue.empty() && m_lstLater.empty()) {
            if (stop.stop_requested())
                return;
            continue;
        }
        std::vector<CPipelineJob*> lstJobs;
        if (!m_lstQueue.empty()) {
            lstJobs = std::move(m_lstQueue.front());
            m_lstQueue.pop_front();
        } else {
            lstJobs = std::move(m_lstLater.front().m_lstJobs);
            m_lstLater.pop_front();
        }
        m_nQueued.fetch_sub(1, std::memory_order_relaxed);
        lock.unlock();
        for (size_t i = 0; i < lstJobs.size(); ++i) {
            lstJobs[i]->Work();
            lstJobs[i]->m_bDone.store(true);
            if (m_nWaiting.load() > 0) {
                { const std::lock_guard wake(m_mutex); }
                m_cvDone.notify_all();
            }
        }
        lock.lock();
    }
}

// A while without sleeping: true once a group waits (or the thread is to end). Runs on a pipeline
// thread, without the lock.
bool CCopyPipeline::LookForWork(const std::stop_token& stop) const
{
    const auto end = std::chrono::steady_clock::now() + LOOK_FOR_WORK;
    for (int i = 1;; ++i) {
        if (m_nQueued.load(std::memory_order_relaxed) > 0 || stop.stop_requested())
            return true;
        if (i % 16 == 0) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::yield();
        }
    }
}

CCopyJob::~CCopyJob()
{
    if (m_request.pPipeline) {
        m_request.pPipeline->CloseHeld(std::move(m_result.fdReplaced));
        m_result.copy.Discard();   // the new file made ahead, if it was not committed
        m_request.pPipeline->GiveDescriptors(m_result.nDescriptors);
    }
}

void CCopyJob::Work() { WorkCopyJob(m_request, m_result); }

void WorkCopyJob(const CCopyRequest& request, CCopyResult& result)
{
    const platform::CFindData data = request.GetEntry();
    const int fdSource = request.pFolders->fdSource.Get();
    const int fdDest = request.pFolders->fdDest.Get();
    result.dwAttributes = request.bNeedsAttributes
                             ? platform::ReadAttributesAt(fdSource, request.pFolders->strSource, data)
                             : data.dwAttributes;
    result.bMatched = MatchAttributes(result.dwAttributes, request.dwFlags, request.dwMask);
    if (!result.bMatched)
        return;
    // In a folder the walk made, the name is known free (the look-ups would also hold up the
    // committer's links in that folder).
    result.bExists = !request.bDestMade && platform::LookUpStampAt(fdDest, data.strName.data(), result.dest);
    // The committer's own compare: a copy is made unless a sync or a backup finds the
    // destination as new as the source.
    const bool bTimed = (request.dwFlags & (EF_SYNC | EF_INCREMENTAL)) != 0;
    if (result.bExists && bTimed && !request.pTolerance->IsSourceNewer(data.nWriteTime, result.dest, fdDest, {}))
        return;
    if (request.bLookOnly || request.pStop->load(std::memory_order_relaxed))
        return;
    // A backup keeps the old file under its new name: nothing is freed at the commit, nothing to hold.
    if (result.bExists && request.pPipeline && !(request.dwFlags & EF_INCREMENTAL))
        result.fdReplaced = request.pPipeline->HoldReplaced(fdDest, data.strName.data());
    // No descriptors left for a copy ahead: the committer copies the file, as one thread does.
    if (request.pPipeline) {
        if (!request.pPipeline->TakeDescriptors(COPY_DESCRIPTORS))
            return;
        result.nDescriptors = COPY_DESCRIPTORS;
    }
    result.bPrepared = true;
    result.copy.Prepare(fdSource, data.strName.data(), fdDest, data.strName.data(),
                       result.bExists ? &result.dest : nullptr,
                       (request.dwFlags & EF_OVERWRITE_READONLY) != 0, request.pStop);
    const int nError = result.copy.GetError();
    if (nError == EMFILE || nError == ENFILE) {
        // Out of descriptors here is no error of the file's: the committer copies it itself.
        result.copy.Discard();
        result.bPrepared = false;
    }
    // The source file is closed again; the new file stays open until the commit.
    if (request.pPipeline && result.nDescriptors > 0) {
        const size_t nKept = result.bPrepared && nError == 0 ? 1 : 0;
        request.pPipeline->GiveDescriptors(result.nDescriptors - nKept);
        result.nDescriptors = nKept;
    }
}
