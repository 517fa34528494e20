#pragma once
// The rules of the "File Type Property Setup" dialog (file-type entries, and their delete form):
// what it takes from the browser, how it opens on an entry or for a new one, which box enables or
// checks which, the gap that delete mode closes, and what OK hands back. The dialog only shows the
// control states and texts and forwards the user's gestures. User-interface thread only.
#include "editing/forms/CSortedListBox.h"
#include "editing/forms/FileTypeDlgTemplate.h"
#include "settings/DlgTemplate.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDirCopy;
class IBrowserState;

// The browser's folders that a setup run starts from (empty texts where the browser has none).
struct CSetupFolders {
    std::string m_strMenuOrSelectedPath;   // the tree's folder last right-clicked, else the selected one
    std::string m_strSourcePath;           // the folder last dragged, double-clicked or right-clicked
    std::string m_strCurrentPath;          // the browser's current folder ("My Computer" at the root)
    std::string m_strTargetPath;           // the folder last dropped on
};

// What a gesture asks of the dialog: messages to show in order, and whether it closes with OK.
struct CFormResult {
    std::vector<CDlgMessage> m_lstMessages;
    bool m_bClose = false;
};

class CFileTypeForm {
public:
    CFileTypeForm();

    // RunSetup's first part: keeps the entry and the mode and takes the starting folders.
    void TakeFolders(const CDirCopy* pEntry, bool bDelete, const CSetupFolders& folders);
    // The same from the browser's panes (none: no folders); asks the tree for its menu or selected
    // folder only in delete mode, since asking clears the tree's pending right-clicked folder.
    void TakeFolders(const CDirCopy* pEntry, bool bDelete, IBrowserState* pBrowser);
    // Opening the dialog, with the known file types for the choose-from list and the speed box.
    void Open(const std::vector<std::string>& lstKnownTypes);

    // The control states in template order, and one by id.
    const std::vector<CControlState>& GetStates() const { return m_lstStates; }
    const CControlState& GetState(int nId) const;
    std::string GetTitle() const;
    int GetHeight() const { return m_nHeight; }   // client height in dialog units

    // The boxes' texts; the dialog writes back what the user types.
    std::string m_strSourceText;
    std::string m_strDestinationText;
    std::string m_strSpeedText;
    CSortedListBox m_lstChoose;    // choose-from list (known file types)
    CSortedListBox m_lstProcess;   // to-process list
    // The speed box's drop-down items, in list order.
    const std::vector<std::string>& GetSpeedItems() const { return m_lstSpeedItems; }

    // A check box changed to `bChecked` (the user's click); its rule applies.
    void SetCheck(int nId, bool bChecked);
    // A click: the box toggles, then its rule applies.
    void Click(int nId) { SetCheck(nId, !GetState(nId).m_bChecked); }

    CFormResult AddEntry();   // "Add &Entry ->" and Enter in the speed box
    void Add();               // "&Add ->"
    void Remove();            // "<- &Remove"
    CFormResult Ok();

    // Decides whether a folder is a drive or mount point (replaceable for tests).
    std::function<bool(const std::string&)> m_fnIsWholeDrive;

    // The dialog's fields, read by the caller after OK.
    std::vector<std::string> m_listItems;
    uint32_t m_dwFlags = 0;
    std::string m_strDestination;
    std::string m_strSource;
    const CDirCopy* m_pEntry = nullptr;
    bool m_bSpeedBoxFocus = false;
    bool m_bDelete = false;

private:
    CControlState& State(int nId);
    void Enable(std::initializer_list<int> lstIds, bool bEnable);
    void Uncheck(std::initializer_list<int> lstIds);
    void ApplyRule(int nId);
    void CloseDeleteModeGap();

    std::vector<CControlState> m_lstStates;
    std::vector<std::string> m_lstSpeedItems;
    int m_nHeight = FILE_TYPE_DLG_HEIGHT;
};

// The destination a new entry proposes: the destination joined with the source's last component;
// empty stays empty, and a source without a "/" after its first character proposes the destination
// unchanged.
std::string ProposeDestination(const std::string& strSource, const std::string& strDestination);

// Whether a typed file type can become an item: not ".", not "..", and no "/".
bool IsValidTypeText(const std::string& strText);

inline constexpr char NO_TYPES_TEXT[] = "Warning!  There are no filetypes to process.  ";
inline constexpr char INVALID_TYPE_CAPTION[] = "Invalid characters";
inline constexpr char INVALID_TYPE_TEXT[] = "A file type cannot be blank, \".\" or \"..\" or hold a \"/\".";
inline constexpr char WHOLE_DRIVE_TEXT[] =
    "A drive or mount point cannot be deleted as a whole.  Choose a folder below it.";
