#include "runner/ProcessingPass.h"

#include "model/CBatch.h"
#include "platform/FolderAt.h"
#include "platform/LastError.h"
#include "runner/pipeline/CCopyJob.h"
#include "runner/pipeline/CCopyPipeline.h"
#include "runner/pipeline/CFolderAheadJob.h"
#include "runner/CEntryPlan.h"
#include "runner/CopyOperations.h"
#include "runner/DeleteOperations.h"
#include "runner/EntryPaths.h"
#include "runner/FileSelection.h"
#include "runner/LogOperations.h"
#include "runner/ReportError.h"
#include "runner/RunContext.h"
#include "runner/ScriptEntry.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr size_t NO_DEPTH = std::numeric_limits<size_t>::max();
// The window of work ahead of the committer: at most this many files, and no more bytes than this
// unless it is the one file in hand.
constexpr size_t AHEAD_FILES = 256;
constexpr uint64_t AHEAD_BYTES = uint64_t{64} << 20;
// Files go to the pipeline's threads in groups of this many (or of this many bytes), each group
// to one thread: fewer hand-overs, and one thread's files lie together in its folder.
constexpr size_t GROUP_FILES = 16;
constexpr uint64_t GROUP_BYTES = uint64_t{4} << 20;
// Sub folders worked ahead of the walk, each by one thread: at most this many per thread at
// once, each with at most this many files and bytes copied ahead; the walk hands them out from
// the folders in hand no further up than this many levels.
constexpr size_t FOLDERS_PER_THREAD = 2;
constexpr size_t FOLDER_FILES = 128;
constexpr uint64_t FOLDER_BYTES = uint64_t{4} << 20;
constexpr size_t FOLDER_LEVELS = 4;
// The least descriptor budget worth threads: a folder batch and a few copies ahead.
constexpr size_t MIN_DESCRIPTOR_BUDGET = 8;

// Whether the walk needs a file's full attribute word: to match the mask, or to make an existing
// destination writable.
bool NeedsAttributes(uint32_t dwFlags)
{
    return !(dwFlags & EF_NO_ATTRIBUTES) || ((dwFlags & EF_OVERWRITE_READONLY) && !(dwFlags & EF_DELETE));
}

// Files left - 1 and one progress step, unless counting was stopped.
void CountDown(RunContext& ctx)
{
    if (!ctx.IsCountingStopped()) {
        ctx.SetFileCounter(ctx.m_nFileCounter - 1);
        ctx.m_display.StepProgress();
    }
}

// The processing walk of one planned folder: each selected file copied or deleted, destination
// folders made as the walk goes down (with the structure kept). Runs on the worker.
class CProcessVisitor : public platform::IFolderVisitor, public platform::IWalkAhead {
public:
    CProcessVisitor(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder)
        : m_ctx(ctx), m_plan(plan), m_folder(folder), m_file(ctx.m_walk.m_file), m_chain(ctx.m_walk.m_destChain),
          m_bDelete(plan.DeletesFiles()), m_bKeep(plan.KeepsStructure()),
          m_bNeedsAttributes(NeedsAttributes(plan.GetFlags())),
          m_pPipeline(plan.DeletesFiles() ? nullptr : ctx.m_pPipeline),
          m_walkOptions(plan.GetWalkOptions(folder, platform::EListing::FULL)),
          m_bSubFolders(m_walkOptions.m_bSubFolders)
    {
        m_strDest = folder.m_strDest;
        // Sub folders are worked ahead only where each has a destination of its own.
        if (m_pPipeline && m_bKeep && m_bSubFolders) {
            m_nFoldersAhead = FOLDERS_PER_THREAD * static_cast<size_t>(m_pPipeline->GetThreadCount());
            m_nFolderFiles = std::min(FOLDER_FILES, m_pPipeline->GetFolderFileBudget() / m_nFoldersAhead);
        }
    }
    ~CProcessVisitor() override
    {
        DropAhead();
        DropFoldersAhead();
    }

    // The top source folder, for the sub folders worked ahead (the walk takes the visitor's own).
    void SetTopSource(int fdSource)
    {
        m_fdEntered = fdSource;
        m_strEntered = m_folder.m_strSource;
    }

    // The top destination is a link that is not followed.
    void RefuseTop() { m_nRefusedDepth = 0; }

    // Stopped: what was worked ahead is thrown away before the walk closes its folders.
    bool IsStopped() override
    {
        if (!m_ctx.IsStopped())
            return false;
        DropAhead();
        DropFoldersAhead();
        return true;
    }

    void EnteredFolder(int fdSub, const std::string& strSub) override
    {
        m_fdEntered = fdSub;
        m_strEntered = strSub;
    }

    void ListedFolder(const platform::CFolderListing& listing) override
    {
        DropAhead();
        m_lstListings.push_back(&listing);
        if (m_nFoldersAhead == 0)
            return;
        CAheadLevel& level = m_lstLevels.emplace_back();
        level.m_pListing = &listing;
        if (m_lstLevels.size() > FOLDER_LEVELS) {
            // Too far up: no more sub folders are handed out there (its descriptors go).
            CAheadLevel& far = m_lstLevels[m_lstLevels.size() - 1 - FOLDER_LEVELS];
            far.m_pParent.reset();
            far.m_nNext = far.m_pListing->GetCount();
        }
        if (m_pAdopted)
            AdoptFolderAhead();
        HandOutFolders();
    }

    // The walk is about to list a sub folder: the listing made ahead is handed over when it is of
    // that very folder. Runs on the committer.
    bool TakeListing(const platform::CFolderId& idSub, platform::CFolderListing& listing) override
    {
        if (m_lstLevels.empty() || m_nEnteringIndex == NO_DEPTH) {
            DiscardAdopted();
            return false;
        }
        const platform::CFolderListing* pParent = m_lstLevels.back().m_pListing;
        // Taken already when its destination was made.
        std::unique_ptr<CFolderAheadJob> pJob;
        if (m_pAdopted && m_pAdopted->m_pParentListing == pParent && m_pAdopted->m_nIndex == m_nEnteringIndex)
            pJob = std::move(m_pAdopted);
        DiscardAdopted();
        for (auto it = m_lstFoldersAhead.begin(); it != m_lstFoldersAhead.end();) {
            CFolderAheadJob& job = **it;
            if (job.m_pParentListing != pParent || job.m_nIndex > m_nEnteringIndex) {
                ++it;
                continue;
            }
            // The folder in hand's own job, or one of a folder the walk passed over.
            std::unique_ptr<CFolderAheadJob> pFound = std::move(*it);
            it = m_lstFoldersAhead.erase(it);
            if (pFound->m_nIndex == m_nEnteringIndex && !pJob) {
                pJob = std::move(pFound);
            } else {
                pFound->Cancel();
                m_pPipeline->Wait(*pFound);
            }
        }
        if (!pJob)
            return false;
        m_pPipeline->Wait(*pJob);
        m_pAdopted = std::move(pJob);
        if (!m_pAdopted->m_bListed || !(m_pAdopted->m_sourceId == idSub)) {
            DiscardAdopted();
            return false;
        }
        listing.Swap(m_pAdopted->m_listing);
        return true;
    }

    // The job of the sub folder being entered, when its copies wait in a staging folder made in
    // the destination folder in hand, for the same source folder the walk lists: it becomes the
    // job taken over (m_pAdopted). Null otherwise. Runs on the committer.
    CFolderAheadJob* TakeStagedFolder(const platform::CFindData& entry)
    {
        DiscardAdopted();
        if (m_lstLevels.empty() || m_nEnteringIndex == NO_DEPTH || m_chain.Deepest() < 0)
            return nullptr;
        const platform::CFolderListing* pParent = m_lstLevels.back().m_pListing;
        auto it = std::find_if(m_lstFoldersAhead.begin(), m_lstFoldersAhead.end(), [&](const auto& pJob) {
            return pJob->m_pParentListing == pParent && pJob->m_nIndex == m_nEnteringIndex;
        });
        if (it == m_lstFoldersAhead.end())
            return nullptr;
        m_pPipeline->Wait(**it);
        CFolderAheadJob& job = **it;
        if (job.m_strStaging.empty())
            return nullptr;
        platform::CFolderId idDest;
        platform::CFolderId idStagedIn;
        if (!(job.m_sourceId == platform::CFolderId{entry.nDevice, entry.nInode}) ||
            !platform::GetFolderId(m_chain.Deepest(), idDest) ||
            !platform::GetFolderId(job.m_pParent->m_fdDest.Get(), idStagedIn) || !(idDest == idStagedIn)) {
            job.RemoveStaging();
            return nullptr;
        }
        m_pAdopted = std::move(*it);
        m_lstFoldersAhead.erase(it);
        return m_pAdopted.get();
    }

    // Lets go of the job taken over without its copies: what it put in place goes again.
    void DiscardAdopted()
    {
        if (m_pAdopted && m_pAdopted->m_bPlaced)
            m_pAdopted->RemoveStagedFiles();
        m_pAdopted.reset();
    }

    // Throws away the work ahead (waiting for what the pipeline still does) and lets go of the
    // folder batch. Runs on the committer.
    void DropAhead()
    {
        while (!m_lstAhead.empty()) {
            m_pPipeline->Wait(*m_lstAhead.front());
            RemoveIfStaged(*m_lstAhead.front());
            m_lstAhead.pop_front();
        }
        m_qwAheadBytes = 0;
        m_fdAheadSource.Reset();
        m_fdAheadDest.Reset();
        m_fdAheadFor = -1;
        m_strBackupNames.clear();
        m_pAheadOwner.reset();
    }

    // Throws away every sub folder worked ahead (waiting for the threads that still work on
    // one). Runs on the committer.
    void DropFoldersAhead()
    {
        for (const std::unique_ptr<CFolderAheadJob>& pJob : m_lstFoldersAhead)
            pJob->Cancel();
        for (const std::unique_ptr<CFolderAheadJob>& pJob : m_lstFoldersAhead)
            m_pPipeline->Wait(*pJob);
        m_lstFoldersAhead.clear();
        DiscardAdopted();
    }

    bool EnterFolder(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed) override
    {
        const platform::CFindData& entry = listed.Get();
        m_nEnteringIndex = NO_DEPTH;
        if (!m_lstLevels.empty() && m_lstLevels.back().m_pListing == listed.pListing) {
            // Its place in the folder in hand: no job is handed out for it from now on.
            CAheadLevel& level = m_lstLevels.back();
            m_nEnteringIndex = listed.nIndex;
            level.m_nNext = std::max(level.m_nNext, m_nEnteringIndex + 1);
        }
        if (!m_bKeep)
            return true;
        m_lstDestLengths.push_back(m_strDest.size());
        m_strDest.append(entry.strName);
        if (!m_bDelete) {
            bool bMade = false;
            if (m_nRefusedDepth != NO_DEPTH) {
                m_chain.Push(platform::CUniqueFd(), {}, entry.strName, false);
            } else {
                m_strSourceSub.assign(strFolder).append(entry.strName).push_back('/');
                platform::CUniqueFd fd;
                // A folder filled out of sight ahead takes the name, where the folder is to be made.
                CFolderAheadJob* pStaged = TakeStagedFolder(entry);
                bool bStaged = false;
                // The copy of the source folder being entered (by its path where the walk lost its parent).
                const CSourceFolder source = fdFolder >= 0 ? CSourceFolder{fdFolder, entry.strName.data()}
                                                           : CSourceFolder{platform::WHOLE_PATH, m_strSourceSub.c_str()};
                const EDestFolder nFound =
                    EnsureFolderAt(m_ctx, m_strSourceSub, m_chain.Deepest(), entry.strName.data(), m_strDest, fd,
                                   source, &bMade, pStaged ? pStaged->m_strStaging.c_str() : nullptr, &bStaged);
                if (pStaged) {
                    if (bStaged)
                        pStaged->m_bPlaced = true;
                    else
                        pStaged->RemoveStaging();   // its copies are made again, into the folder made now
                }
                platform::CFolderId id;
                if (fd && !platform::GetFolderId(fd.Get(), id))
                    fd.Reset();
                m_chain.Push(std::move(fd), id, entry.strName, false);
                if (nFound == EDestFolder::REFUSED)
                    m_nRefusedDepth = m_chain.Depth();
            }
            m_lstMadeDest.push_back(bMade && m_chain.Deepest() >= 0);
        }
        m_strDest.push_back('/');
        return true;
    }

    void LeaveFolder(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed,
                     platform::EFolderEnd nEnd) override
    {
        const platform::CFindData& entry = listed.Get();
        DropAhead();
        DiscardAdopted();
        bool bBack = false;   // back in the parent: its sub folders may be handed out again
        if (nEnd == platform::EFolderEnd::WALKED && m_lstListings.size() > 1) {
            m_lstListings.pop_back();
            if (m_lstLevels.size() > 1) {
                DropFoldersOf(m_lstLevels.back().m_pListing);
                m_lstLevels.pop_back();
                bBack = true;
            }
        }
        // The folder in hand again (the walk's descriptor, -1 when it was lost).
        m_fdEntered = fdFolder;
        m_strEntered = strFolder;
        if (nEnd == platform::EFolderEnd::NOT_OPENED) {
            m_strSourceSub.assign(strFolder).append(entry.strName).push_back('/');
            ReportInvalidPath(m_ctx, SourceInvalidText(), m_strSourceSub);
        } else if (nEnd == platform::EFolderEnd::OTHER_FILE_SYSTEM) {
            m_strSourceSub.assign(strFolder).append(entry.strName).push_back('/');
            ReportMountPoint(m_ctx, m_strSourceSub);
        }
        if (!m_bKeep)
            return;
        m_strDest.resize(m_lstDestLengths.back());
        m_lstDestLengths.pop_back();
        if (!m_bDelete) {
            if (m_chain.Depth() == m_nRefusedDepth)
                m_nRefusedDepth = NO_DEPTH;
            m_chain.Pop();
            m_lstMadeDest.pop_back();
        }
        if (bBack)
            HandOutFolders();
    }

    void VisitFile(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed) override
    {
        const platform::CFindData& data = listed.Get();
        if (!m_plan.SelectsFile(m_folder, data.strName))
            return;
        // Below a destination link that is not followed: nothing goes there, the file is only
        // counted off (the link was reported once).
        if (m_nRefusedDepth != NO_DEPTH) {
            CountDown(m_ctx);
            return;
        }
        CWalkLevel& level = m_file;
        level.m_strSource.assign(strFolder);
        level.m_fdSource = fdFolder;
        level.m_strSourceFile.assign(strFolder).append(data.strName);
        ShowCurrentFile(m_ctx, level.m_strSourceFile, false, true);
        ShowFileSize(m_ctx, data.qwSize, false, true);
        if (!m_bDelete) {
            level.m_strDest.assign(m_strDest);
            level.m_fdDest = m_chain.Deepest();
            level.m_strDestFile.assign(m_strDest).append(data.strName);
            ShowDestinationFile(m_ctx, level.m_strDestFile, false, true);
        }
        m_ctx.m_decisions.NoteSourceTime(data.nWriteTime);
        const uint32_t dwFlags = m_plan.GetFlags();
        const std::unique_ptr<CCopyJob> pJob = TakeAhead(fdFolder, strFolder, listed);
        const uint32_t dwAttributes = pJob ? pJob->m_dwAttributes
                                           : m_bNeedsAttributes ? platform::ReadAttributesAt(fdFolder, strFolder, data)
                                                                : data.dwAttributes;
        if (!MatchAttributes(dwAttributes, dwFlags, m_plan.GetMask())) {
            ShowStatus(m_ctx, "Didn't process file because file attributes didn't match.");
        } else {
            if (m_ctx.IsStopped())
                return;
            if (m_bDelete)
                DeleteSelectedFile(m_ctx, fdFolder, data.strName.data());
            else if (pJob)
                CopyAheadFile(level, data, dwFlags, *pJob);
            else
                CopyMatchedFile(m_ctx, level, data, dwAttributes, dwFlags);
        }
        if (m_ctx.IsStopped())
            return;
        CountDown(m_ctx);
        ShowCurrentFile(m_ctx, level.m_strSourceFile, true, false);
        if (!m_bDelete)
            ShowDestinationFile(m_ctx, level.m_strDestFile, true, false);
        ShowFileSize(m_ctx, data.qwSize, true, false);
    }

private:
    // A folder in hand whose sub folders are handed out to be worked ahead.
    struct CAheadLevel {
        const platform::CFolderListing* m_pListing = nullptr;
        size_t m_nNext = 0;   // the next listing entry to look at
        std::shared_ptr<CFolderAheadJob::CParent> m_pParent;   // made with the first job handed out
    };

    // Hands out sub folders of the folders in hand, the deepest first (the walk gets there
    // first), up to the number of folders ahead. Runs on the committer.
    void HandOutFolders()
    {
        if (m_ctx.IsStopped() || m_nRefusedDepth != NO_DEPTH)
            return;
        while (m_lstFoldersAhead.size() < m_nFoldersAhead) {
            CFolderAheadJob* pAdded = nullptr;
            for (size_t nLevel = m_lstLevels.size(); nLevel-- > 0 && !pAdded;)
                pAdded = HandOutFolder(m_lstLevels[nLevel], nLevel + 1 == m_lstLevels.size());
            if (!pAdded)
                return;
            m_pPipeline->Add(*pAdded);
            m_pPipeline->Submit(true);
        }
    }

    // The job for the next sub folder of a level that the walk will enter, or null when none is
    // left there. Only the deepest level (the folder in hand) may get its descriptors now.
    CFolderAheadJob* HandOutFolder(CAheadLevel& level, bool bDeepest)
    {
        const platform::CFolderListing& listing = *level.m_pListing;
        while (level.m_nNext < listing.GetCount()) {
            const size_t nIndex = level.m_nNext;
            const platform::CFindData& entry = listing.Get(nIndex);
            // What the walk will enter without a link: links and its own destination are left to it.
            if (entry.nKind != platform::EFileKind::FOLDER || entry.bLink || entry.strName == "." ||
                entry.strName == ".." ||
                m_ctx.m_walk.m_walker.IsSkipFolder(platform::CFolderId{entry.nDevice, entry.nInode})) {
                ++level.m_nNext;
                continue;
            }
            if (!level.m_pParent) {
                if (!bDeepest || !MakeAheadParent(level))
                    return nullptr;
            }
            ++level.m_nNext;
            auto pJob = std::make_unique<CFolderAheadJob>();
            pJob->m_pParent = level.m_pParent;
            pJob->m_pParentListing = level.m_pListing;
            pJob->m_nIndex = nIndex;
            pJob->m_strName.assign(entry.strName);
            pJob->m_pPlan = &m_plan;
            pJob->m_pFolder = &m_folder;
            pJob->m_bNeedsAttributes = m_bNeedsAttributes;
            pJob->m_bSubFolders = m_bSubFolders;
            pJob->m_nMaxFiles = m_nFolderFiles;
            pJob->m_qwMaxBytes = FOLDER_BYTES;
            pJob->m_pStop = &m_ctx.m_flags.m_bStop;
            pJob->m_pTolerance = &m_ctx.m_timeTolerance;
            pJob->m_pPipeline = m_pPipeline;
            m_lstFoldersAhead.push_back(std::move(pJob));
            return m_lstFoldersAhead.back().get();
        }
        return nullptr;
    }

    // The descriptors of the folder in hand for its sub folders' jobs: its source, and its
    // destination where there is one to work in.
    bool MakeAheadParent(CAheadLevel& level)
    {
        // No descriptors left for it in the budget: its sub folders are the walk's, as with one thread.
        if (!m_pPipeline->TakeDescriptors(CFolderAheadJob::PARENT_DESCRIPTORS)) {
            level.m_nNext = level.m_pListing->GetCount();
            return false;
        }
        auto pParent = std::make_shared<CFolderAheadJob::CParent>();
        pParent->m_pPipeline = m_pPipeline;
        pParent->m_nDescriptors = CFolderAheadJob::PARENT_DESCRIPTORS;
        pParent->m_fdSource = platform::DuplicateAt(m_fdEntered);
        if (!pParent->m_fdSource) {
            level.m_nNext = level.m_pListing->GetCount();
            return false;
        }
        pParent->m_strSource = m_strEntered;
        const int fdDest = m_chain.Deepest();
        if (fdDest >= 0 && m_nRefusedDepth == NO_DEPTH) {
            // The threads may fill folders ahead in it: written down first.
            m_ctx.m_tempSweep.NoteFolder(m_strDest);
            pParent->m_fdDest = platform::DuplicateAt(fdDest);
        }
        level.m_pParent = std::move(pParent);
        return true;
    }

    // Throws away the jobs for the sub folders of a listing the walk is done with.
    void DropFoldersOf(const platform::CFolderListing* pListing)
    {
        for (auto it = m_lstFoldersAhead.begin(); it != m_lstFoldersAhead.end();) {
            if ((*it)->m_pParentListing != pListing) {
                ++it;
                continue;
            }
            (*it)->Cancel();
            m_pPipeline->Wait(**it);
            it = m_lstFoldersAhead.erase(it);
        }
    }

    // The folder just listed was worked ahead: its copies become the work ahead of the folder
    // in hand, if its destination is the one they were made for. Runs on the committer.
    void AdoptFolderAhead()
    {
        if (m_pAdopted->m_lstJobs.empty() || m_nRefusedDepth != NO_DEPTH || m_lstMadeDest.empty()) {
            DiscardAdopted();
            return;
        }
        const int fdDest = m_chain.Deepest();
        const bool bMade = m_lstMadeDest.back();
        bool bHolds = fdDest >= 0;
        if (bHolds && m_pAdopted->m_nDest == CFolderAheadJob::EDest::MISSING) {
            // Copied into the parent: only a folder the walk has just made holds none of the names.
            bHolds = bMade;
        } else if (bHolds) {
            platform::CFolderId id;
            bHolds = !bMade && platform::GetFolderId(fdDest, id) && id == m_pAdopted->m_destId;
        }
        if (bHolds) {
            m_fdAheadSource = platform::DuplicateAt(m_pAdopted->m_fdSource.Get());
            m_fdAheadDest = platform::DuplicateAt(fdDest);
            bHolds = m_fdAheadSource && m_fdAheadDest;
        }
        if (!bHolds) {
            m_fdAheadSource.Reset();
            m_fdAheadDest.Reset();
            DiscardAdopted();
            return;
        }
        std::unique_ptr<CFolderAheadJob> pJob = std::move(m_pAdopted);
        m_fdAheadFor = fdDest;
        m_strAheadFolder = pJob->m_strSource;
        m_nAheadNext = pJob->m_nNext;
        m_lstAhead = std::move(pJob->m_lstJobs);
        m_qwAheadBytes = pJob->m_qwBytes;
        m_pAheadOwner = std::move(pJob);
    }

    // The job worked ahead for the file in hand, done, or null: the file is then worked here as
    // with one thread. Hands out the jobs of the files that follow it in its folder, up to the
    // window and to the next sub folder (a barrier: what lies below is worked once the walk is
    // there). Runs on the committer.
    std::unique_ptr<CCopyJob> TakeAhead(int fdFolder, const std::string& strFolder,
                                        const platform::CListedEntry& listed)
    {
        if (!m_pPipeline || m_lstListings.empty() || m_file.m_fdDest < 0 || m_ctx.IsStopped())
            return nullptr;
        // The walk visits the entries of the listing of the folder in hand; anything else is a
        // listing this visitor was not told of.
        const platform::CFolderListing& listing = *m_lstListings.back();
        if (listed.pListing != &listing)
            return nullptr;
        const platform::CFindData& data = listed.Get();
        const size_t nIndex = listed.nIndex;
        // The destination folder was made again meanwhile: the work ahead went to the old one.
        if (m_fdAheadFor >= 0 && m_fdAheadFor != m_file.m_fdDest)
            DropAhead();
        if (m_fdAheadFor < 0) {
            // The batch's own descriptors, whatever the walk and the chain do with theirs.
            m_fdAheadSource = platform::DuplicateAt(fdFolder);
            m_fdAheadDest = platform::DuplicateAt(m_file.m_fdDest);
            if (!m_fdAheadSource || !m_fdAheadDest) {
                DropAhead();
                return nullptr;
            }
            m_fdAheadFor = m_file.m_fdDest;
            m_strAheadFolder = strFolder;
            m_nAheadNext = nIndex;
        }
        while (!m_lstAhead.empty() && m_lstAhead.front()->m_nIndex < nIndex) {
            m_pPipeline->Wait(*m_lstAhead.front());
            RemoveIfStaged(*m_lstAhead.front());
            m_qwAheadBytes -= m_lstAhead.front()->m_pData->qwSize;
            m_lstAhead.pop_front();
        }
        if (m_nAheadNext < nIndex)
            m_nAheadNext = nIndex;
        HandOutAhead(listing);
        if (m_lstAhead.empty() || m_lstAhead.front()->m_nIndex != nIndex)
            return nullptr;
        std::unique_ptr<CCopyJob> pJob = std::move(m_lstAhead.front());
        m_lstAhead.pop_front();
        m_pPipeline->Wait(*pJob);
        m_qwAheadBytes -= data.qwSize;
        // A name that took a backup in this folder since the job looked is looked at again (a
        // staged copy is in a folder the walk made: no backups there).
        if (!pJob->m_copy.IsStaged() && IsBackupName(data.strName))
            return nullptr;
        return pJob;
    }

    // A job not committed whose copy is in place already with its folder: the copy goes again.
    void RemoveIfStaged(CCopyJob& job)
    {
        if (job.m_copy.IsStaged()) {
            platform::DeleteFileAt(m_fdAheadDest.Get(), job.m_pData->strName.data());
            job.m_copy.Discard();
        }
    }

    void HandOutAhead(const platform::CFolderListing& listing)
    {
        // Groups are handed out whole: nothing while the window has no room for one.
        if (m_lstAhead.size() >= GROUP_FILES && m_lstAhead.size() + GROUP_FILES > AHEAD_FILES)
            return;
        size_t nInGroup = 0;
        uint64_t qwInGroup = 0;
        while (m_nAheadNext < listing.GetCount() && m_lstAhead.size() < AHEAD_FILES &&
               (m_lstAhead.empty() || m_qwAheadBytes < AHEAD_BYTES)) {
            const platform::CFindData& entry = listing.Get(m_nAheadNext);
            if (entry.nKind == platform::EFileKind::FOLDER) {
                if (m_bSubFolders && entry.strName != "." && entry.strName != "..")
                    return;   // the walk goes down there first
                ++m_nAheadNext;
                continue;
            }
            if (!m_plan.SelectsFile(m_folder, entry.strName)) {
                ++m_nAheadNext;
                continue;
            }
            auto pJob = std::make_unique<CCopyJob>();
            pJob->m_pData = &entry;
            pJob->m_nIndex = m_nAheadNext++;
            pJob->m_fdSource = m_fdAheadSource.Get();
            pJob->m_fdDest = m_fdAheadDest.Get();
            pJob->m_pSourceFolder = &m_strAheadFolder;
            pJob->m_dwFlags = m_plan.GetFlags();
            pJob->m_dwMask = m_plan.GetMask();
            pJob->m_bNeedsAttributes = m_bNeedsAttributes;
            pJob->m_pStop = &m_ctx.m_flags.m_bStop;
            pJob->m_pTolerance = &m_ctx.m_timeTolerance;
            pJob->m_pPipeline = m_pPipeline;
            pJob->m_bDestMade = !m_lstMadeDest.empty() && m_lstMadeDest.back();
            m_qwAheadBytes += entry.qwSize;
            m_pPipeline->Add(*pJob);
            m_lstAhead.push_back(std::move(pJob));
            qwInGroup += entry.qwSize;
            if (++nInGroup >= GROUP_FILES || qwInGroup >= GROUP_BYTES) {
                m_pPipeline->Submit();
                nInGroup = 0;
                qwInGroup = 0;
            }
        }
        m_pPipeline->Submit();
    }

    bool IsBackupName(std::string_view strName) const
    {
        for (size_t nStart = 0; nStart < m_strBackupNames.size();) {
            const size_t nEnd = m_strBackupNames.find('\0', nStart);
            if (std::string_view(m_strBackupNames).substr(nStart, nEnd - nStart) == strName)
                return true;
            nStart = nEnd + 1;
        }
        return false;
    }

    // CopyMatchedFile with the look-up and the copy the job made ahead. Runs on the committer.
    void CopyAheadFile(CWalkLevel& level, const platform::CFindData& data, uint32_t dwFlags, CCopyJob& job)
    {
        if (!job.m_bExists) {
            if (!EnsureDestinationFolder(m_ctx, level))
                return;
            if (level.m_fdDest != m_fdAheadFor) {
                // The folder was made again: the look-up and the copy went to the one that went.
                CopyMatchedFile(m_ctx, level, data, job.m_dwAttributes, dwFlags);
                return;
            }
        }
        if (m_ctx.IsStopped())
            return;
        CopyFoundFile(m_ctx, level, data, dwFlags, job.m_bExists, job.m_dest, job.m_bPrepared ? &job.m_copy : nullptr,
                      &m_strBackupNames);
    }

    RunContext& m_ctx;
    const CEntryPlan& m_plan;
    const CPlannedFolder& m_folder;
    CWalkLevel& m_file;
    platform::CFolderChain& m_chain;
    const bool m_bDelete;
    const bool m_bKeep;
    const bool m_bNeedsAttributes;
    std::string m_strDest;                  // the destination of the folder in hand, ending with "/"
    std::vector<size_t> m_lstDestLengths;   // its length at each depth above
    std::string m_strSourceSub;
    size_t m_nRefusedDepth = NO_DEPTH;      // the depth of a destination link not followed
    // At each depth below the top (structure kept): the walk made that destination folder, so
    // it held nothing, and only the files of the one source folder go there, each name once.
    std::vector<bool> m_lstMadeDest;

    // The work ahead (null pipeline: none). It covers the files of the folder in hand up to its
    // next sub folder, so that each job looks and writes only after everything before its folder
    // batch is committed.
    CCopyPipeline* const m_pPipeline;
    const platform::CWalkOptions m_walkOptions;
    const bool m_bSubFolders;
    std::vector<const platform::CFolderListing*> m_lstListings;   // the listings of the folders in hand
    std::deque<std::unique_ptr<CCopyJob>> m_lstAhead;              // handed out, in the walk's order
    size_t m_nAheadNext = 0;                 // the next listing entry to hand out
    uint64_t m_qwAheadBytes = 0;
    platform::CUniqueFd m_fdAheadSource;     // the folder batch's source and destination folders
    platform::CUniqueFd m_fdAheadDest;
    int m_fdAheadFor = -1;                   // the walk's destination descriptor the batch is for
    std::string m_strAheadFolder;
    std::string m_strBackupNames;            // backup names given in the batch's folder, zero-separated
    std::unique_ptr<CFolderAheadJob> m_pAheadOwner;   // the folder job the work ahead came from (its descriptors)

    // The sub folders worked ahead (none when m_nFoldersAhead is 0), in the order handed out.
    size_t m_nFoldersAhead = 0;
    size_t m_nFolderFiles = 0;
    std::vector<CAheadLevel> m_lstLevels;                        // with m_lstListings
    std::deque<std::unique_ptr<CFolderAheadJob>> m_lstFoldersAhead;
    std::unique_ptr<CFolderAheadJob> m_pAdopted;   // its listing was taken: its copies go with ListedFolder
    size_t m_nEnteringIndex = NO_DEPTH;            // the place of the sub folder being entered
    int m_fdEntered = -1;                          // the folder just entered (the walk's descriptor)
    std::string m_strEntered;
};

// Opens the folder at a destination path through no link of another user on the way; such a link
// is reported once as "Destination path is invalid. " (REFUSED).
EDestFolder OpenDestinationPath(RunContext& ctx, const std::string& strPath, std::string_view strShown,
                                platform::CUniqueFd& fd)
{
    fd = platform::OpenTrustedFolder(strPath.c_str(), true);
    if (fd)
        return EDestFolder::PRESENT;
    if (platform::GetLastError() != platform::ERROR_UNTRUSTED_LINK)
        return EDestFolder::MISSING;
    ReportInvalidPath(ctx, DestinationInvalidText(), strShown);
    return EDestFolder::REFUSED;
}

// The top destination folder of a planned folder, made before the walk where the plan asks for it
// (EnsureFolder), and opened for the walk: the entry's destination by its path, a folder-list
// item's folder inside it by name, each under the link rule. REFUSED: a link there (or on the way
// to it) is not followed.
EDestFolder OpenTopDestination(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder,
                               platform::CUniqueFd& fd)
{
    const std::string& strEntryDest = plan.GetEntry().m_strDest;
    if (!plan.IsFolderList()) {
        EDestFolder nFound = OpenDestinationPath(ctx, folder.m_strDest, strEntryDest, fd);
        if (nFound == EDestFolder::MISSING && folder.m_bEnsureDest) {
            EnsureFolder(ctx, folder.m_strSource, folder.m_strDest);
            nFound = OpenDestinationPath(ctx, folder.m_strDest, strEntryDest, fd);
        }
        return nFound;
    }
    platform::CUniqueFd fdParent;
    const EDestFolder nParent =
        OpenDestinationPath(ctx, std::string(WithoutSeparator(strEntryDest)), strEntryDest, fdParent);
    if (nParent == EDestFolder::REFUSED)
        return nParent;
    if (!fdParent) {
        // The entry's destination is not there: made with its parents, each logged.
        EnsureFolder(ctx, folder.m_strSource, folder.m_strDest, {platform::WHOLE_PATH, folder.m_strSource.c_str()});
        return OpenDestinationPath(ctx, folder.m_strDest, strEntryDest, fd);
    }
    return EnsureFolderAt(ctx, folder.m_strSource, fdParent.Get(), folder.m_strDestName.c_str(), folder.m_strDest, fd,
                          {platform::WHOLE_PATH, folder.m_strSource.c_str()});
}

// Files left - 1, one progress step and delete count + 1 for a deleted top folder.
void CountDeletedFolder(RunContext& ctx)
{
    ctx.SetFileCounter(ctx.m_nFileCounter - 1);
    ctx.m_display.StepProgress();
    ctx.AddCount(ERunCounter::DELETE);
}

} // namespace

EWalkResult ProcessFolder(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder)
{
    if (ctx.IsStopped())
        return EWalkResult::STOPPED;
    platform::CFolderChain& chain = ctx.m_walk.m_destChain;
    chain.Clear();
    bool bRefused = false;
    if (!plan.DeletesFiles()) {
        platform::CUniqueFd fdDest;
        bRefused = OpenTopDestination(ctx, plan, folder, fdDest) == EDestFolder::REFUSED;
        platform::CFolderId id;
        if (fdDest && !platform::GetFolderId(fdDest.Get(), id))
            fdDest.Reset();
        chain.Start(std::move(fdDest), id);
    }
    // Through no link of another user on the way: else "Source path is invalid. ".
    platform::CUniqueFd fdSource = platform::OpenTrustedFolder(folder.m_strSource.c_str(), true);
    CProcessVisitor visitor(ctx, plan, folder);
    visitor.SetTopSource(fdSource.Get());
    if (bRefused)
        visitor.RefuseTop();   // nothing goes through the link; the files are counted off as met
    const platform::CWalkOptions options = plan.GetWalkOptions(folder, platform::EListing::FULL);
    const bool bWalked = ctx.m_walk.m_walker.Walk(std::move(fdSource), folder.m_strSource, options, visitor, &visitor);
    visitor.DropAhead();
    if (!bWalked)
        ReportInvalidPath(ctx, SourceInvalidText(), folder.m_strSource);
    chain.Clear();
    return EWalkResult::GO_ON;
}

EWalkResult ProcessEntries(RunContext& ctx)
{
    // With more than one thread the pipeline works ahead of the walk; it ends with the pass.
    std::unique_ptr<CCopyPipeline> pPipeline;
    // A preview changes nothing, and has nothing to work ahead.
    const int nThreads = ctx.IsPreview() ? 1 : ctx.m_options.ResolveThreads();
    // Under a descriptor limit that leaves next to nothing beyond what the run itself needs, the
    // run is the one-thread run.
    if (nThreads > 1 && CCopyPipeline::GetDescriptorBudget() >= MIN_DESCRIPTOR_BUDGET)
        pPipeline = std::make_unique<CCopyPipeline>(nThreads);
    // No thread could be made for it: the one-thread run.
    if (pPipeline && pPipeline->GetThreadCount() == 0)
        pPipeline.reset();
    ctx.m_pPipeline = pPipeline.get();
    struct CReset {
        RunContext& m_ctx;
        ~CReset() { m_ctx.m_pPipeline = nullptr; }
    } reset{ctx};
    const int nEntries = ctx.m_batch.GetEntryCount();
    for (int nIndex = 0; nIndex < nEntries; ++nIndex) {
        if (ctx.IsStopped())
            return EWalkResult::STOPPED;
        const CDirCopy& entry = ctx.m_batch.GetEntry(nIndex);
        ctx.m_decisions.BeginEntry(nIndex);
        const CEntryPlan plan(entry);
        if (plan.IsScript()) {
            RunScriptEntry(ctx, entry.m_strSource, entry.m_dwFlags);
            // A stop while the script ran stops the pass, also when the script was the last entry.
            if (ctx.IsStopped())
                return EWalkResult::STOPPED;
            continue;
        }
        // A copying entry whose destination is no usable path touches none of its files.
        if (plan.HasInvalidDestination()) {
            ReportInvalidPath(ctx, DestinationInvalidText(), entry.m_strDest);
            if (ctx.IsStopped())
                return EWalkResult::STOPPED;
            continue;
        }
        for (const CPlannedFolder& folder : plan.GetFolders()) {
            if (ctx.IsStopped())
                return EWalkResult::STOPPED;
            if (!folder.m_bValid) {
                ReportInvalidPath(ctx, SourceInvalidText(), folder.m_strSource);
                continue;
            }
            if (folder.m_bDeleteWhole) {
                DeleteWholeFolder(ctx, plan, folder);
                CountDeletedFolder(ctx);
                continue;
            }
            if (ProcessFolder(ctx, plan, folder) == EWalkResult::STOPPED)
                return EWalkResult::STOPPED;
        }
        if (ctx.IsStopped())
            return EWalkResult::STOPPED;
    }
    return EWalkResult::GO_ON;
}
