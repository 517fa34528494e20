#pragma once
// The document's entry commands without a window: adding a file-type, copy, default or script entry
// and editing an entry in place, over the batch, the browser state and the setup dialogs' runs.
// Every change appends or replaces one entry, marks the batch modified and asks for one refill of
// the entry list; Cancel changes nothing. User-interface thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CBatch;
class CDirCopy;
class CSettings;
class IBrowserState;
class ISetupRuns;

class CEntryCommands {
public:
    // The browser and the runs may be none (then no modes, empty paths, and no dialog: Cancel);
    // settings none reads the built-in defaults. None of them is owned.
    CEntryCommands(CBatch& batch, IBrowserState* pBrowser, ISetupRuns* pRuns, const CSettings* pSettings,
                   std::function<void()> fnRefill);

    // 32772: a file-type entry (its delete form while the tree is in delete mode).
    bool AddFileTypeEntry();
    // 32779: a file or folder entry (files mode when the file list's selection is one of files).
    bool AddCopyEntry();
    // "New Entry": the copy dialog for a new copy entry on the tree's folder, never in delete mode;
    // files mode unless the file list's last selection was one of folders.
    bool AddNewEntry();
    // 32778: a file-type entry from "Options\Default" ("FileBits", "FileTypes"), the dragged folder
    // (or, after a drop of file-list rows, the folder they were listed from) and the drop folder.
    bool AddDefaultEntry();
    // The drop menu's "Add *.* with defaults": a file-type entry of "*.*" with the flags of
    // "Options\Default" ("FileBits"; a new entry's flags when none is stored), from and to the
    // folders of AddDefaultEntry.
    bool AddAllTypesDefaultEntry();
    // 145: a script entry.
    bool AddScriptEntry();
    // Edits the entry at a row index through the dialog of its kind; after OK it is replaced in
    // place by a new entry with a fresh identifier. An index out of range does nothing.
    bool EditEntryAt(int nIndex);

private:
    void AppendAndTell(std::unique_ptr<CDirCopy> pEntry);

    CBatch& m_batch;
    IBrowserState* m_pBrowser;
    ISetupRuns* m_pRuns;
    const CSettings* m_pSettings;
    std::function<void()> m_fnRefill;
};

// The patterns of a "FileTypes" default: "*.*" alone stays "*.*"; otherwise every piece between
// "*" and "." characters is an extension and becomes "*." + piece ("*.txt*.doc" gives "*.txt" and
// "*.doc", "Default" gives "*.Default").
std::vector<std::string> ParseDefaultFileTypes(std::string_view strTypes);
