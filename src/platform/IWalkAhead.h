#pragma once
// What a folder walk (CFolderWalker) tells one who works ahead of it, beside its visitor: each
// listing the walk is about to visit, and the chance to hand over a listing made ahead. Runs on
// the walk's thread.
#include "platform/FolderAt.h"
#include "platform/FolderEnum.h"

namespace platform {

class IWalkAhead {
public:
    virtual ~IWalkAhead() = default;

    // The listing of the folder whose entries come next (the top, then each sub folder after the
    // visitor's EnteredFolder). It stays valid, unchanged, until the LeaveFolder of that sub
    // folder (for the top, until the walk ends).
    virtual void ListedFolder(const CFolderListing& listing) = 0;
    // The sub folder `idSub` is open and about to be listed: true if a listing of it, made ahead
    // of the walk in the walk's own way (EListing::FULL), is handed over into `listing`.
    virtual bool TakeListing(const CFolderId& idSub, CFolderListing& listing) = 0;
};

} // namespace platform
