#include "platform/CFolderWalker.h"

#include "platform/LastError.h"

#include <cerrno>

namespace platform {

CFolderWalker::CFrame& CFolderWalker::PushFrame()
{
    if (m_frames.size() <= m_nFrames)
        m_frames.push_back(std::make_unique<CFrame>());
    CFrame& frame = *m_frames[m_nFrames++];
    frame.m_nNext = 0;
    frame.m_bLost = false;
    return frame;
}

bool CFolderWalker::List(int fdFolder, CFrame& frame, const CWalkOptions& options)
{
    if (options.m_nListing == EListing::KINDS)
        return EnumerateKindsAt(fdFolder, frame.m_listing);
    return EnumerateFolderAt(fdFolder, m_strPath, frame.m_listing, false);
}

bool CFolderWalker::IsSkipFolder(const CFolderId& id)
{
    if (!m_bSkipFound && m_pSkipPath) {
        CFindData data;
        if (LookUpFile(*m_pSkipPath, data) && data.nKind == EFileKind::FOLDER) {
            m_skipId = {data.nDevice, data.nInode};
            m_bSkipFound = true;
        }
    }
    return m_bSkipFound && id == m_skipId;
}

bool CFolderWalker::IsOnTheWay(const CFolderId& id) const
{
    if (m_chain.Contains(id))
        return true;
    if (m_pAbove)
        for (const CFolderId& above : *m_pAbove)
            if (above == id)
                return true;
    return false;
}

void CFolderWalker::GetWayDown(std::vector<CFolderId>& lstIds) const
{
    if (m_pAbove)
        lstIds.insert(lstIds.end(), m_pAbove->begin(), m_pAbove->end());
    m_chain.GetIds(lstIds);
}

bool CFolderWalker::Walk(CUniqueFd fdTop, const std::string& strTop, const CWalkOptions& options,
                         IFolderVisitor& visitor, IWalkAhead* pAhead)
{
    CFolderId idTop;
    CMountKey mountTop;
    if (!fdTop || !GetFolderId(fdTop.Get(), idTop) ||
        (options.m_bOneFileSystem && !GetMountKey(fdTop.Get(), mountTop)))
        return false;
    m_nFrames = 0;
    m_strPath = strTop;
    m_pSkipPath = options.m_strSkipFolder.empty() ? nullptr : &options.m_strSkipFolder;
    m_bSkipFound = false;
    m_pAbove = options.m_pAbove;
    CFrame& top = PushFrame();
    top.m_nPathLength = m_strPath.size();
    if (!List(fdTop.Get(), top, options)) {
        m_nFrames = 0;
        m_pSkipPath = nullptr;
        m_pAbove = nullptr;
        return false;
    }
    m_chain.Start(std::move(fdTop), idTop);
    if (pAhead)
        pAhead->ListedFolder(top.m_listing);

    bool bStopped = false;
    while (m_nFrames > 0) {
        CFrame& frame = *m_frames[m_nFrames - 1];
        const int fdFolder = m_chain.Deepest();
        m_strPath.resize(frame.m_nPathLength);
        if (!bStopped && !frame.m_bLost && frame.m_nNext < frame.m_listing.GetCount()) {
            if (visitor.IsStopped()) {
                bStopped = true;
                continue;
            }
            const CListedEntry listed{&frame.m_listing, frame.m_nNext++};
            const CFindData& entry = listed.Get();
            if (entry.strName == "." || entry.strName == "..")
                continue;
            if (entry.nKind != EFileKind::FOLDER) {
                visitor.VisitFile(fdFolder, m_strPath, listed);
                continue;
            }
            if (!options.m_bSubFolders)
                continue;
            if (entry.bLink && !options.m_bFollowLinks) {
                visitor.VisitFolderLink(fdFolder, m_strPath, listed);
                continue;
            }
            const CFolderId idListed{entry.nDevice, entry.nInode};
            if (IsOnTheWay(idListed) || IsSkipFolder(idListed))
                continue;
            if (!visitor.EnterFolder(fdFolder, m_strPath, listed))
                continue;
            // Opened by name in the folder in hand; what is opened is checked again, as the name
            // may have been given to something else since the listing.
            CUniqueFd fdSub = OpenSubFolder(fdFolder, entry.strName.data(), options.m_bFollowLinks);
            EFolderEnd nEnd = EFolderEnd::NOT_OPENED;
            CFolderId idSub;
            if (fdSub && GetFolderId(fdSub.Get(), idSub)) {
                if (!(idSub == idListed) &&
                    (IsOnTheWay(idSub) || IsSkipFolder(idSub))) {
                    SetLastError(ELOOP);
                } else if (options.m_bOneFileSystem && IsOnOtherMount(fdSub.Get(), mountTop)) {
                    nEnd = EFolderEnd::OTHER_FILE_SYSTEM;
                } else {
                    m_strPath.append(entry.strName).push_back('/');
                    CFrame& sub = PushFrame();
                    sub.m_nPathLength = m_strPath.size();
                    if ((options.m_nListing == EListing::FULL && pAhead && pAhead->TakeListing(idSub, sub.m_listing)) ||
                        List(fdSub.Get(), sub, options)) {
                        m_chain.Push(std::move(fdSub), idSub, entry.strName, entry.bLink);
                        visitor.EnteredFolder(m_chain.Deepest(), m_strPath);
                        if (pAhead)
                            pAhead->ListedFolder(sub.m_listing);
                        continue;
                    }
                    --m_nFrames;
                    m_strPath.resize(frame.m_nPathLength);
                }
            }
            visitor.LeaveFolder(fdFolder, m_strPath, listed, nEnd);
            continue;
        }
        // The folder is done (or the walk stopped): back to its parent.
        --m_nFrames;
        if (m_nFrames == 0)
            break;
        const bool bBack = m_chain.Pop();
        CFrame& parent = *m_frames[m_nFrames - 1];
        if (!bBack)
            parent.m_bLost = true;
        m_strPath.resize(parent.m_nPathLength);
        visitor.LeaveFolder(m_chain.Deepest(), m_strPath, CListedEntry{&parent.m_listing, parent.m_nNext - 1},
                            EFolderEnd::WALKED);
    }
    m_chain.Clear();
    m_pSkipPath = nullptr;
    m_pAbove = nullptr;
    return true;
}

} // namespace platform
