#pragma once
// What one entry does, worked out once from the entry and used by every pass: the counting pass
// counts, the processing pass handles, and the deleting walks delete exactly the folders and files
// that this plan names, walked with the same rules, so the passes cannot disagree. Reusable: it
// reads only the entry and, for whole-folder deletions and the walk rules, the file system.
#include "platform/CFolderWalker.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDirCopy;

// One folder an entry works on: its source folder, or one folder of its folder list.
struct CPlannedFolder {
    std::string m_strSource;          // ending with "/"
    std::string m_strDest;            // ending with "/" (for entries that copy)
    std::string m_strDestName;        // for a folder-list item: its folder's name inside the entry's destination
    bool m_bValid = true;             // false: "Source path is invalid. ", and nothing is touched
    bool m_bDeleteWhole = false;      // deleted as a whole tree, counted as one
    bool m_bEnsureDest = false;       // its destination is made before the walk
};

class CEntryPlan {
public:
    explicit CEntryPlan(const CDirCopy& entry);

    const CDirCopy& GetEntry() const { return m_entry; }
    // A script entry: run, counted as one, no folder walked.
    bool IsScript() const { return m_bScript; }
    // An entry that copies to a destination that is no usable path: one report, nothing touched.
    bool HasInvalidDestination() const { return m_bInvalidDest; }
    // The entry's folders in the order they are worked.
    const std::vector<CPlannedFolder>& GetFolders() const { return m_lstFolders; }
    // The folder walk's name list holds folders (the second list is the file types).
    bool IsFolderList() const { return m_bFolderList; }

    uint32_t GetFlags() const { return m_dwFlags; }
    uint32_t GetMask() const { return m_dwFlags & 0x000F; }
    int32_t GetKind() const { return m_nKind; }
    bool DeletesFiles() const;
    bool KeepsStructure() const;
    // The file names and types the walks test.
    const std::vector<std::string>& GetNames() const;

    // The name test of a file that a walk of one of the folders meets.
    bool SelectsFile(const CPlannedFolder& folder, std::string_view strName) const;
    // How a walk goes through a folder: sub folders, links, mounts, the entry's own destination.
    platform::CWalkOptions GetWalkOptions(const CPlannedFolder& folder, platform::EListing nListing) const;

private:
    const CDirCopy& m_entry;
    uint32_t m_dwFlags = 0;
    int32_t m_nKind = 0;
    bool m_bScript = false;
    bool m_bInvalidDest = false;
    bool m_bFolderList = false;
    std::vector<CPlannedFolder> m_lstFolders;
};

// True if a whole-folder deletion of the folder (a path, ending with "/" or not) must be refused:
// "/", a path whose last name is "." or "..", or a mount point. Such a folder is never touched.
bool IsRefusedWholeFolder(std::string_view strFolder);
// True if a file deletion of the folder must be refused: one that goes through every sub folder
// (EF_SUBFOLDERS) of "/", however the path names it. Other entries are never refused here.
bool IsRefusedFileDeletion(std::string_view strFolder, uint32_t dwFlags);
