#pragma once
// A job handed to the pipeline, owned by the committer: destroyed, it first cancels the job and
// waits until no thread works on it any more, so that no job can go while a thread still has it.
// Runs on the committer.
#include "runner/pipeline/CCopyPipeline.h"

#include <memory>
#include <utility>

template <class TJob>
class CSubmittedJob {
public:
    CSubmittedJob() = default;
    // `pJob` added to `pPipeline` (or about to be); null pipeline: a job done already elsewhere.
    CSubmittedJob(CCopyPipeline* pPipeline, std::unique_ptr<TJob> pJob)
        : m_pPipeline(pPipeline), m_pJob(std::move(pJob))
    {
    }
    CSubmittedJob(CSubmittedJob&& other) noexcept
        : m_pPipeline(other.m_pPipeline), m_pJob(std::move(other.m_pJob))
    {
    }
    CSubmittedJob& operator=(CSubmittedJob&& other) noexcept
    {
        if (this != &other) {
            Finish();
            m_pPipeline = other.m_pPipeline;
            m_pJob = std::move(other.m_pJob);
        }
        return *this;
    }
    CSubmittedJob(const CSubmittedJob&) = delete;
    CSubmittedJob& operator=(const CSubmittedJob&) = delete;
    ~CSubmittedJob() { Finish(); }

    // What the committer set before it handed the job out (the rest only once Wait returned).
    const TJob* operator->() const { return m_pJob.get(); }
    explicit operator bool() const { return m_pJob != nullptr; }
    // The job for the fields that are the committer's alone (never touched by the thread).
    TJob* Own() const { return m_pJob.get(); }

    // Waits until the job is done; from then on all of it is the committer's.
    TJob& Wait()
    {
        if (m_pPipeline)
            m_pPipeline->Wait(*m_pJob);
        return *m_pJob;
    }
    // Tells the thread to stop early (it is waited for all the same when the handle goes).
    void Cancel()
    {
        if (m_pJob)
            m_pJob->Cancel();
    }
    // The job, done, out of the handle.
    std::unique_ptr<TJob> Take()
    {
        Wait();
        return std::move(m_pJob);
    }

private:
    void Finish()
    {
        if (m_pJob && m_pPipeline) {
            m_pJob->Cancel();
            m_pPipeline->Wait(*m_pJob);
        }
        m_pJob.reset();
    }

    CCopyPipeline* m_pPipeline = nullptr;
    std::unique_ptr<TJob> m_pJob;
};
