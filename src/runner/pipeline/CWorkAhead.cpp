#include "runner/pipeline/CWorkAhead.h"

#include "platform/FolderAt.h"
#include "runner/CEntryPlan.h"
#include "runner/CopyOperations.h"
#include "runner/FileSelection.h"
#include "runner/RunContext.h"
#include "runner/pipeline/CCopyPipeline.h"

#include <algorithm>
#include <cerrno>

namespace {

// The window of work ahead of the committer: at most this many files, and no more bytes than this
// unless it holds fewer files than the pipeline has threads (so that large files are copied one a
// thread at once; no copy holds memory of its file's size: the kernel copies the data, else one
// buffer of 256 KiB a thread does, CopyData).
constexpr size_t AHEAD_FILES = 256;
constexpr uint64_t AHEAD_BYTES = uint64_t{64} << 20;
// Files go to the pipeline's threads in groups of this many (or of this many bytes), each group
// to one thread: fewer hand-overs, and one thread's files lie together in its folder.
constexpr size_t GROUP_FILES = 16;
constexpr uint64_t GROUP_BYTES = uint64_t{4} << 20;
// Sub folders worked ahead of the walk, each by one thread: at most this many per thread at
// once, each with at most this many files and bytes copied ahead; the walk hands them out from
// the folders in hand no further up than this many levels, and from the listings of the sub
// folders worked ahead (nested, at any depth). All of them together list at most this many
// entries (each at most its share, and never more than MAX_LISTED).
constexpr size_t FOLDERS_PER_THREAD = 8;
constexpr size_t FOLDER_FILES = 128;
constexpr uint64_t FOLDER_BYTES = uint64_t{4} << 20;
constexpr size_t FOLDER_LEVELS = 8;
constexpr size_t LISTED_AHEAD = 262144;
constexpr size_t MAX_LISTED = 16384;

// The errors of a copy that found no space left: the space may have been taken by copies ahead.
bool IsOutOfSpace(int nError) { return nError == ENOSPC || nError == EDQUOT; }

} // namespace

CWorkAhead::CWorkAhead(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder, CCopyPipeline* pPipeline,
                       bool bKeepStructure, bool bNeedsAttributes, IAheadDestination& dest)
    : m_ctx(ctx), m_plan(plan), m_folder(folder), m_dest(dest), m_bNeedsAttributes(bNeedsAttributes),
      m_pPipeline(pPipeline), m_bSubFolders(plan.GetWalkOptions(folder, platform::EListing::FULL).m_bSubFolders)
{
    // Sub folders are worked ahead only where each has a destination of its own.
    if (m_pPipeline && bKeepStructure && m_bSubFolders) {
        m_nFoldersAhead = FOLDERS_PER_THREAD * static_cast<size_t>(m_pPipeline->GetThreadCount());
        // Staged copies hold no descriptor: the budget bounds the others.
        m_nFolderFiles = std::min(FOLDER_FILES, m_pPipeline->GetFolderFileBudget() / m_nFoldersAhead);
        m_nMaxListed = std::min(MAX_LISTED, LISTED_AHEAD / m_nFoldersAhead);
    }
}

CWorkAhead::~CWorkAhead() { Drop(); }

void CWorkAhead::SetTop(int fdSource, const std::string& strSource)
{
    m_fdEntered = fdSource;
    m_strEntered = strSource;
}

void CWorkAhead::Entered(int fdSub, const std::string& strSub)
{
    m_fdEntered = fdSub;
    m_strEntered = strSub;
}

void CWorkAhead::Enter(const platform::CListedEntry& listed)
{
    m_nEnteringIndex = NO_INDEX;
    if (!m_lstLevels.empty() && m_lstLevels.back().m_pListing == listed.pListing) {
        CAheadLevel& level = m_lstLevels.back();
        m_nEnteringIndex = listed.nIndex;
        level.m_nNext = std::max(level.m_nNext, m_nEnteringIndex + 1);
    }
}

bool CWorkAhead::Leave(int fdFolder, const std::string& strFolder, platform::EFolderEnd nEnd)
{
    DropFiles();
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
    return bBack;
}

void CWorkAhead::ListedFolder(const platform::CFolderListing& listing)
{
    DropFiles();
    m_lstListings.push_back(&listing);
    if (m_nFoldersAhead == 0)
        return;
    std::vector<uint32_t> order;
    if (!m_lstLevels.empty() && m_nEnteringIndex != NO_INDEX) {
        order = m_lstLevels.back().m_order;
        order.push_back(static_cast<uint32_t>(m_nEnteringIndex));
    }
    CAheadLevel& level = m_lstLevels.emplace_back();
    level.m_pListing = &listing;
    level.m_order = std::move(order);
    if (m_pAdopted) {
        // Its sub folders handed out ahead already: the walk's level goes on from there.
        level.m_nNext = m_pAdopted->m_nNextSub;
        level.m_pParent = std::move(m_pAdopted->m_pSubParent);
        m_pAdopted->m_nNextSub = 0;
    }
    if (m_lstLevels.size() > FOLDER_LEVELS) {
        // Too far up: no more sub folders are handed out there (its descriptors go).
        CAheadLevel& far = m_lstLevels[m_lstLevels.size() - 1 - FOLDER_LEVELS];
        far.m_pParent.reset();
        far.m_nNext = far.m_pListing->GetCount();
    }
    if (m_pAdopted)
        AdoptFolderAhead();
    HandOut();
}

// The walk is about to list a sub folder: the listing made ahead is handed over when it is of
// that very folder. Runs on the committer.
bool CWorkAhead::TakeListing(const platform::CFolderId& idSub, platform::CFolderListing& listing)
{
    if (m_lstLevels.empty() || m_nEnteringIndex == NO_INDEX) {
        DiscardAdopted();
        return false;
    }
    const platform::CFolderListing* pParent = m_lstLevels.back().m_pListing;
    // Taken already when its destination was made.
    CSubmittedJob<CFolderAheadJob> pJob;
    if (m_pAdopted && m_pAdopted->m_pParentListing == pParent && m_pAdopted->m_nIndex == m_nEnteringIndex)
        pJob = CSubmittedJob<CFolderAheadJob>(nullptr, std::move(m_pAdopted));
    DiscardAdopted();
    for (auto it = m_lstFoldersAhead.begin(); it != m_lstFoldersAhead.end();) {
        if ((*it)->m_pParentListing != pParent || (*it)->m_nIndex > m_nEnteringIndex) {
            ++it;
            continue;
        }
        // The folder in hand's own job, or one of a folder the walk passed over.
        CSubmittedJob<CFolderAheadJob> pFound = std::move(*it);
        it = m_lstFoldersAhead.erase(it);
        if (pFound->m_nIndex == m_nEnteringIndex && !pJob) {
            pJob = std::move(pFound);
            continue;
        }
        // It goes here (cancelled, and waited for), after the jobs handed out in it.
        const size_t nAt = static_cast<size_t>(it - m_lstFoldersAhead.begin());
        DropFoldersOf(&pFound->m_listing);
        pFound = {};
        it = m_lstFoldersAhead.begin() + static_cast<ptrdiff_t>(std::min(nAt, m_lstFoldersAhead.size()));
    }
    if (!pJob)
        return false;
    m_pAdopted = pJob.Take();
    if (!m_pAdopted->m_bListed || !(m_pAdopted->m_sourceId == idSub)) {
        DiscardAdopted();
        return false;
    }
    listing.Swap(m_pAdopted->m_listing);
    // The jobs handed out in its listing now belong to the walk's.
    for (CSubmittedJob<CFolderAheadJob>& pOut : m_lstFoldersAhead) {
        if (pOut->m_pParentListing == &m_pAdopted->m_listing)
            pOut.Own()->m_pParentListing = &listing;
    }
    return true;
}

// The job of the sub folder being entered, when its copies wait in a staging folder made in
// the destination folder in hand, for the same source folder the walk lists: it becomes the
// job taken over (m_pAdopted). Null otherwise. Runs on the committer.
CFolderAheadJob* CWorkAhead::TakeStaged(const platform::CFindData& entry)
{
    DiscardAdopted();
    if (m_lstLevels.empty() || m_nEnteringIndex == NO_INDEX || m_dest.GetFolder() < 0)
        return nullptr;
    const platform::CFolderListing* pParent = m_lstLevels.back().m_pListing;
    auto it = std::find_if(m_lstFoldersAhead.begin(), m_lstFoldersAhead.end(), [&](const auto& pJob) {
        return pJob->m_pParentListing == pParent && pJob->m_nIndex == m_nEnteringIndex;
    });
    if (it == m_lstFoldersAhead.end())
        return nullptr;
    CFolderAheadJob& job = it->Wait();
    if (job.m_strStaging.empty())
        return nullptr;
    platform::CFolderId idDest;
    platform::CFolderId idStagedIn;
    if (!(job.m_sourceId == platform::CFolderId{entry.nDevice, entry.nInode}) ||
        !platform::GetFolderId(m_dest.GetFolder(), idDest) ||
        !platform::GetFolderId(job.m_pParent->m_fdDest.Get(), idStagedIn) || !(idDest == idStagedIn)) {
        DropFoldersOf(&job.m_listing);
        job.m_pSubParent.reset();
        job.m_nNextSub = 0;
        job.RemoveStaging();
        return nullptr;
    }
    m_pAdopted = it->Take();
    m_lstFoldersAhead.erase(it);
    return m_pAdopted.get();
}

void CWorkAhead::RemoveStaged()
{
    if (!m_pAdopted)
        return;
    // What its sub folders' jobs made in the staging folder goes first; the walk's level hands
    // them out again, into the folder made now.
    DropFoldersOf(&m_pAdopted->m_listing);
    m_pAdopted->m_pSubParent.reset();
    m_pAdopted->m_nNextSub = 0;
    m_pAdopted->RemoveStaging();
}

// Lets go of the job taken over without its copies: what it put in place goes again.
void CWorkAhead::DiscardAdopted()
{
    if (m_pAdopted)
        DropFoldersOf(&m_pAdopted->m_listing);
    if (m_pAdopted && m_pAdopted->m_bPlaced)
        m_pAdopted->RemoveStagedFiles();
    m_pAdopted.reset();
}

// Throws away the work ahead (waiting for what the pipeline still does) and lets go of the
// folder batch. Runs on the committer.
void CWorkAhead::DropFiles()
{
    while (!m_lstAhead.empty()) {
        RemoveIfStaged(m_lstAhead.front().Wait());
        m_lstAhead.pop_front();
    }
    m_qwAheadBytes = 0;
    m_pBatch.reset();
    m_fdAheadFor = -1;
    m_strBackupNames.clear();
    m_pAheadOwner.reset();
}

// Throws away every sub folder worked ahead (waiting for the threads that still work on
// one). Runs on the committer.
void CWorkAhead::DropFolders()
{
    // All told first, then each waited for as it goes, the last handed out first (a job's nested
    // ones go before it, with what they made in its staging folder).
    for (CSubmittedJob<CFolderAheadJob>& pJob : m_lstFoldersAhead)
        pJob.Cancel();
    while (!m_lstFoldersAhead.empty())
        m_lstFoldersAhead.pop_back();
    DiscardAdopted();
}

// Hands out sub folders of the folders in hand and of the folders listed ahead, in the walk's
// order from where the walk is (the deepest level first, and below each folder handed out, once
// listed, its own sub folders before its next sibling), up to the number of folders ahead. Runs
// on the committer.
void CWorkAhead::HandOut()
{
    if (m_ctx.IsStopped() || m_dest.IsRefused() || !HasRoom())
        return;
    m_mapOut.clear();
    for (CSubmittedJob<CFolderAheadJob>& pJob : m_lstFoldersAhead)
        m_mapOut[pJob->m_pParentListing].push_back(pJob.Own());
    for (size_t nLevel = m_lstLevels.size(); nLevel-- > 0 && HasRoom();) {
        HandOutBelow(m_lstLevels[nLevel].m_pListing);
        HandOutLevel(m_lstLevels[nLevel], nLevel + 1 == m_lstLevels.size());
    }
}

bool CWorkAhead::HasRoom() const { return m_lstFoldersAhead.size() < m_nFoldersAhead; }

// The sub folders of the folders listed ahead in `pListing` (m_mapOut), each job's before the next
// job's.
void CWorkAhead::HandOutBelow(const platform::CFolderListing* pListing)
{
    const auto it = m_mapOut.find(pListing);
    if (it == m_mapOut.end())
        return;
    for (CFolderAheadJob* pJob : it->second) {
        if (!HasRoom())
            return;
        // Read only once its thread is done with it.
        if (!pJob->m_bDone.load(std::memory_order_acquire) || !pJob->m_bListed)
            continue;
        HandOutBelow(&pJob->m_listing);
        HandOutNested(*pJob);
    }
}

// What the walk will enter without a link: links and its own destination are left to it.
bool CWorkAhead::IsFolderAhead(const platform::CFindData& entry)
{
    return entry.nKind == platform::EFileKind::FOLDER && !entry.bLink && entry.strName != "." &&
           entry.strName != ".." &&
           !m_ctx.m_walk.m_walker.IsSkipFolder(platform::CFolderId{entry.nDevice, entry.nInode});
}

// The next sub folders of a level that the walk will enter. Only the deepest level (the folder in
// hand) may get its descriptors now.
void CWorkAhead::HandOutLevel(CAheadLevel& level, bool bDeepest)
{
    const platform::CFolderListing& listing = *level.m_pListing;
    for (; level.m_nNext < listing.GetCount() && HasRoom(); ++level.m_nNext) {
        if (!IsFolderAhead(listing.Get(level.m_nNext)))
            continue;
        if (!level.m_pParent && (!bDeepest || !MakeParent(level)))
            return;
        AddFolderJob(level.m_pParent, level.m_pListing, level.m_nNext, level.m_order);
    }
}

// The next sub folders of a folder listed ahead, in the folders its job opened.
void CWorkAhead::HandOutNested(CFolderAheadJob& job)
{
    const platform::CFolderListing& listing = job.m_listing;
    for (; job.m_nNextSub < listing.GetCount() && HasRoom(); ++job.m_nNextSub) {
        if (!IsFolderAhead(listing.Get(job.m_nNextSub)))
            continue;
        if (!job.m_pSubParent && !MakeNestedParent(job)) {
            job.m_nNextSub = listing.GetCount();
            return;
        }
        AddFolderJob(job.m_pSubParent, &job.m_listing, job.m_nNextSub, job.m_order);
    }
}

void CWorkAhead::AddFolderJob(const std::shared_ptr<CFolderAheadJob::CParent>& pParent,
                              const platform::CFolderListing* pListing, size_t nIndex,
                              const std::vector<uint32_t>& order)
{
    auto pJob = std::make_unique<CFolderAheadJob>();
    pJob->m_pParent = pParent;
    pJob->m_pParentListing = pListing;
    pJob->m_nIndex = nIndex;
    pJob->m_strName.assign(pListing->Get(nIndex).strName);
    pJob->m_pPlan = &m_plan;
    pJob->m_pFolder = &m_folder;
    pJob->m_bNeedsAttributes = m_bNeedsAttributes;
    pJob->m_bSubFolders = m_bSubFolders;
    pJob->m_nMaxListed = m_nMaxListed;
    pJob->m_nMaxFiles = FOLDER_FILES;
    pJob->m_nMaxOpen = m_nFolderFiles;
    pJob->m_qwMaxBytes = FOLDER_BYTES;
    pJob->m_pStop = &m_ctx.m_flags.m_bStop;
    pJob->m_pTolerance = &m_ctx.m_timeTolerance;
    pJob->m_pPipeline = m_pPipeline;
    pJob->m_bLookOnly = m_ctx.IsPreview();
    pJob->m_order = order;
    pJob->m_order.push_back(static_cast<uint32_t>(nIndex));
    CFolderAheadJob& job = *pJob;
    m_lstFoldersAhead.emplace_back(m_pPipeline, std::move(pJob));
    m_pPipeline->Add(job);
    m_pPipeline->Submit(true, job.m_order);
}

// The folders a folder listed ahead opened, for its own sub folders' jobs: its source, and where
// its copies went (its destination, or its staging folder), if anywhere.
bool CWorkAhead::MakeNestedParent(CFolderAheadJob& job)
{
    if (!job.m_pFolders || !job.m_pFolders->fdSource || !m_pPipeline->TakeDescriptors(CFolderAheadJob::PARENT_DESCRIPTORS))
        return false;
    auto pParent = std::make_shared<CFolderAheadJob::CParent>();
    pParent->m_pPipeline = m_pPipeline;
    pParent->m_nDescriptors = CFolderAheadJob::PARENT_DESCRIPTORS;
    pParent->m_fdSource = platform::DuplicateAt(job.m_pFolders->fdSource.Get());
    if (!pParent->m_fdSource)
        return false;
    pParent->m_strSource = job.m_pFolders->strSource;
    const int fdDest = job.m_nDest == CFolderAheadJob::EDest::PRESENT ? job.m_pFolders->fdDest.Get()
                       : job.m_nDest == CFolderAheadJob::EDest::MISSING ? job.m_fdStaging.Get()
                                                                          : -1;
    if (fdDest >= 0 && !job.m_pParent->m_strDest.empty()) {
        // The threads may fill folders ahead in it (not a preview's): written down first.
        pParent->m_strDest.assign(job.m_pParent->m_strDest).append(job.m_strName).push_back('/');
        if (!m_ctx.IsPreview())
            m_ctx.m_tempSweep.NoteFolder(pParent->m_strDest);
        pParent->m_fdDest = platform::DuplicateAt(fdDest);
    }
    job.m_pSubParent = std::move(pParent);
    return true;
}

// The descriptors of the folder in hand for its sub folders' jobs: its source, and its
// destination where there is one to work in.
bool CWorkAhead::MakeParent(CAheadLevel& level)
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
    const int fdDest = m_dest.GetFolder();
    if (fdDest >= 0 && !m_dest.IsRefused()) {
        // The threads may fill folders ahead in it (not a preview's): written down first.
        pParent->m_strDest = m_dest.GetPath();
        if (!m_ctx.IsPreview())
            m_ctx.m_tempSweep.NoteFolder(pParent->m_strDest);
        pParent->m_fdDest = platform::DuplicateAt(fdDest);
    }
    level.m_pParent = std::move(pParent);
    return true;
}

// Throws away the jobs for the sub folders of a listing the walk is done with (or of a folder
// listed ahead that goes), each after the jobs handed out in its own listing.
void CWorkAhead::DropFoldersOf(const platform::CFolderListing* pListing)
{
    for (size_t i = 0; i < m_lstFoldersAhead.size();) {
        if (m_lstFoldersAhead[i]->m_pParentListing != pListing) {
            ++i;
            continue;
        }
        m_lstFoldersAhead[i].Cancel();
        const CFolderAheadJob* pJob = m_lstFoldersAhead[i].Own();
        DropFoldersOf(&pJob->m_listing);
        // Its nested ones came after it: it is where it was.
        m_lstFoldersAhead.erase(m_lstFoldersAhead.begin() + static_cast<ptrdiff_t>(i));   // cancelled, and waited for
    }
}

// The folder just listed was worked ahead: its copies become the work ahead of the folder
// in hand, if its destination is the one they were made for. Runs on the committer.
void CWorkAhead::AdoptFolderAhead()
{
    if (m_pAdopted->m_lstJobs.empty() || m_dest.IsRefused() || m_dest.GetMade() == EDestMade::TOP) {
        DiscardAdopted();
        return;
    }
    const int fdDest = m_dest.GetFolder();
    const bool bMade = m_dest.GetMade() == EDestMade::MADE;
    bool bHolds = fdDest >= 0;
    if (bHolds && m_pAdopted->m_nDest == CFolderAheadJob::EDest::MISSING) {
        // Copied into the parent: only a folder the walk has just made holds none of the names.
        bHolds = bMade;
    } else if (bHolds) {
        platform::CFolderId id;
        bHolds = !bMade && platform::GetFolderId(fdDest, id) && id == m_pAdopted->m_destId;
    }
    if (bHolds) {
        m_pBatch = std::make_shared<CCopyFolders>();
        m_pBatch->fdSource = platform::DuplicateAt(m_pAdopted->m_pFolders->fdSource.Get());
        m_pBatch->fdDest = platform::DuplicateAt(fdDest);
        m_pBatch->strSource = m_pAdopted->m_pFolders->strSource;
        bHolds = m_pBatch->fdSource && m_pBatch->fdDest;
    }
    if (!bHolds) {
        m_pBatch.reset();
        DiscardAdopted();
        return;
    }
    std::unique_ptr<CFolderAheadJob> pJob = std::move(m_pAdopted);
    m_fdAheadFor = fdDest;
    m_nAheadNext = pJob->m_nNext;
    m_lstAhead.clear();
    for (std::unique_ptr<CCopyJob>& pDone : pJob->m_lstJobs)
        m_lstAhead.emplace_back(nullptr, std::move(pDone));   // done on the folder's thread
    pJob->m_lstJobs.clear();
    m_qwAheadBytes = pJob->m_qwBytes;
    m_pAheadOwner = std::move(pJob);
}

// The job worked ahead for the file in hand, done, or null: the file is then worked here as
// with one thread. Hands out the jobs of the files that follow it in its folder, up to the
// window and to the next sub folder (a barrier: what lies below is worked once the walk is
// there). Runs on the committer.
std::unique_ptr<CCopyJob> CWorkAhead::Take(int fdFolder, const std::string& strFolder,
                                           const platform::CListedEntry& listed, int fdDest)
{
    if (!m_pPipeline || m_lstListings.empty() || fdDest < 0 || m_ctx.IsStopped())
        return nullptr;
    // The walk visits the entries of the listing of the folder in hand; anything else is a
    // listing this visitor was not told of.
    const platform::CFolderListing& listing = *m_lstListings.back();
    if (listed.pListing != &listing)
        return nullptr;
    const platform::CFindData& data = listed.Get();
    const size_t nIndex = listed.nIndex;
    // The destination folder was made again meanwhile: the work ahead went to the old one.
    if (m_fdAheadFor >= 0 && m_fdAheadFor != fdDest)
        DropFiles();
    if (m_fdAheadFor < 0) {
        // The batch's own descriptors, whatever the walk and the chain do with theirs.
        m_pBatch = std::make_shared<CCopyFolders>();
        m_pBatch->fdSource = platform::DuplicateAt(fdFolder);
        m_pBatch->fdDest = platform::DuplicateAt(fdDest);
        m_pBatch->strSource = strFolder;
        if (!m_pBatch->fdSource || !m_pBatch->fdDest) {
            DropFiles();
            return nullptr;
        }
        m_fdAheadFor = fdDest;
        m_nAheadNext = nIndex;
    }
    while (!m_lstAhead.empty() && m_lstAhead.front()->m_request.nIndex < nIndex) {
        RemoveIfStaged(m_lstAhead.front().Wait());
        m_qwAheadBytes -= m_lstAhead.front()->m_request.GetEntry().qwSize;
        m_lstAhead.pop_front();
    }
    if (m_nAheadNext < nIndex)
        m_nAheadNext = nIndex;
    HandOutFiles(listing);
    if (m_lstAhead.empty() || m_lstAhead.front()->m_request.nIndex != nIndex)
        return nullptr;
    std::unique_ptr<CCopyJob> pJob = m_lstAhead.front().Take();
    m_lstAhead.pop_front();
    m_qwAheadBytes -= data.qwSize;
    if (pJob->m_result.bPrepared && IsOutOfSpace(pJob->m_result.copy.GetError())) {
        // The disk was full while copies ahead took space besides: everything worked ahead goes
        // (its space with it, and that of the files held), and the committer copies the file as
        // one thread would, in the space one thread would have.
        Drop();
        pJob.reset();
        m_pPipeline->CloseHeldNow();
        return nullptr;
    }
    // A name that took a backup in this folder since the job looked is looked at again (a
    // staged copy is in a folder the walk made: no backups there).
    if (!pJob->m_result.copy.IsStaged() && IsBackupName(data.strName))
        return nullptr;
    return pJob;
}

// A job not committed whose copy is in place already with its folder: the copy goes again.
void CWorkAhead::RemoveIfStaged(CCopyJob& job)
{
    if (job.m_result.copy.IsStaged()) {
        platform::DeleteFileAt(m_pBatch->fdDest.Get(), job.m_request.GetEntry().strName.data());
        job.m_result.copy.Discard();
    }
}

void CWorkAhead::HandOutFiles(const platform::CFolderListing& listing)
{
    // Groups are handed out whole: nothing while the window has no room for one.
    if (m_lstAhead.size() >= GROUP_FILES && m_lstAhead.size() + GROUP_FILES > AHEAD_FILES)
        return;
    size_t nInGroup = 0;
    uint64_t qwInGroup = 0;
    const size_t nFilesAnySize = static_cast<size_t>(std::max(m_pPipeline->GetThreadCount(), 1));
    while (m_nAheadNext < listing.GetCount() && m_lstAhead.size() < AHEAD_FILES &&
           (m_lstAhead.size() < nFilesAnySize || m_qwAheadBytes < AHEAD_BYTES)) {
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
        CCopyRequest request(entry, m_nAheadNext++);
        request.pFolders = m_pBatch;
        request.dwFlags = m_plan.GetFlags();
        request.dwMask = m_plan.GetMask();
        request.bNeedsAttributes = m_bNeedsAttributes;
        request.pStop = &m_ctx.m_flags.m_bStop;
        request.pTolerance = &m_ctx.m_timeTolerance;
        request.pPipeline = m_pPipeline;
        request.bDestMade = m_dest.GetMade() == EDestMade::MADE;
        request.bLookOnly = m_ctx.IsPreview();
        auto pJob = std::make_unique<CCopyJob>(std::move(request));
        m_qwAheadBytes += entry.qwSize;
        m_pPipeline->Add(*pJob);
        m_lstAhead.emplace_back(m_pPipeline, std::move(pJob));
        qwInGroup += entry.qwSize;
        if (++nInGroup >= GROUP_FILES || qwInGroup >= GROUP_BYTES) {
            m_pPipeline->Submit();
            nInGroup = 0;
            qwInGroup = 0;
        }
    }
    m_pPipeline->Submit();
}

bool CWorkAhead::IsBackupName(std::string_view strName) const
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
void CWorkAhead::Commit(CWalkLevel& level, const platform::CFindData& data, uint32_t dwFlags, CCopyJob& job)
{
    if (!job.m_result.bExists) {
        if (!EnsureDestinationFolder(m_ctx, level))
            return;
        if (level.m_fdDest != m_fdAheadFor) {
            // The folder was made again: the look-up and the copy went to the one that went.
            CopyMatchedFile(m_ctx, level, data, job.m_result.dwAttributes, dwFlags);
            return;
        }
    }
    if (m_ctx.IsStopped())
        return;
    CopyFoundFile(m_ctx, level, data, dwFlags, job.m_result.bExists, job.m_result.dest, job.m_result.bPrepared ? &job.m_result.copy : nullptr,
                  &m_strBackupNames);
}
