#pragma once
// A sub folder of a copying walk worked ahead by one pipeline thread, before the walk gets there:
// its listing, made as the walk makes it, and the files up to its first sub folder worked as
// CCopyJob does (look-ups, the time test, the copy made out of sight). The copies go into the
// destination folder when it is there; when it is not yet, into its parent (on the same file
// system), for the walk, which makes the folder, to link them there; and where the thread can,
// it links them itself into a folder it makes out of sight (a temporary name in the parent),
// which the walk then gives the folder's name in place of making it: one rename for the folder
// instead of a link per file. The committer takes the job over when the walk enters the folder,
// and only if the folders are still the ones the thread saw; anything else is thrown away unseen.
#include "platform/CUniqueFd.h"
#include "platform/FolderEnum.h"
#include "platform/FolderAt.h"
#include "runner/pipeline/CCopyJob.h"
#include "runner/pipeline/CPipelineJob.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class CEntryPlan;
struct CPlannedFolder;

class CFolderAheadJob : public CPipelineJob {
public:
    // The folder the sub folder lies in, kept open while jobs for its sub folders are out.
    struct CParent {
        // Gives its descriptors back to the pipeline's budget.
        ~CParent();
        platform::CUniqueFd m_fdSource;
        platform::CUniqueFd m_fdDest;     // closed: no destination to work in (only the listing is made)
        std::string m_strSource;          // its path, ending with "/"
        std::string m_strDest;            // its destination's path, ending with "/" (noted before it is filled)
        CCopyPipeline* m_pPipeline = nullptr;   // whose budget m_nDescriptors were taken from
        size_t m_nDescriptors = 0;
    };
    // What a job holds open at most besides its files' copies: the folder, its destination, the
    // staging folder and a listing being read.
    static constexpr size_t FOLDER_DESCRIPTORS = 4;
    // What a parent holds: its source and destination.
    static constexpr size_t PARENT_DESCRIPTORS = 2;
    enum class EDest : uint8_t {
        NONE,      // nothing was copied ahead
        PRESENT,   // the destination folder was there: looked up and copied into
        MISSING,   // it was not there: copied into its parent, nothing to look up
    };

    // Removes what is still out of sight (unless the folder was put in place). Runs on the committer.
    ~CFolderAheadJob() override;

    void Work() override;
    // Tells the thread to stop at the next file (the job is being thrown away). Runs on the committer.
    void Cancel() override { m_bCancel.store(true, std::memory_order_relaxed); }

    // Set by the committer before the job is handed out.
    std::shared_ptr<const CParent> m_pParent;
    const platform::CFolderListing* m_pParentListing = nullptr;   // the listing the folder was found in
    size_t m_nIndex = 0;                  // its place there
    std::string m_strName;
    const CEntryPlan* m_pPlan = nullptr;
    const CPlannedFolder* m_pFolder = nullptr;
    bool m_bNeedsAttributes = false;
    bool m_bSubFolders = false;           // the walk enters sub folders (the files after one wait for it)
    size_t m_nMaxListed = 0;              // a folder of more entries is left for the walk to list
    size_t m_nMaxFiles = 0;               // at most this many files copied ahead,
    size_t m_nMaxOpen = 0;                // of them at most this many holding a descriptor (not staged),
    uint64_t m_qwMaxBytes = 0;            // and no more bytes than this
    const std::atomic<bool>* m_pStop = nullptr;
    CTimeTolerance* m_pTolerance = nullptr;   // the run's time compare, for the files' jobs
    CCopyPipeline* m_pPipeline = nullptr;   // for the files' jobs
    // A preview's: the listing, and the files' look-ups and time tests where the destination
    // folder is there; nothing is made (no staging folder, no copy).
    bool m_bLookOnly = false;

    // Found by the pipeline thread.
    bool m_bListed = false;
    platform::CFolderId m_sourceId;
    // The folder, its path and where its copies are made (made by Work; shared with the files' jobs).
    std::shared_ptr<CCopyFolders> m_pFolders;
    platform::CFolderListing m_listing;
    EDest m_nDest = EDest::NONE;
    platform::CFolderId m_destId;         // the destination folder, when PRESENT
    std::deque<std::unique_ptr<CCopyJob>> m_lstJobs;   // in the listing's order, each done
    size_t m_nNext = 0;                   // the first listing entry not worked
    uint64_t m_qwBytes = 0;
    // The folder made out of sight in the parent's destination (MISSING only; empty name: none),
    // holding the jobs whose copies are staged: a leading run of the jobs, up to the first whose
    // outcome is an error (which the committer reports, and may stop or ask at).
    std::string m_strStaging;
    platform::CUniqueFd m_fdStaging;

    // Set by the committer once the staging folder has the destination's name.
    bool m_bPlaced = false;
    // The committer's own, once the job is done and listed: its sub folders handed out ahead in
    // turn (nested), before the walk gets to the folder. `m_order` is its place in the walk
    // (CCopyPipeline::Submit), `m_nNextSub` the next entry of its listing to look at, and
    // `m_pSubParent` its folders for their jobs (made with the first).
    std::vector<uint32_t> m_order;
    size_t m_nNextSub = 0;
    std::shared_ptr<CParent> m_pSubParent;
    // Removes the staged files (from the staging folder, or from the folder it became); their
    // jobs are then copied by the committer as if nothing had been made ahead. Runs on the committer.
    void RemoveStagedFiles();
    // RemoveStagedFiles, and the staging folder too while it is not in place.
    void RemoveStaging();

private:
    bool Stage(CCopyJob& job);
    bool MakeStaging();
    bool HasSubFolder() const;

    std::atomic<bool> m_bCancel{false};
    size_t m_nDescriptors = 0;   // taken from the pipeline's budget by Work
};
