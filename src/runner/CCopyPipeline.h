#pragma once
// The threads that work ahead of a run's worker (the committer) on the files of copying entries.
// The committer hands jobs out in the walk's order and takes each back, in the same order, once it
// is done; everything visible stays with the committer. Made per run when it has more than one thread.
#include "runner/CCopyJob.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class CCopyPipeline {
public:
    explicit CCopyPipeline(int nThreads);
    // Ends the threads once the jobs handed out are done.
    ~CCopyPipeline();
    CCopyPipeline(const CCopyPipeline&) = delete;
    CCopyPipeline& operator=(const CCopyPipeline&) = delete;

    // Hands jobs out: the ones given since the last Submit go to one thread together, in their
    // order (each must stay where it is until Wait returned for it). Runs on the committer.
    void Add(CCopyJob& job);
    void Submit();
    // Waits until the job is done (handing out what Add gathered first). Runs on the committer.
    void Wait(const CCopyJob& job);

private:
    void Work(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_cvWork;
    std::condition_variable m_cvDone;
    std::atomic<int> m_nWaiting{0};                      // the committer sleeps in Wait
    std::vector<CCopyJob*> m_lstGathered;                // added, not yet handed out
    std::deque<std::vector<CCopyJob*>> m_lstQueue;       // handed out, waiting for a thread
    std::vector<std::jthread> m_lstThreads;
};
