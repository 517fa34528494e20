#pragma once
// Two lighter file-system reads for the hot path of a run, where the platform's full look-ups
// would read more than the step needs (attributes, extended attributes). Each failing call records
// errno as the thread's last error, as the platform's calls do. Worker only.
#include "runner/CWalkScratch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The last-write time (whole seconds since 1970, UTC) of what a path names, following links, with
// one stat. False when nothing is there (a dangling link included), as LookUpFile.
bool LookUpWriteTime(const std::string& strPath, int64_t& nWriteTime);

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
