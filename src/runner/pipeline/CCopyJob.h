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
#include <memory>
#include <string>

class CCopyPipeline;

// The folders a batch of copy jobs works in (the committer's window in one folder, or one sub
// folder worked ahead), with the source folder's path: owned together, filled in before the
// first job is made, and shared by the jobs, so that nothing a job uses goes before the job.
struct CCopyFolders {
    platform::CUniqueFd fdSource;
    platform::CUniqueFd fdDest;    // closed: no destination to work in
    std::string strSource;         // the source folder's path, ending with "/", for attribute reads
};
class CTimeTolerance;

struct CCopyJob : CPipelineJob {
    // A file still held goes to the pipeline's threads to close. Runs on the committer.
    ~CCopyJob() override;
    void Work() override;

    // Set by the committer before the job is handed out.
    // The listing's entry, copied with its name (SetEntry).
    void SetEntry(const platform::CFindData& entry)
    {
        m_strName.assign(entry.strName);
        m_entry = entry;
        m_entry.strName = m_strName;
    }
    const platform::CFindData& GetEntry() const { return m_entry; }
    size_t m_nIndex = 0;                            // its place in the listing
    std::shared_ptr<const CCopyFolders> m_pFolders;   // where the file is, and where it goes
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

private:
    platform::CFindData m_entry;
    std::string m_strName;
};

// The part of a job that a pipeline thread does: the look-ups, the time test, and the copy out of
// sight where the committer will copy. Runs on a pipeline thread.
void WorkCopyJob(CCopyJob& job);
