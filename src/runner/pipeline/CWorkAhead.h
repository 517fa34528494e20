#pragma once
// The work ahead of one planned folder's processing walk (CCopyPipeline.h explains the words):
// the window of files handed out in the folder in hand, the sub folders handed out to be worked
// ahead, and the one of them the walk adopts when it enters it. The walk tells it what it does
// (ListedFolder, TakeListing, Enter, Leave, Drop) and takes each file's job back (Take, Commit);
// where the copies go it asks the walk's destination bookkeeping (IAheadDestination). Without a
// pipeline it does nothing; in a preview its jobs only look (CCopyRequest::bLookOnly,
// CFolderAheadJob::m_bLookOnly). Runs on the committer.
#include "platform/CUniqueFd.h"
#include "platform/FolderEnum.h"
#include "platform/IFolderVisitor.h"
#include "platform/IWalkAhead.h"
#include "runner/pipeline/CCopyJob.h"
#include "runner/pipeline/CFolderAheadJob.h"
#include "runner/pipeline/CSubmittedJob.h"
#include "runner/pipeline/IAheadDestination.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CCopyPipeline;
class CEntryPlan;
struct CPlannedFolder;
struct CWalkLevel;
struct RunContext;

class CWorkAhead : public platform::IWalkAhead {
public:
    // `pPipeline` null: no work ahead. `bNeedsAttributes`: the walk reads each file's full
    // attribute word.
    CWorkAhead(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder, CCopyPipeline* pPipeline,
               bool bKeepStructure, bool bNeedsAttributes, IAheadDestination& dest);
    // Throws away what is still out (waiting for the threads that work on it).
    ~CWorkAhead() override;
    CWorkAhead(const CWorkAhead&) = delete;
    CWorkAhead& operator=(const CWorkAhead&) = delete;

    // The top source folder and its path, for the sub folders worked ahead (the walk keeps the descriptor).
    void SetTop(int fdSource, const std::string& strSource);

    // The listing the walk visits next: the window moves there, the sub folders it holds are
    // handed out, and a sub folder adopted brings its files worked ahead.
    void ListedFolder(const platform::CFolderListing& listing) override;
    // The listing made ahead of the sub folder being entered, when it is of that very folder.
    bool TakeListing(const platform::CFolderId& idSub, platform::CFolderListing& listing) override;

    // The walk enters the sub folder `listed` of the folder in hand: no job is handed out for it
    // from now on.
    void Enter(const platform::CListedEntry& listed);
    // The job of the sub folder being entered when its copies wait in a staging folder in the
    // destination folder in hand, for the same source folder: it is adopted (the caller gives
    // its staging folder the destination's name, or else calls RemoveStaged). Null otherwise.
    CFolderAheadJob* TakeStaged(const platform::CFindData& entry);
    // The staging folder of the job TakeStaged gave did not take the name: it goes, with what its
    // sub folders' jobs made in it.
    void RemoveStaged();
    // The sub folder is open (`fdSub`, `strSub`, the walk's).
    void Entered(int fdSub, const std::string& strSub);
    // The walk of a sub folder ended, back in the folder `fdFolder` at `strFolder`: its work goes.
    // True when it was walked: once the destination is back in the parent too, HandOut hands out
    // the parent's sub folders again.
    bool Leave(int fdFolder, const std::string& strFolder, platform::EFolderEnd nEnd);
    void HandOut();

    // The job worked ahead for the file `listed` of the folder in hand (in `fdFolder` at
    // `strFolder`; its destination folder `fdDest`), done, or null: the file is then worked as with
    // one thread. Hands out the files that follow it, up to the window and the next sub folder.
    std::unique_ptr<CCopyJob> Take(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed,
                                   int fdDest);
    // CopyMatchedFile with the look-up and the copy the job made ahead.
    void Commit(CWalkLevel& level, const platform::CFindData& data, uint32_t dwFlags, CCopyJob& job);

    // Throws away the files worked ahead in the folder in hand (and lets go of its descriptors).
    void DropFiles();
    // Throws away everything worked ahead: files and sub folders (a stop).
    void Drop()
    {
        DropFiles();
        DropFolders();
    }

private:
    // A folder in hand whose sub folders are handed out to be worked ahead.
    struct CAheadLevel {
        const platform::CFolderListing* m_pListing = nullptr;
        size_t m_nNext = 0;   // the next listing entry to look at
        std::shared_ptr<CFolderAheadJob::CParent> m_pParent;   // made with the first job handed out
        std::vector<uint32_t> m_order;   // its place in the walk (CCopyPipeline::Submit)
    };

    void DropFolders();
    void DiscardAdopted();
    bool HasRoom() const;
    void HandOutBelow(const platform::CFolderListing* pListing);
    void HandOutLevel(CAheadLevel& level, bool bDeepest);
    void HandOutNested(CFolderAheadJob& job);
    bool IsFolderAhead(const platform::CFindData& entry);
    void AddFolderJob(const std::shared_ptr<CFolderAheadJob::CParent>& pParent,
                      const platform::CFolderListing* pListing, size_t nIndex, const std::vector<uint32_t>& order);
    bool MakeParent(CAheadLevel& level);
    bool MakeNestedParent(CFolderAheadJob& job);
    void DropFoldersOf(const platform::CFolderListing* pListing);
    void AdoptFolderAhead();
    void RemoveIfStaged(CCopyJob& job);
    void HandOutFiles(const platform::CFolderListing& listing);
    bool IsBackupName(std::string_view strName) const;

    static constexpr size_t NO_INDEX = std::numeric_limits<size_t>::max();

    RunContext& m_ctx;
    const CEntryPlan& m_plan;
    const CPlannedFolder& m_folder;
    IAheadDestination& m_dest;
    const bool m_bNeedsAttributes;
    // The files of the folder in hand up to its next sub folder, so that each job looks and
    // writes only after everything before its folder batch is committed.
    CCopyPipeline* const m_pPipeline;
    const bool m_bSubFolders;
    std::vector<const platform::CFolderListing*> m_lstListings;   // the listings of the folders in hand
    std::deque<CSubmittedJob<CCopyJob>> m_lstAhead;                // handed out, in the walk's order
    size_t m_nAheadNext = 0;                 // the next listing entry to hand out
    uint64_t m_qwAheadBytes = 0;
    std::shared_ptr<CCopyFolders> m_pBatch;  // the folder batch's own source and destination folders
    int m_fdAheadFor = -1;                   // the walk's destination descriptor the batch is for
    std::string m_strBackupNames;            // backup names given in the batch's folder, zero-separated
    std::unique_ptr<CFolderAheadJob> m_pAheadOwner;   // the folder job the work ahead came from (its descriptors)

    // The sub folders worked ahead (none when m_nFoldersAhead is 0), in the order handed out.
    size_t m_nFoldersAhead = 0;
    size_t m_nFolderFiles = 0;
    std::vector<CAheadLevel> m_lstLevels;                        // with m_lstListings
    std::deque<CSubmittedJob<CFolderAheadJob>> m_lstFoldersAhead;   // a job's nested ones after it
    size_t m_nMaxListed = 0;                                      // the entries a folder job may list
    // While HandOut runs: the jobs out by the listing they were found in, in that listing's order.
    std::unordered_map<const platform::CFolderListing*, std::vector<CFolderAheadJob*>> m_mapOut;
    std::unique_ptr<CFolderAheadJob> m_pAdopted;   // its listing was taken: its copies go with ListedFolder
    size_t m_nEnteringIndex = NO_INDEX;            // the place of the sub folder being entered
    int m_fdEntered = -1;                          // the folder just entered (the walk's descriptor)
    std::string m_strEntered;
};
