#pragma once
// One file of a copying entry worked ahead of the committer: what the committer hands out (the
// file, its folders, the entry's flags) and what a pipeline thread finds (its attribute word, the
// destination's look-up, and the new file made out of sight where the copy will be needed). The
// committer reads the results only once the pipeline says the job is done.
#include "platform/CPreparedCopy.h"
#include "runner/pipeline/CPipelineJob.h"
#include "platform/FindData.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

class CCopyPipeline;
class CTimeTolerance;

struct CCopyJob : CPipelineJob {
    // A file still held goes to the pipeline's threads to close. Runs on the committer.
    ~CCopyJob() override;
    void Work() override;

    // Set by the committer before the job is handed out.
    const platform::CFindData* m_pData = nullptr;   // the listing's entry (valid while its folder is walked)
    size_t m_nIndex = 0;                            // its place in the listing
    int m_fdSource = -1;                            // the source folder (the folder batch's own descriptor)
    int m_fdDest = -1;                              // the destination folder (likewise)
    const std::string* m_pSourceFolder = nullptr;   // the source folder's path, for attribute reads
    uint32_t m_dwFlags = 0;
    uint32_t m_dwMask = 0;
    bool m_bNeedsAttributes = false;
    const std::atomic<bool>* m_pStop = nullptr;
    CTimeTolerance* m_pTolerance = nullptr;         // the run's time compare (outlives the job)
    bool m_bDestMade = false;                       // the walk made the destination folder: nothing to look up
    CCopyPipeline* m_pPipeline = nullptr;           // the pipeline the job goes to (outlives it)

    // Set by the pipeline thread.
    uint32_t m_dwAttributes = 0;
    bool m_bMatched = false;        // the attribute mask lets the file through
    bool m_bExists = false;         // a destination was found
    platform::CFileStamp m_dest;
    bool m_bPrepared = false;       // the copy was made ahead (m_copy holds it, or its error)
    platform::CPreparedCopy m_copy;
    platform::CUniqueFd m_fdReplaced;   // the destination the copy replaces, held (HoldReplaced)
    size_t m_nDescriptors = 0;          // of the pipeline's budget, given back with the job
};

// The part of a job that a pipeline thread does: the look-ups, the time test, and the copy out of
// sight where the committer will copy. Runs on a pipeline thread.
void WorkCopyJob(CCopyJob& job);
