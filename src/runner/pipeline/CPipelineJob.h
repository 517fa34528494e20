#pragma once
// A piece of work that a pipeline thread does ahead of the committer (CCopyPipeline): a file to
// copy, or a whole sub folder. The committer reads what the work found only once it is done.
#include <atomic>

class CPipelineJob {
public:
    virtual ~CPipelineJob() = default;
    // The work itself. Runs on a pipeline thread.
    virtual void Work() = 0;
    // Tells the thread that works it to stop early: the job is being thrown away. Runs on the
    // committer.
    virtual void Cancel() {}

    std::atomic<bool> m_bDone{false};   // set by the pipeline thread once Work returned
};
