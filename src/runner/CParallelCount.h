#pragma once
// The counting pass on several threads: the worker walks a planned folder as the one-thread pass
// does, and hands the sub folders it meets to helper threads while they lack work; a helper hands
// on the sub folders of its own walk the same way. A folder handed on is opened and checked where
// it is met, exactly as the walker would open it, and carries its way down (the folders above it),
// so that every walk keeps the walker's rules (no loops, the skip folder, one file system) and the
// sum is the one-thread count. Helpers only count; the worker alone shows the count, one by one
// as one thread shows it. Made by the counting pass for a run with more than one thread;
// the helpers end with it, before the processing pass starts its own.
#include "platform/CFolderWalker.h"
#include "platform/CUniqueFd.h"
#include "runner/CountingPass.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct CRunFlags;
class CParallelCountWalk;

class CParallelCount {
public:
    // Descriptors a helper's walk may hold at once (its folder chain, and one opened to be handed on).
    static constexpr size_t HELPER_DESCRIPTORS = platform::CFolderChain::MAX_OPEN + 2;

    // Plans up to `nThreads` - 1 helpers: fewer where the descriptor budget of work beside the
    // run (CCopyPipeline::GetDescriptorBudget) has room for fewer. They are started when the
    // first sub folder is met, as many as the system makes. Runs on the worker.
    explicit CParallelCount(int nThreads);
    // Ends and joins the helpers.
    ~CParallelCount();
    CParallelCount(const CParallelCount&) = delete;
    CParallelCount& operator=(const CParallelCount&) = delete;

    // The helpers the descriptor budget has room for (0: count on the worker alone).
    int GetPlannedCount() const { return static_cast<int>(m_nPlanned); }
    // The helpers started (none before the first sub folder, fewer where the system made fewer).
    int GetHelperCount() const { return static_cast<int>(m_lstHelpers.size()); }

    // Counts the files of the folder `fdTop` (the planned folder, opened) that the plan selects,
    // into the run's file counter, shown as it grows. COMPLETED (also when a stop ended it early)
    // or STOP_COUNTING (the counter is then as far as it got; the caller sets it to 0). Runs on
    // the worker.
    ECountResult Count(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder, platform::CUniqueFd fdTop);

private:
    // A sub folder handed on: open, checked, with the folders above it.
    struct CTask {
        platform::CUniqueFd m_fd;
        std::string m_strPath;   // ending with "/"
        std::vector<platform::CFolderId> m_lstAbove;
    };
    friend class CParallelCountWalk;

    // Hands the sub folder `listed` of the walk in hand on to another thread, if one may take it;
    // false leaves it to the walk. True also when it was found not to be walked at all (it could
    // not be opened, or is no longer the folder listed and would loop). Runs on any walking thread.
    bool HandOn(platform::CFolderWalker& walker, int fdFolder, const std::string& strFolder,
                const platform::CListedEntry& listed);
    // Walks one task with `walker` and its visitor; the files it counts go to m_nCounted.
    void WalkTask(CTask& task, platform::CFolderWalker& walker, CParallelCountWalk& walk);
    // True once a stop or Stop Counting ended the count; notes which. Any thread.
    bool IsEnded();
    // Starts the helpers planned. Runs on the worker, once.
    void StartHelpers();
    void Help(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_cvWork;   // helpers wait for tasks
    std::condition_variable m_cvDone;       // the worker waits for tasks or their end
    std::deque<CTask> m_lstTasks;           // under m_mutex
    int m_nBusy = 0;                        // tasks being walked by helpers (under m_mutex)
    size_t m_nPlanned = 0;                  // helpers to start
    bool m_bStarted = false;                // set by the worker before any helper exists
    size_t m_nMaxQueued = 0;                // tasks (open descriptors) waiting at most
    std::atomic<size_t> m_nQueued{0};       // places taken in m_lstTasks (tasks, and those being handed on)

    // The folder in hand: set by the worker before the first task is handed on, unchanged until
    // the last one is done.
    const CEntryPlan* m_pPlan = nullptr;
    const CPlannedFolder* m_pFolder = nullptr;
    const CRunFlags* m_pFlags = nullptr;
    platform::CWalkOptions m_options;
    platform::CMountKey m_mountTop;

    std::atomic<int32_t> m_nCounted{0};        // files counted by walks that have given them in
    std::atomic<bool> m_bEnded{false};         // a stop or Stop Counting: every walk ends
    std::atomic<bool> m_bStopCounting{false};  // it was Stop Counting

    std::vector<std::jthread> m_lstHelpers;
};
