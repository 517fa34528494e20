#pragma once
// What the walks of a run keep between folders and entries: the one folder walker (its stack and
// listings), the chain of open destination folders of a copy, the file in hand, and a path
// buffer, so that walking a tree allocates nothing per file once the buffers have grown, and no
// call on a file walks down its whole path. Worker only.
#include "platform/CFolderChain.h"
#include "platform/CFolderWalker.h"
#include "platform/FindData.h"

#include <string>
#include <string_view>

using CFolderId = platform::CFolderId;

// The file in hand of a walk: its folders' paths (for what is shown and logged) and their open
// descriptors (borrowed from the walk, which owns them), or -1: then calls take the whole paths.
struct CWalkLevel {
    std::string m_strSource;      // the folder walked, ending with "/"
    std::string m_strDest;        // its destination folder, ending with "/"
    std::string m_strSourceFile;  // the file in hand: m_strSource + name
    std::string m_strDestFile;    // its destination: m_strDest + name
    int m_fdSource = -1;
    int m_fdDest = -1;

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
};

class CWalkScratch {
public:
    platform::CFolderWalker m_walker;
    // The destination folders of a copy from its top down to the file in hand's (with the
    // structure kept; else only the top).
    platform::CFolderChain m_destChain;
    CWalkLevel m_file;
    std::string m_strScratch;    // a path for platform calls
};
