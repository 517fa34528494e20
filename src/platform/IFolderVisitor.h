#pragma once
// What a folder walk (CFolderWalker) tells the one who walks: each entry of each folder, in the
// walk's order. `fdFolder` is the open folder the entry lies in and `strFolder` its path ending
// with "/" (for what is shown and logged only: calls go by descriptor and name).
#include "platform/FolderEnum.h"
#include "platform/FolderAt.h"

#include <cstddef>
#include <string>

namespace platform {

// An entry of the folder in hand, as its place in that folder's listing: the listing stays valid,
// unchanged, until the walk leaves the folder (for the top, until the walk ends).
struct CListedEntry {
    const CFolderListing* pListing = nullptr;
    size_t nIndex = 0;
    const CFindData& Get() const { return pListing->Get(nIndex); }
};

// How the walk of a sub folder ended.
enum class EFolderEnd : uint8_t {
    WALKED,              // its entries were visited (all, or up to a stop)
    NOT_OPENED,          // it could not be opened or listed (the thread's last error says why)
    OTHER_FILE_SYSTEM,   // it is a mount point, and the walk stays on its own file system
};

class IFolderVisitor {
public:
    virtual ~IFolderVisitor() = default;

    // Asked before every entry: true ends the walk (the folders in hand are still left, each
    // with LeaveFolder).
    virtual bool IsStopped() = 0;
    // A file, or anything that is neither a folder nor a link to one (a device, a dangling link).
    virtual void VisitFile(int fdFolder, const std::string& strFolder, const CListedEntry& listed) = 0;
    // A sub folder that the walk's rules let it enter: true to walk it. Each true is followed by
    // one LeaveFolder for it, whether or not it could be opened.
    virtual bool EnterFolder(int fdFolder, const std::string& strFolder, const CListedEntry& listed) = 0;
    // The sub folder is open and listed (`fdSub`, `strSub`), before its first entry.
    virtual void EnteredFolder(int fdSub, const std::string& strSub) { (void)fdSub, (void)strSub; }
    // After the walk of a sub folder that EnterFolder took, back in its parent.
    virtual void LeaveFolder(int fdFolder, const std::string& strFolder, const CListedEntry& listed,
                             EFolderEnd nEnd) = 0;
    // A link to a folder, in a walk that does not follow links.
    virtual void VisitFolderLink(int fdFolder, const std::string& strFolder, const CListedEntry& listed)
    {
        (void)fdFolder, (void)strFolder, (void)listed;
    }
};

} // namespace platform
