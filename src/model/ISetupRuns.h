#pragma once
// The three setup dialogs as the entry commands run them: the file-type dialog, the copy dialog and
// the script dialog. The window program's implementation owns the dialogs, so each keeps its
// contents from one use to the next; tests give a stub. User-interface thread only.
#include <cstdint>
#include <string>
#include <vector>

class CDirCopy;
class IBrowserState;

// What a dialog hands back after OK; the entry is built from it. The dialog empties its own list of
// items after handing them over, so its next use starts without them.
struct CSetupResult {
    std::string strSource;       // source folder; a script entry's script path
    std::string strDestination;  // destination folder; empty for a script entry
    uint32_t dwFlags = 0;
    std::vector<std::string> lstItems;        // file types, or the file or folder names
    std::vector<std::string> lstFolderTypes;  // file types inside the listed folders (copy dialog)
};

class ISetupRuns {
public:
    virtual ~ISetupRuns() = default;
    // Each takes its starting folders and names from the browser (none: empty texts, no modes),
    // edits pEntry's fields when one is given (none for a new entry; the entry itself is never
    // changed), runs modally and returns true for OK, filling `result`; false for Cancel.
    virtual bool RunFileTypeSetup(IBrowserState* pBrowser, const CDirCopy* pEntry, bool bDelete,
                                  CSetupResult& result) = 0;
    virtual bool RunCopySetup(IBrowserState* pBrowser, bool bFiles, const CDirCopy* pEntry, bool bDelete,
                              CSetupResult& result) = 0;
    virtual bool RunScriptSetup(IBrowserState* pBrowser, const CDirCopy* pEntry, CSetupResult& result) = 0;
};
