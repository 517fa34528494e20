#pragma once
// The buffers a folder walk reuses: one listing and one set of path buffers per depth, and the
// folders on the way down from the walk's top (device and inode), so that walking a tree allocates
// nothing per file once the buffers have grown, and no walk loops through links. Worker only.
#include "platform/FileSystem.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

struct CFolderId {
    dev_t m_nDevice = 0;
    ino_t m_nInode = 0;
    bool operator==(const CFolderId&) const = default;
};

struct CWalkLevel {
    platform::CFolderListing m_listing;
    std::string m_strSource;      // the folder walked at this depth, ending with "/"
    std::string m_strDest;        // its destination folder, ending with "/"
    std::string m_strSourceFile;  // the file in hand: m_strSource + name
    std::string m_strDestFile;    // its destination: m_strDest + name
};

// How a walk treats folders beyond the name test: the rules of links and of the entry's own destination.
struct CWalkRules {
    bool m_bFollowLinks = true;      // false for walks that delete: a link is never entered
    bool m_bHasSkipFolder = false;   // the entry's own destination, never entered
    CFolderId m_skipFolder;
};

class CWalkScratch {
public:
    // The level of a depth; references stay valid while deeper levels are added.
    CWalkLevel& Level(size_t nDepth);

    // The folders from the walk's top down to the folder in hand.
    bool IsOnWayDown(const CFolderId& id) const;
    void Push(const CFolderId& id) { m_lstWayDown.push_back(id); }
    void Pop() { m_lstWayDown.pop_back(); }
    void ClearWayDown() { m_lstWayDown.clear(); }

    std::string m_strScratch;    // a path without its trailing "/" for platform calls

private:
    std::vector<std::unique_ptr<CWalkLevel>> m_levels;
    std::vector<CFolderId> m_lstWayDown;
};
