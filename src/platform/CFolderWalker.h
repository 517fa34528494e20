#pragma once
// The one folder walk of the program: counting, copying and deleting all go through it, so they
// see the same folders in the same order. It works relative to open folders (no whole paths, so
// no depth or path-length limit), keeps an explicit stack instead of recursing, and holds a
// bounded number of descriptors at any depth (CFolderChain). Order: the entries of a folder in the
// listing's fixed order (CFolderListing), a sub folder walked where it is met, before the entries
// after it. The walker keeps its buffers between walks. One walker serves one thread.
#include "platform/CFolderChain.h"
#include "platform/FolderEnum.h"
#include "platform/IFolderVisitor.h"
#include "platform/IWalkAhead.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// How much a listing reads of each entry.
enum class EListing : uint8_t {
    KINDS,   // names and kinds only: no look-up for plain files (counting)
    FULL,    // size, time and attributes of every entry (user.DOSATTRIB left pending)
};

struct CWalkOptions {
    bool m_bSubFolders = true;       // enter sub folders at all
    bool m_bFollowLinks = true;      // enter links to folders (never one already on the way down)
    bool m_bOneFileSystem = false;   // never enter a folder on another mount than the top
    EListing m_nListing = EListing::FULL;
    // A folder never entered, nor anything below it (a copy's own destination), by its path
    // (links followed); empty: none. It is told by device and inode, looked up again while it is
    // not there, as the walk itself may make it.
    std::string m_strSkipFolder;
    // Folders above the top, never entered either: the way down of a walk that hands one of its
    // sub folders to another walk (GetWayDown). Null: none. Must outlive the walk.
    const std::vector<CFolderId>* m_pAbove = nullptr;
};

class CFolderWalker {
public:
    // Walks the open folder `fdTop` whose path is `strTop` (ending with "/"). False, with nothing
    // visited and the last error set, when the top cannot be listed. `pAhead`: who works ahead of
    // the walk (null: nobody).
    bool Walk(CUniqueFd fdTop, const std::string& strTop, const CWalkOptions& options, IFolderVisitor& visitor,
              IWalkAhead* pAhead = nullptr);

    // Descriptors the walk holds now (for tests of the bound).
    size_t OpenCount() const { return m_chain.OpenCount(); }

    // True if the folder is the skip folder of the walk in hand (CWalkOptions::m_strSkipFolder).
    // For a visitor that works ahead of the walk too. Runs on the walk's thread.
    bool IsSkipFolder(const CFolderId& id);
    // True if the folder is on the way down from the top to the folder in hand (or above the
    // top, CWalkOptions::m_pAbove): entering it would loop. Runs on the walk's thread.
    bool IsOnTheWay(const CFolderId& id) const;
    // Appends that way down (the folders above the top, then the top to the folder in hand), for
    // a walk of one of its sub folders to go on with. Runs on the walk's thread.
    void GetWayDown(std::vector<CFolderId>& lstIds) const;

private:
    struct CFrame {
        CFolderListing m_listing;
        size_t m_nNext = 0;          // the next entry to visit
        size_t m_nPathLength = 0;    // length of the folder's path in m_strPath
        bool m_bLost = false;        // could not be opened again: the rest of it is passed over
    };
    bool List(int fdFolder, CFrame& frame, const CWalkOptions& options);
    CFrame& PushFrame();

    CFolderChain m_chain;
    const std::string* m_pSkipPath = nullptr;   // the walk's skip folder, while not found
    const std::vector<CFolderId>* m_pAbove = nullptr;   // the walk's folders above its top
    bool m_bSkipFound = false;
    CFolderId m_skipId;
    std::vector<std::unique_ptr<CFrame>> m_frames;   // kept between walks (listings keep their buffers)
    size_t m_nFrames = 0;
    std::string m_strPath;
};

} // namespace platform
