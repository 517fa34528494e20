#pragma once
// The buffers a folder walk reuses: one listing, one set of path buffers and the open source and
// destination folders per depth, and the folders on the way down from the walk's top (device and
// inode), so that walking a tree allocates nothing per file once the buffers have grown, calls on
// a file need no walk down its whole path, and no walk loops through links. Worker only.
#include "platform/FileSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

struct CFolderId {
    dev_t m_nDevice = 0;
    ino_t m_nInode = 0;
    bool operator==(const CFolderId&) const = default;
};

struct CWalkLevel {
    CWalkLevel() = default;
    CWalkLevel(const CWalkLevel&) = delete;
    CWalkLevel& operator=(const CWalkLevel&) = delete;
    ~CWalkLevel() { CloseFolders(); }

    platform::CFolderListing m_listing;
    std::string m_strSource;      // the folder walked at this depth, ending with "/"
    std::string m_strDest;        // its destination folder, ending with "/"
    std::string m_strSourceFile;  // the file in hand: m_strSource + name
    std::string m_strDestFile;    // its destination: m_strDest + name
    // The open folders of this depth, or -1: then calls take the whole paths above.
    int m_fdSource = -1;
    int m_fdDest = -1;
    bool m_bHeld = false;         // this depth keeps its folders open (not too deep)

    // The folder and the name by which a call reaches the file in hand (`strName` is the listing's
    // zero-terminated name).
    int SourceFolder() const { return m_fdSource >= 0 ? m_fdSource : platform::WHOLE_PATH; }
    const char* SourceName(std::string_view strName) const
    {
        return m_fdSource >= 0 ? strName.data() : m_strSourceFile.c_str();
    }
    int DestFolder() const { return m_fdDest >= 0 ? m_fdDest : platform::WHOLE_PATH; }
    const char* DestName(std::string_view strName) const
    {
        return m_fdDest >= 0 ? strName.data() : m_strDestFile.c_str();
    }
    void CloseFolders();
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
