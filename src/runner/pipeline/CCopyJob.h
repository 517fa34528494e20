#pragma once
// One file of a copying entry worked ahead of the committer: what the committer asks (the
// request: the file, its folders, the entry's flags), and what a pipeline thread finds (the
// result: its attribute word, the destination's look-up, and the new file made out of sight
// where the copy will be needed). The committer reads the result only once the pipeline says the
// job is done.
#include "platform/CPreparedCopy.h"
#include "platform/CUniqueFd.h"
#include "platform/FindData.h"
#include "runner/pipeline/CPipelineJob.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class CCopyPipeline;
class CTimeTolerance;

// The folders a batch of copy jobs works in (the committer's window in one folder, or one sub
// folder worked ahead), with the source folder's path: owned together, filled in before the
// first job is made, and shared by the jobs, so that nothing a job uses goes before the job.
struct CCopyFolders {
    platform::CUniqueFd fdSource;
    platform::CUniqueFd fdDest;    // closed: no destination to work in
    std::string strSource;         // the source folder's path, ending with "/", for attribute reads
};

// What the committer asks of a pipeline thread for one file: a value made whole before the job
// is handed out and never changed after. It owns what it uses (its folders, shared with its
// batch, and its own copy of the listing's entry); what it points to besides outlives the pass.
struct CCopyRequest {
    CCopyRequest(const platform::CFindData& entry, size_t nIndexIn) : strName(entry.strName), data(entry), nIndex(nIndexIn)
    {
        data.strName = {};
    }
    // The listing's entry, its name in this request.
    platform::CFindData GetEntry() const
    {
        platform::CFindData entry = data;
        entry.strName = strName;
        return entry;
    }

    std::string strName;
    platform::CFindData data;                       // the entry without its name
    size_t nIndex = 0;                              // its place in the listing
    std::shared_ptr<const CCopyFolders> pFolders;   // where the file is, and where it goes
    uint32_t dwFlags = 0;
    uint32_t dwMask = 0;
    bool bNeedsAttributes = false;
    bool bDestMade = false;                         // the walk made the destination folder: nothing to look up
    bool bLookOnly = false;                         // a preview's: the look-ups and the time test, no copy made
    const std::atomic<bool>* pStop = nullptr;       // the run's stop flag
    CTimeTolerance* pTolerance = nullptr;           // the run's time compare
    CCopyPipeline* pPipeline = nullptr;             // the pipeline the job goes to
};

// What the pipeline thread found, the committer's once the job is done.
struct CCopyResult {
    uint32_t dwAttributes = 0;
    bool bMatched = false;        // the attribute mask lets the file through
    bool bExists = false;         // a destination was found
    platform::CFileStamp dest;
    bool bPrepared = false;       // the copy was made ahead (copy holds it, or its error)
    platform::CPreparedCopy copy;
    platform::CUniqueFd fdReplaced;   // the destination the copy replaces, held (HoldReplaced)
    size_t nDescriptors = 0;          // of the pipeline's budget, given back with the job
};

struct CCopyJob : CPipelineJob {
    explicit CCopyJob(CCopyRequest request) : m_request(std::move(request)) {}
    // A file still held goes to the pipeline's threads to close. Runs on the committer.
    ~CCopyJob() override;
    void Work() override;

    const CCopyRequest m_request;   // any thread
    CCopyResult m_result;           // the pipeline thread's until the job is done, then the committer's
};

// The part of a job that a pipeline thread does: the look-ups, the time test, and the copy out of
// sight where the committer will copy (none for a look-only request: nothing is opened for
// writing, held or made). Runs on a pipeline thread.
void WorkCopyJob(const CCopyRequest& request, CCopyResult& result);
