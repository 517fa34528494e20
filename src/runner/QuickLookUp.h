#pragma once
// A lighter folder scan for the counting pass, where the platform's enumeration would read more than
// counting needs (a look-up and the attributes of every entry). A folder that cannot be opened
// records errno as the thread's last error, as the platform's calls do. Worker only.
#include "runner/CWalkScratch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One entry of a scan: its name and what it is after following a link.
struct CScanEntry {
    std::string_view strName;
    bool bFolder = false;     // a folder, or a link to one
    bool bLink = false;
    CFolderId id;             // set for folders
};

// Calls `fnEntry` for every entry of a folder (in the order the folder gives, "." and ".." left
// out), reading only the directory's own type field for plain files and folders, so that counting
// a tree costs no look-up per file. The callback may scan deeper folders. False when the folder
// cannot be opened. The callback returns false to end the scan early.
bool ScanFolder(const std::string& strFolder, const std::function<bool(const CScanEntry&)>& fnEntry);
