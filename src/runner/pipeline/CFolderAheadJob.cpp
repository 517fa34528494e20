#include "runner/pipeline/CFolderAheadJob.h"

#include "platform/LastError.h"
#include "runner/pipeline/CCopyPipeline.h"
#include "runner/CEntryPlan.h"

#include <cerrno>

CFolderAheadJob::CParent::~CParent()
{
    m_fdSource.Reset();
    m_fdDest.Reset();
    if (m_pPipeline)
        m_pPipeline->GiveDescriptors(m_nDescriptors);
}

CFolderAheadJob::~CFolderAheadJob()
{
    if (!m_bPlaced)
        RemoveStaging();
    // The files' jobs, then the folder's own descriptors, before the budget is given back.
    m_lstJobs.clear();
    m_fdStaging.Reset();
    m_pFolders.reset();
    if (m_pPipeline)
        m_pPipeline->GiveDescriptors(m_nDescriptors);
}

void CFolderAheadJob::RemoveStagedFiles()
{
    for (const std::unique_ptr<CCopyJob>& pJob : m_lstJobs) {
        if (!pJob->m_result.copy.IsStaged())
            continue;
        platform::DeleteFileAt(m_fdStaging.Get(), pJob->m_request.GetEntry().strName.data());
        pJob->m_result.copy.Discard();
        pJob->m_result.bPrepared = false;
    }
}

void CFolderAheadJob::RemoveStaging()
{
    RemoveStagedFiles();
    if (!m_strStaging.empty() && !m_bPlaced)
        platform::RemoveFolderAt(m_pParent->m_fdDest.Get(), m_strStaging.c_str());
    m_strStaging.clear();
    m_fdStaging.Reset();
}

// Gives a job's copy its name in the staging folder (made with the first). False once staging
// ends here: at a job whose outcome is not a plain copy (an error to report, a copy to make
// again), or when the folder or a link cannot be made; the jobs from there on are the committer's.
bool CFolderAheadJob::Stage(CCopyJob& job)
{
    if (!job.m_result.bPrepared || job.m_result.copy.GetError() != 0)
        return false;
    if (m_strStaging.empty() && !MakeStaging())
        return false;
    return job.m_result.copy.Stage(m_fdStaging.Get(), job.m_request.GetEntry().strName.data());
}

// Makes the staging folder. It has its source folder's mode before the first file is put in it
// (a source whose mode cannot be read gives a private folder). Runs on the job's thread.
bool CFolderAheadJob::MakeStaging()
{
    mode_t nMode = 0700;
    platform::GetFolderModeAt(m_pFolders->fdSource.Get(), "", nMode);
    if (!platform::CreateTempFolderAt(m_pParent->m_fdDest.Get(), m_strStaging, m_fdStaging, nMode)) {
        m_strStaging.clear();
        return false;
    }
    return true;
}

bool CFolderAheadJob::HasSubFolder() const
{
    for (size_t i = 0; i < m_listing.GetCount(); ++i) {
        const platform::CFindData& entry = m_listing.Get(i);
        if (entry.nKind == platform::EFileKind::FOLDER && !entry.bLink && entry.strName != "." && entry.strName != "..")
            return true;
    }
    return false;
}

// Runs on a pipeline thread. Opens nothing through a link: a sub folder or destination reached
// through one is left to the walk.
void CFolderAheadJob::Work()
{
    auto stopped = [this] {
        return m_bCancel.load(std::memory_order_relaxed) || m_pStop->load(std::memory_order_relaxed);
    };
    if (stopped())
        return;
    // No descriptors left for it: the walk lists the folder when it gets there, as with one thread.
    if (!m_pPipeline->TakeDescriptors(FOLDER_DESCRIPTORS))
        return;
    m_nDescriptors = FOLDER_DESCRIPTORS;
    m_pFolders = std::make_shared<CCopyFolders>();
    m_pFolders->fdSource = platform::OpenSubFolder(m_pParent->m_fdSource.Get(), m_strName.c_str(), false);
    if (!m_pFolders->fdSource || !platform::GetFolderId(m_pFolders->fdSource.Get(), m_sourceId))
        return;
    m_pFolders->strSource.assign(m_pParent->m_strSource).append(m_strName).push_back('/');
    if (!platform::EnumerateFolderAt(m_pFolders->fdSource.Get(), m_pFolders->strSource, m_listing, false))
        return;
    // A very large folder is left for the walk to list, so that the listings ahead stay small.
    if (m_listing.GetCount() > m_nMaxListed) {
        m_listing = platform::CFolderListing();
        return;
    }
    m_bListed = true;
    if (!m_pParent->m_fdDest || m_nMaxFiles == 0 || stopped())
        return;
    EDest nDest = EDest::PRESENT;
    m_pFolders->fdDest = platform::OpenSubFolder(m_pParent->m_fdDest.Get(), m_strName.c_str(), false);
    if (m_pFolders->fdDest) {
        if (!platform::GetFolderId(m_pFolders->fdDest.Get(), m_destId))
            return;
    } else if (platform::GetLastError() == ENOENT) {
        // A preview makes no folder: nothing of its files is looked up there.
        if (m_bLookOnly)
            return;
        nDest = EDest::MISSING;
        m_pFolders->fdDest = platform::DuplicateAt(m_pParent->m_fdDest.Get());
        if (!m_pFolders->fdDest)
            return;
    } else {
        return;   // a link or a file has the name: the walk sees to it
    }
    m_nDest = nDest;
    bool bStaging = nDest == EDest::MISSING;
    // A folder that holds sub folders gets its staging folder even with no file staged: their own
    // jobs may fill folders ahead in it (CWorkAhead hands them out once this one is listed).
    if (bStaging && m_bSubFolders && HasSubFolder() && !MakeStaging())
        bStaging = false;
    size_t nOpen = 0;
    const uint32_t dwFlags = m_pPlan->GetFlags();
    const uint32_t dwMask = m_pPlan->GetMask();
    for (m_nNext = 0; m_nNext < m_listing.GetCount(); ++m_nNext) {
        if (m_lstJobs.size() >= m_nMaxFiles || nOpen >= m_nMaxOpen || m_qwBytes >= m_qwMaxBytes || stopped())
            break;
        const platform::CFindData& entry = m_listing.Get(m_nNext);
        if (entry.nKind == platform::EFileKind::FOLDER) {
            if (m_bSubFolders && entry.strName != "." && entry.strName != "..")
                break;   // the walk goes down there first
            continue;
        }
        if (!m_pPlan->SelectsFile(*m_pFolder, entry.strName))
            continue;
        CCopyRequest request(entry, m_nNext);
        request.pFolders = m_pFolders;
        request.dwFlags = dwFlags;
        request.dwMask = dwMask;
        request.bNeedsAttributes = m_bNeedsAttributes;
        request.pStop = m_pStop;
        request.pTolerance = m_pTolerance;
        request.pPipeline = m_pPipeline;
        request.bDestMade = nDest == EDest::MISSING;
        request.bLookOnly = m_bLookOnly;
        auto pJob = std::make_unique<CCopyJob>(std::move(request));
        pJob->Work();
        if (bStaging && pJob->m_result.bMatched)
            bStaging = Stage(*pJob);
        if (pJob->m_result.copy.IsStaged()) {
            // Named in the staging folder and closed: its descriptor goes back at once.
            m_pPipeline->GiveDescriptors(pJob->m_result.nDescriptors);
            pJob->m_result.nDescriptors = 0;
        } else if (pJob->m_result.nDescriptors > 0) {
            ++nOpen;
        }
        pJob->m_bDone.store(true, std::memory_order_relaxed);
        m_qwBytes += entry.qwSize;
        m_lstJobs.push_back(std::move(pJob));
    }
}
