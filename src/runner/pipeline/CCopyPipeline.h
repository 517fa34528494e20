#pragma once
// The threads that work ahead of a run's worker (the committer) on the files of copying entries.
// Made per run when it has more than one thread.
//
// The words of this folder:
// - walk: the processing walk of one planned folder (CFolderWalker with the processing pass's
//   visitor), on the run's worker thread. It alone decides what happens to each file, in the order
//   of its listings.
// - committer: that same thread where it takes work done ahead back and makes it visible: gives
//   a copy its name, logs, counts, asks. Everything the user or the log can see is done here.
// - worked ahead: done by a pipeline thread before the walk gets to the file or folder: a file's
//   attribute word, its destination's look-up, the time compare, and the new file made out of
//   sight (CPreparedCopy::Prepare); a sub folder's listing and its first files (CFolderAheadJob),
//   for the sub folders of the folders in hand and, nested, for those of the sub folders listed
//   ahead, taken by the threads in the walk's order. Work ahead never changes what can be seen:
//   an unnamed file, or a folder under a temporary name (a nested one inside its parent's).
// - staged: a copy worked ahead in a sub folder whose destination is not there yet, given its
//   name inside a folder made out of sight (the staging folder) in the destination's parent.
// - adopted: a sub folder's job taken over by the walk when it enters that very folder (the same
//   source folder, the same destination parent): its listing becomes the walk's, its staging
//   folder takes the destination's name, its copies are committed in the walk's order. Anything
//   not adopted is thrown away unseen.
// The one invariant: names are given only in the walk's order, by the committer. A job only ever
// prepares; whatever it found is read by the committer once Wait returned for it, and a job not
// taken back leaves nothing.
// Who may touch what: the committer hands jobs out (Add, Submit), waits for them (Wait) and owns
// them before and after; between Submit and the end of Wait a job belongs to the one pipeline
// thread that works it, which touches only the job, what the job owns (the folders of its batch,
// CCopyFolders, shared by the batch's jobs and never changed once the first exists; its own copy
// of the file's entry) and the budget's atomic counters. A job goes only once no thread works on
// it (CSubmittedJob).
#include "platform/CUniqueFd.h"
#include "runner/pipeline/CPipelineJob.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class CCopyPipeline {
public:
    // Starts up to `nThreads` threads: fewer when the system makes no more (GetThreadCount).
    explicit CCopyPipeline(int nThreads);
    // Ends the threads once the jobs handed out are done.
    ~CCopyPipeline();
    CCopyPipeline(const CCopyPipeline&) = delete;
    CCopyPipeline& operator=(const CCopyPipeline&) = delete;

    // Hands jobs out: the ones given since the last Submit go to one thread together, in their
    // order (each must stay where it is until Wait returned for it: CSubmittedJob holds it so).
    // Runs on the committer.
    // `bLater`: work further ahead (sub folders), taken only when no other work waits, and then in
    // the walk's order, `order` being the place in the walk (a listing index at each depth below
    // the walk's top; a folder comes before what it holds, which comes before its next sibling).
    void Add(CPipelineJob& job);
    void Submit(bool bLater = false, std::vector<uint32_t> order = {});
    // Waits until the job is done (handing out what Add gathered first; working it here when no
    // thread has taken it yet). Runs on the committer.
    void Wait(const CPipelineJob& job);

    int GetThreadCount() const { return static_cast<int>(m_lstThreads.size()); }

    // The descriptors that work ahead may hold at once: what the process may open, less what the
    // run itself may need at any depth (the walk's folders, the destination's folders, the log,
    // the committer's own copy), so that a run with threads opens nothing a one-thread run needs.
    static size_t GetDescriptorBudget();
    // Takes `nCount` descriptors of the budget for work ahead; false (nothing taken) when that many
    // are not left: the work is then left to the committer, as with one thread. Any thread.
    bool TakeDescriptors(size_t nCount);
    // Gives descriptors taken back. Any thread.
    void GiveDescriptors(size_t nCount);
    // How many files may be worked ahead in the sub folders handed out at once: each holds a
    // descriptor until it is committed, and the process may open only so many.
    size_t GetFolderFileBudget() const { return m_nFolderFileBudget; }

    // The file that `pszName` names in `fdFolder` (not followed if a link), held open while a
    // copy that replaces it is committed: the rename then leaves the file without a name but not
    // gone, and the blocks are freed where the last descriptor is closed, on a pipeline thread
    // (CloseHeld), instead of on the committer. Nothing (closed) once as many files are held as
    // the descriptor budget allows, or when it cannot be opened. Runs on any thread.
    platform::CUniqueFd HoldReplaced(int fdFolder, const char* pszName);
    // Gives a file HoldReplaced held to the threads to close. Runs on any thread.
    void CloseHeld(platform::CUniqueFd fd);
    // Closes the held files given up and waits for those the threads are closing, so that their
    // space is free on return. Runs on the committer.
    void CloseHeldNow();

private:
    void Work(std::stop_token stop);
    bool LookForWork(const std::stop_token& stop) const;
    // Takes the group that holds `job` off the queues and works it on the calling thread (the
    // committer), if no thread has taken it yet; false otherwise.
    bool WorkUntaken(const CPipelineJob& job);
    void CloseHeldFiles(std::vector<int>& lstFds);

    std::mutex m_mutex;
    std::condition_variable_any m_cvWork;
    std::condition_variable m_cvDone;
    std::atomic<int> m_nWaiting{0};                      // the committer sleeps in Wait
    int m_nIdle = 0;                                     // threads asleep for want of work (under m_mutex)
    std::atomic<int> m_nLooking{0};                      // threads looking for work a while before they sleep
    std::atomic<size_t> m_nQueued{0};                    // groups in the queues (changed under m_mutex)
    std::vector<CPipelineJob*> m_lstGathered;            // added, not yet handed out
    std::deque<std::vector<CPipelineJob*>> m_lstQueue;   // handed out, waiting for a thread
    struct CLaterGroup {
        std::vector<CPipelineJob*> m_lstJobs;
        std::vector<uint32_t> m_order;
    };
    std::deque<CLaterGroup> m_lstLater;                  // likewise, further ahead, in the walk's order
    size_t m_nFolderFileBudget = 0;
    std::vector<int> m_lstToClose;                       // held files given up (under m_mutex)
    std::atomic<size_t> m_nHeld{0};                      // held files not yet closed
    std::atomic<size_t> m_nClosing{0};                   // held files a thread is closing now
    std::atomic<ptrdiff_t> m_nFreeDescriptors{0};        // of the budget, not taken
    size_t m_nMaxHeld = 0;
    std::vector<std::jthread> m_lstThreads;
};
