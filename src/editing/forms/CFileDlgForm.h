#pragma once
// The rules of the Copy File Property Setup dialog, which sets up file and folder entries to copy or
// delete: the four modes and what each shows, the rows that close up when hidden, the check box
// rules, the two lists and the speed typing box, and what OK hands back. Control states and texts go
// in through the gestures below; the entry's fields come out. The document keeps one form for its
// life, so the folder texts stay between uses. User-interface thread only.
#include "model/ISetupRuns.h"
#include "editing/forms/CSortedListBox.h"
#include "settings/DlgTemplate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CDirCopy;
class IBrowserState;

class CFileDlgForm {
public:
    CFileDlgForm();

    static constexpr int IDC_SOURCE_LABEL = 1031;
    static constexpr int IDC_SOURCE = 1044;
    static constexpr int IDC_SOURCE_BROWSE = 1057;
    static constexpr int IDC_DEST_LABEL = 1036;
    static constexpr int IDC_DEST = 1043;
    static constexpr int IDC_DEST_BROWSE = 1056;
    static constexpr int IDC_DELETE_FOLDERS = 1045;
    static constexpr int IDC_SUBFOLDERS = 1034;
    static constexpr int IDC_KEEP_STRUCTURE = 1009;
    static constexpr int IDC_SYNC = 1038;
    static constexpr int IDC_INCREMENTAL = 1115;
    static constexpr int IDC_ALL_BUT = 1035;
    static constexpr int IDC_OVERWRITE_READONLY = 1124;
    static constexpr int IDC_SPEED_LABEL = 2001;   // no id of its own in the template
    static constexpr int IDC_SPEED_BOX = 1029;
    static constexpr int IDC_ADD_ENTRY = 1033;
    static constexpr int IDC_FOLDER_TYPES = 1032;
    static constexpr int IDC_CHOOSE_LABEL = 1028;
    static constexpr int IDC_CHOOSE_LIST = 1022;
    static constexpr int IDC_ADD = 1023;
    static constexpr int IDC_REMOVE = 1024;
    static constexpr int IDC_PROCESS_LABEL = 1027;
    static constexpr int IDC_PROCESS_LIST = 1021;
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_CANCEL = 2;
    static constexpr int IDC_ADVANCED = 1018;

    // The template: controls in tab order at their places in dialog units.
    static const CDlgTemplate& GetTemplate();

    // RunSetup before the dialog shows: stores the modes and the entry, clears the flags, takes the
    // source (the tree's current folder), the destination (the drop folder, when there is one) and
    // the names (the file list's selection in delete mode, else the names of the last drop of rows)
    // from the browser, then opens: empties both lists, puts every control in its template state and
    // fills them from the entry or, for a new entry, from those texts and names; lays out the mode.
    void RunSetupOpen(IBrowserState* pBrowser, bool bFiles, const CDirCopy* pEntry, bool bDelete);

    // --- what the dialog shows ---
    const std::string& GetTitle() const { return m_strTitle; }
    bool IsShown(int nId) const;
    bool IsEnabled(int nId) const;
    bool IsChecked(int nId) const;
    const char* GetLabel(int nId) const;
    // A control's top after the hidden rows have closed up, and the dialog's height (dialog units).
    int GetTop(int nId) const;
    int GetDialogHeight() const;

    // The two lists in their sorted order with their selection, and the speed box's drop-down list.
    std::vector<std::string> GetChooseItems() const { return m_choose.GetTexts(); }
    std::vector<std::string> GetProcessItems() const { return m_process.GetTexts(); }
    bool IsChooseSelected(int nIndex) const { return m_choose.IsSelected(nIndex); }
    bool IsProcessSelected(int nIndex) const { return m_process.IsSelected(nIndex); }
    const std::vector<std::string>& GetSpeedItems() const { return m_lstSpeedItems; }
    // Counts changes of each list's items (not of the selection), so a window refills only then.
    unsigned GetChooseRevision() const { return m_choose.GetRevision(); }
    unsigned GetProcessRevision() const { return m_process.GetRevision(); }

    // --- gestures ---
    // The texts of the source, destination and speed boxes as the user edits them.
    std::string m_strSourceText;
    std::string m_strDestText;
    std::string m_strSpeedText;
    // A click on a check box: it toggles (if enabled) and its rule runs.
    void Click(int nId);
    void SetChooseSelected(int nIndex, bool bSelected) { m_choose.Select(nIndex, bSelected); }
    void SetProcessSelected(int nIndex, bool bSelected) { m_process.Select(nIndex, bSelected); }
    // "Add &Entry ->" and Enter in the speed box: adds the speed box's text to the to-process list
    // and clears the box. True with `message` set when a box is to be shown instead.
    bool AddEntry(CDlgMessage& message);
    // "&Add ->": the selected choose-from items that are not listed yet (ignoring ASCII case).
    void AddSelected();
    // "<- &Remove": deletes the selected to-process items; then selects the first one left.
    void RemoveSelected();
    // A folder chosen with a "..." button: into the field and the box; the choose-from list stays.
    void SetSourceFolder(const std::string& strFolder);
    void SetDestinationFolder(const std::string& strFolder);

    // OK: builds the fields the entry is made from. `lstMessages` gets the boxes to show, in order
    // ("Folders Default" when a folder copy entry has no file types). False when the dialog stays
    // open instead, changing nothing: whole folders to delete that are a drive or a mount point.
    bool Ok(std::vector<CDlgMessage>& lstMessages);
    // Decides whether a folder is a drive or a mount point (replaceable for tests).
    std::function<bool(const std::string&)> m_fnIsWholeDrive;
    // After OK: the fields as the entry is built from them; empties m_listItems.
    CSetupResult TakeResult();

    // --- the fields the Part names; the dialogs it opens edit the last two in place ---
    std::vector<std::string> m_listItems;        // handed back: names to process, in list order
    std::vector<std::string> m_listFolderTypes;  // handed back: file types inside the folders
    std::string m_strDestination;
    std::vector<std::string> m_lstSelection;     // the browser's names for a new entry
    std::string m_strSource;
    uint32_t m_dwFlags = 0;
    const CDirCopy* m_pEntry = nullptr;          // not owned; none for a new entry
    bool m_bFiles = true;
    bool m_bDelete = false;

    // The source text of the root of the name space, whose rows are absolute paths.
    static constexpr char MY_COMPUTER[] = "My Computer";
    // Whether a name may be listed for this source: not empty, not "." or "..", no "/" (for the
    // root, an absolute path without "." or ".." components instead).
    static bool IsValidItemName(const std::string& strSource, const std::string& strName);

private:
    struct CState {
        bool m_bShown = true;
        bool m_bEnabled = true;
        bool m_bChecked = false;
        const char* m_pszLabel = "";
    };

    CState& State(int nId) { return m_mapStates[nId]; }
    const CState* FindState(int nId) const;
    void ResetControls();
    void SetChecked(int nId, bool bChecked) { State(nId).m_bChecked = bChecked; }
    void Hide(int nId) { State(nId).m_bShown = false; }
    void OnSubFolders();
    void OnDeleteFolders();
    void OnSyncOrIncremental(int nId, int nOther);
    void FillChooseList(const std::string& strFolder);
    void LayOutMode();

    std::map<int, CState> m_mapStates;
    std::string m_strTitle;
    CSortedListBox m_choose;
    CSortedListBox m_process;
    std::vector<std::string> m_lstSpeedItems;
};
