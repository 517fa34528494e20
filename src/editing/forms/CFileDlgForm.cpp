/*
 * Keeps the rules of the copy and delete setup dialog: which controls are shown, enabled and
 * checked, which names are to be processed, and which entry flags result. RunSetupOpen resets the
 * control states, loads them from an entry or the browser and lays out the mode; clicks, typed
 * names and list moves then change them. Ok checks the outcome and writes the flags, lists and
 * paths to the members that TakeResult hands over, so TakeResult belongs after an Ok that returned
 * true. The control states share one map, and m_bFiles and m_bDelete choose the mode.
 */
#include "editing/forms/CFileDlgForm.h"

#include "model/IBrowserState.h"
#include "editing/forms/CFileTypeForm.h"
#include "editing/forms/WholeDrivePath.h"
#include "model/CDirCopy.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/FolderEnum.h"
#include "settings/StringTable.h"

#include <algorithm>
#include <array>

namespace {

using F = CFileDlgForm;

constexpr auto FILE_DLG_TEMPLATE = std::to_array<CDlgItem>({
    {F::IDC_SOURCE_LABEL, EDlgItem::LABEL, "So&urce folder:", 14, 10, 61, 10},
    {F::IDC_SOURCE, EDlgItem::EDIT, "", 84, 10, 168, 12},
    {F::IDC_SOURCE_BROWSE, EDlgItem::BUTTON, "...", 255, 10, 20, 13},
    {F::IDC_DEST_LABEL, EDlgItem::LABEL, "D&estination folder:", 13, 27, 69, 10},
    {F::IDC_DEST, EDlgItem::EDIT, "", 84, 27, 168, 12},
    {F::IDC_DEST_BROWSE, EDlgItem::BUTTON, "...", 255, 27, 20, 13},
    {F::IDC_DELETE_FOLDERS, EDlgItem::CHECK, "&Delete selected folders ", 37, 34, 114, 10, DI_HIDDEN},
    {F::IDC_SUBFOLDERS, EDlgItem::CHECK, "&Include sub folders", 37, 45, 95, 11},
    {F::IDC_KEEP_STRUCTURE, EDlgItem::CHECK, "&Preserve folder structure", 181, 46, 94, 11, DI_DISABLED},
    {F::IDC_SYNC, EDlgItem::CHECK, "&Sync Files (overwrite older files)", 37, 58, 129, 12},
    {F::IDC_INCREMENTAL, EDlgItem::CHECK, "Incremental bac&kup", 181, 60, 79, 10},
    {F::IDC_ALL_BUT, EDlgItem::CHECK, "Process all &but specified files (in Files to process listbox below)", 37,
     72, 225, 10},
    // In its row's place in the tab order (the first layout reached it last, after "Ad&vanced >>").
    {F::IDC_OVERWRITE_READONLY, EDlgItem::CHECK, "Overwrite Read Only Files", 37, 85, 97, 10},
    {F::IDC_SPEED_LABEL, EDlgItem::LABEL, "Speed typing &box", 12, 97, 74, 9},
    {F::IDC_SPEED_BOX, EDlgItem::COMBO, "", 12, 107, 98, 104},
    {F::IDC_ADD_ENTRY, EDlgItem::BUTTON, "Add &Entry ->", 119, 107, 51, 14},
    {F::IDC_FOLDER_TYPES, EDlgItem::BUTTON, "File T&ype Setup", 213, 107, 62, 14, DI_HIDDEN},
    {F::IDC_CHOOSE_LABEL, EDlgItem::LABEL, "Files to c&hoose from", 11, 124, 88, 9},
    {F::IDC_CHOOSE_LIST, EDlgItem::LIST, "", 11, 133, 100, 74},
    {F::IDC_ADD, EDlgItem::BUTTON, "&Add ->", 119, 149, 51, 15},
    {F::IDC_REMOVE, EDlgItem::BUTTON, "<- &Remove", 119, 171, 51, 14},
    {F::IDC_PROCESS_LABEL, EDlgItem::LABEL, "Files &to process", 178, 124, 67, 9},
    {F::IDC_PROCESS_LIST, EDlgItem::LIST, "", 178, 133, 97, 74},
    {F::IDC_OK, EDlgItem::BUTTON, "OK", 58, 216, 52, 16},
    {F::IDC_CANCEL, EDlgItem::BUTTON, "Cancel", 118, 216, 52, 16},
    {F::IDC_ADVANCED, EDlgItem::BUTTON, "Ad&vanced >>", 178, 216, 52, 16},
});

constexpr CDlgTemplate FILE_DLG{"Copy File Property Setup", 287, 242, FILE_DLG_TEMPLATE};

// The rows of option boxes, top to bottom, as [top, next row's top). A row none of whose controls
// is shown closes up: everything below it moves up by its height and the dialog gets shorter.
// Controls from the speed typing box down are never hidden.
struct CRow {
    int nTop;
    int nNext;
};
// The rows must stay in ascending order, because GetTop stops at the first one that ends below the
// control's top. Each nNext is the following nTop, so a control from 27 to 96 belongs to exactly
// one row.
constexpr CRow CLOSING_ROWS[] = {
    {27, 45},   // destination (and "Delete selected folders ")
    {45, 58},   // include sub folders, preserve folder structure
    {58, 72},   // sync, incremental backup
    {72, 85},   // process all but
    {85, 97},   // overwrite read-only files
};

constexpr char FOLDER_ALL_BUT_TEXT[] = "Process all &but specified folders (in Files to process listbox below)";
constexpr char FOLDERS_DEFAULT_TEXT[] =
    "No file types were selected for the given folders.  *.* will be used.  To set file types click on the "
    "\"File Type Setup\" button.";
constexpr char FILE_TYPES_TEXT[] =
    "File types cannot be added in the File Setup Dialog.  Activate the folders setup dialog to add file types.";
constexpr char BAD_NAME_TEXT[] =
    "A name to process cannot be empty, blank, \".\" or \"..\", longer than 255 bytes, or hold a \"/\" (only the "
    "drives of My Computer are whole paths).";
constexpr size_t NAME_MAX_BYTES = 255;   // the longest name a folder can hold

} // namespace

const CDlgTemplate& CFileDlgForm::GetTemplate() { return FILE_DLG; }

// The whole-drive test starts as IsDriveOrMountPoint; Ok runs it on the full path of each folder
// to delete.
CFileDlgForm::CFileDlgForm()
    : m_fnIsWholeDrive([](const std::string& strPath) { return IsDriveOrMountPoint(strPath); })
{
}

// --- the lists ---

// --- state ---

const CFileDlgForm::CState* CFileDlgForm::FindState(int nId) const
{
    // Looks up without inserting, so a query for an unknown id leaves the map alone and the
    // getters answer false or an empty label.
    auto it = m_mapStates.find(nId);
    return it == m_mapStates.end() ? nullptr : &it->second;
}

bool CFileDlgForm::IsShown(int nId) const
{
    const CState* pState = FindState(nId);
    return pState != nullptr && pState->m_bShown;
}

bool CFileDlgForm::IsEnabled(int nId) const
{
    const CState* pState = FindState(nId);
    return pState != nullptr && pState->m_bEnabled;
}

bool CFileDlgForm::IsChecked(int nId) const
{
    const CState* pState = FindState(nId);
    return pState != nullptr && pState->m_bChecked;
}

const char* CFileDlgForm::GetLabel(int nId) const
{
    const CState* pState = FindState(nId);
    return pState == nullptr ? "" : pState->m_pszLabel;
}

int CFileDlgForm::GetTop(int nId) const
{
    const CDlgItem* pItem = FindDlgItem(FILE_DLG.m_items, nId);
    if (pItem == nullptr)
        return 0;
    // "Delete selected folders " overlaps the destination box in the template; it is shown only
    // where the destination is not, and then takes its place.
    int nTop = nId == IDC_DELETE_FOLDERS && !IsShown(IDC_DEST) ? CLOSING_ROWS[0].nTop : pItem->m_nY;
    for (const CRow& row : CLOSING_ROWS) {
        // A closed row moves only what lies below it. The test uses the template's top and not
        // nTop, because the rows are given in template coordinates while nTop shrinks along the
        // way.
        if (row.nNext > pItem->m_nY)
            break;
        const bool bRowShown = std::any_of(FILE_DLG.m_items.begin(), FILE_DLG.m_items.end(), [&](const CDlgItem& item) {
            return item.m_nY >= row.nTop && item.m_nY < row.nNext && IsShown(item.m_nId);
        });
        if (!bRowShown)
            nTop -= row.nNext - row.nTop;
    }
    return nTop;
}

// Deleting files closes four rows, 18 + 13 + 14 + 12 = 57 units: OK moves from 216 to 159 and the
// height goes from 242 to 185.
int CFileDlgForm::GetDialogHeight() const
{
    // The OK row's place says how much has closed up above it.
    return FILE_DLG.m_nHeight - (FindDlgItem(FILE_DLG.m_items, IDC_OK)->m_nY - GetTop(IDC_OK));
}

void CFileDlgForm::ResetControls()
{
    // The map is emptied first to drop the check marks of the last use, as the loop sets only
    // visibility, enabling and label.
    m_mapStates.clear();
    for (const CDlgItem& item : FILE_DLG.m_items) {
        CState& state = State(item.m_nId);
        state.m_bShown = (item.m_dwStyle & DI_HIDDEN) == 0;
        state.m_bEnabled = (item.m_dwStyle & DI_DISABLED) == 0;
        state.m_pszLabel = item.m_pszText;
    }
    m_strTitle = FILE_DLG.m_pszTitle;
}

bool CFileDlgForm::IsValidItemName(const std::string& strSource, const std::string& strName)
{
    // A name no file can have matches nothing: blank, or longer than a name may be.
    if (strName.empty() || strName == "." || strName == ".." || TrimAscii(strName).empty())
        return false;
    // Without a slash only the length is left to test, in bytes and not characters: 255 pass, 256
    // do not.
    if (strName.find('/') == std::string::npos)
        return strName.size() <= NAME_MAX_BYTES;
    // A name with a slash is accepted only as a whole path, and only while the source is
    // MY_COMPUTER.
    if (strSource != MY_COMPUTER || strName.front() != '/')
        return false;
    // A drive of the root: a whole path without "." or ".." steps.
    size_t nStart = 1;
    // Looks at each part between slashes: "/media/disk" gives "media" and then "disk". The <= lets
    // the empty part after a last slash be looked at too; empty parts pass, so "/" alone is
    // accepted.
    while (nStart <= strName.size()) {
        size_t nEnd = strName.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = strName.size();
        const std::string_view part(strName.data() + nStart, nEnd - nStart);
        if (part == "." || part == ".." || part.size() > NAME_MAX_BYTES)
            return false;
        nStart = nEnd + 1;
    }
    return true;
}

// --- opening ---

void CFileDlgForm::RunSetupOpen(IBrowserState* pBrowser, bool bFiles, const CDirCopy* pEntry, bool bDelete)
{
    m_bFiles = bFiles;
    m_pEntry = pEntry;
    m_bDelete = bDelete;
    m_dwFlags = 0;
    m_lstSelection.clear();
    // Without a browser the source and destination keep their values from the last use, and an
    // empty target path likewise leaves the last destination in place.
    if (pBrowser != nullptr) {
        m_strSource = pBrowser->GetCurrentPath();
        std::string strTarget = pBrowser->GetTargetPath();
        if (!strTarget.empty())
            m_strDestination = std::move(strTarget);
        // A delete takes the names selected in the browser, a copy the names of a drop. A drop of
        // another kind leaves the selection empty.
        if (bDelete) {
            m_lstSelection = pBrowser->GetSelectedNames();
        } else {
            IBrowserState::CDrop drop = pBrowser->GetDrop();
            if (drop.nKind == IBrowserState::EDropKind::NAMES)
                m_lstSelection = std::move(drop.lstNames);
        }
    }

    m_listItems.clear();
    m_listFolderTypes.clear();
    // Has to run before the boxes are set below and before LayOutMode, since it puts each control
    // back to its template state.
    ResetControls();
    m_choose.Clear();
    m_process.Clear();
    m_lstSpeedItems.clear();
    m_strSpeedText.clear();

    if (pEntry != nullptr) {
        // The entry's flags are taken whole. Bits that have no box here, such as the attribute
        // filter, are carried through, because Ok changes only the bits it names.
        m_dwFlags = pEntry->m_dwFlags;
        if ((m_dwFlags & EF_SUBFOLDERS) != 0) {
            SetChecked(IDC_SUBFOLDERS, true);
            State(IDC_KEEP_STRUCTURE).m_bEnabled = true;
            SetChecked(IDC_KEEP_STRUCTURE, (m_dwFlags & EF_KEEP_STRUCTURE) != 0);
        } else {
            // Without sub folders the structure box stays disabled and unchecked, so the flag is
            // brought into line with it.
            m_dwFlags &= ~EF_KEEP_STRUCTURE;
        }
        if (!m_bDelete) {
            // The two options exclude each other, so the one that is set disables the other box.
            // If an entry holds both bits, sync wins, and the incremental box stays unchecked.
            if ((m_dwFlags & EF_SYNC) != 0) {
                SetChecked(IDC_SYNC, true);
                State(IDC_INCREMENTAL).m_bEnabled = false;
            } else if ((m_dwFlags & EF_INCREMENTAL) != 0) {
                SetChecked(IDC_INCREMENTAL, true);
                State(IDC_SYNC).m_bEnabled = false;
            }
        }
        SetChecked(IDC_ALL_BUT, (m_dwFlags & EF_ALL_BUT) != 0);
        SetChecked(IDC_OVERWRITE_READONLY, (m_dwFlags & EF_OVERWRITE_READONLY) != 0);
        m_strSourceText = pEntry->m_strSource;
        m_strDestText = pEntry->m_strDest;
        m_listFolderTypes = pEntry->m_lstFolderTypes;
        // An entry with file types is treated as a folder entry, whatever bFiles said. This has to
        // come before the delete box, FillChooseList and LayOutMode, which depend on m_bFiles.
        if (!m_listFolderTypes.empty())
            m_bFiles = false;
        for (const std::string& strItem : pEntry->m_lstProcess)
            m_process.Add(strItem);
        // The box is offered only for deleting folders; an entry that is not a delete entry keeps
        // its sub folders box as it was.
        if (!m_bFiles && m_bDelete && (m_dwFlags & EF_DELETE_FOLDERS) != 0)
            Click(IDC_DELETE_FOLDERS);
        // Lists the entry's own source, which may differ from the browser's folder in m_strSource.
        FillChooseList(pEntry->m_strSource);
    } else {
        // A new entry starts with no attribute filter.
        m_dwFlags = EF_NO_ATTRIBUTES;
        m_strSourceText = m_strSource;
        m_strDestText = m_strDestination;
        // Invalid names are left out without a message, and of names that differ only in case the
        // first one stays.
        for (const std::string& strName : m_lstSelection) {
            if (IsValidItemName(m_strSource, strName) && !m_process.ContainsNoCase(strName))
                m_process.Add(strName);
        }
        FillChooseList(m_strSource);
    }
    // Comes last because the entry's file types may have changed m_bFiles above.
    LayOutMode();
}

void CFileDlgForm::FillChooseList(const std::string& strFolder)
{
    platform::CFolderListing listing;
    if (strFolder.empty() || !platform::EnumerateFolder(strFolder, listing))
        return;   // an unreadable folder lists nothing, without a message
    for (size_t i = 0; i < listing.GetCount(); ++i) {
        const platform::CFindData& data = listing.Get(i);
        const bool bFolder = data.nKind == platform::EFileKind::FOLDER;
        if (data.strName == "." || data.strName == "..")
            continue;
        // In file mode this skips the folders, in folder mode everything that is not a folder.
        if (bFolder == m_bFiles)
            continue;
        const std::string strName(data.strName);
        m_choose.Add(strName);
        // Inserting at the upper bound keeps the speed items sorted as they come in, with a name
        // that compares equal going after those already there. This relies on the vector being in
        // Compare order; RunSetupOpen empties it before the fill.
        m_lstSpeedItems.insert(std::upper_bound(m_lstSpeedItems.begin(), m_lstSpeedItems.end(), strName,
                                                  [](const std::string& a, const std::string& b) { return CSortedListBox::Compare(a, b) < 0; }),
                               strName);
    }
}

// Applies the mode on top of the template's state and never undoes what another mode changed, so
// ResetControls has to come before it.
void CFileDlgForm::LayOutMode()
{
    if (m_bFiles) {
        Hide(IDC_SUBFOLDERS);
        Hide(IDC_KEEP_STRUCTURE);
        m_strTitle = m_bDelete ? "Delete File Property Setup" : "Copy File Property Setup";
    } else {
        State(IDC_FOLDER_TYPES).m_bShown = true;
        State(IDC_ALL_BUT).m_pszLabel = FOLDER_ALL_BUT_TEXT;
        Hide(IDC_ALL_BUT);
        State(IDC_CHOOSE_LABEL).m_pszLabel = "Folders to c&hoose from";
        State(IDC_PROCESS_LABEL).m_pszLabel = "Folders &to process";
        m_strTitle = m_bDelete ? "Delete Folder Property Setup" : "Copy Folder Property Setup";
        if (m_bDelete)
            State(IDC_DELETE_FOLDERS).m_bShown = true;
    }
    // Applies to both files and folders. With folders the "Delete selected folders " box keeps the
    // destination's row open; with files that row closes.
    if (m_bDelete) {
        for (int nId : {IDC_DEST_LABEL, IDC_DEST, IDC_DEST_BROWSE, IDC_SYNC, IDC_INCREMENTAL, IDC_KEEP_STRUCTURE,
                        IDC_OVERWRITE_READONLY})
            Hide(nId);
    }
}

// --- gestures ---

void CFileDlgForm::Click(int nId)
{
    CState& state = State(nId);
    if (!state.m_bEnabled)
        return;
    // The box is toggled before the handlers run, because they read the new state through
    // IsChecked.
    state.m_bChecked = !state.m_bChecked;
    switch (nId) {
    case IDC_SUBFOLDERS:
        OnSubFolders();
        break;
    case IDC_DELETE_FOLDERS:
        OnDeleteFolders();
        break;
    case IDC_SYNC:
        OnSyncOrIncremental(IDC_SYNC, IDC_INCREMENTAL);
        break;
    case IDC_INCREMENTAL:
        OnSyncOrIncremental(IDC_INCREMENTAL, IDC_SYNC);
        break;
    default:
        break;
    }
}

void CFileDlgForm::OnSubFolders()
{
    const bool bChecked = IsChecked(IDC_SUBFOLDERS);
    // The structure box can be used only while sub folders is checked. Unchecking sub folders also
    // clears it, so that Ok removes both bits together.
    State(IDC_KEEP_STRUCTURE).m_bEnabled = bChecked;
    if (!bChecked)
        SetChecked(IDC_KEEP_STRUCTURE, false);
}

void CFileDlgForm::OnDeleteFolders()
{
    // Checking this box clears and disables both sub folder options. Unchecking it enables sub
    // folders again but does not bring its earlier check back, and the structure box stays
    // disabled until sub folders is checked.
    if (IsChecked(IDC_DELETE_FOLDERS)) {
        State(IDC_SUBFOLDERS).m_bEnabled = false;
        SetChecked(IDC_SUBFOLDERS, false);
        SetChecked(IDC_KEEP_STRUCTURE, false);
        State(IDC_KEEP_STRUCTURE).m_bEnabled = false;
    } else {
        State(IDC_SUBFOLDERS).m_bEnabled = true;
    }
}

// Serves both boxes, with the ids swapped by the caller. Checking one clears and disables the
// other; unchecking it leaves both free, so choosing neither is possible.
void CFileDlgForm::OnSyncOrIncremental(int nId, int nOther)
{
    if (IsChecked(nId)) {
        State(nOther).m_bEnabled = false;
        SetChecked(nOther, false);
    } else {
        State(nOther).m_bEnabled = true;
    }
}

// Returns true only when there is a message to show. False covers a name that was added as well as
// an empty box or a name already listed, where nothing changes.
bool CFileDlgForm::AddEntry(CDlgMessage& message)
{
    const std::string strText = m_strSpeedText;
    // Only a leading wildcard counts as a file type: "*.txt" brings this message, while
    // "report*.txt" goes on to the name check.
    if (!strText.empty() && (strText.front() == '*' || strText.front() == '?')) {
        message = {"file-types", FILE_TYPES_TEXT, "Invalid characters"};
        return true;
    }
    if (strText.empty())
        return false;
    // Checked against the source box's present text, since m_strSource takes over that text only
    // in Ok.
    if (!IsValidItemName(m_strSourceText, strText)) {
        message = {"bad-name", BAD_NAME_TEXT, "Invalid characters"};
        return true;
    }
    if (m_process.ContainsNoCase(strText))
        return false;
    // The box is emptied only after a name was added; a refused or already listed name stays there
    // to be edited.
    m_process.Add(strText);
    m_strSpeedText.clear();
    return false;
}

void CFileDlgForm::AddSelected()
{
    // The names are copied and stay in the choose list, so the test for a listed name is what
    // keeps a second Add from making duplicates.
    for (const std::string& strItem : m_choose.GetSelectedTexts()) {
        if (!m_process.ContainsNoCase(strItem))
            m_process.Add(strItem);
    }
    m_choose.Select(0, true);
}

void CFileDlgForm::RemoveSelected()
{
    m_process.RemoveSelected();
    m_process.Select(0, true);
}

void CFileDlgForm::SetSourceFolder(const std::string& strFolder)
{
    // Both are set because Ok copies the box's text over m_strSource: a folder stored in
    // m_strSource alone would be lost. SetDestinationFolder does the same for its pair.
    m_strSource = strFolder;
    m_strSourceText = strFolder;
}

void CFileDlgForm::SetDestinationFolder(const std::string& strFolder)
{
    m_strDestination = strFolder;
    m_strDestText = strFolder;
}

// --- OK ---

bool CFileDlgForm::Ok(std::vector<CDlgMessage>& lstMessages)
{
    // Whole folders are never deleted where they are a drive or a mount point ("My Computer" lists
    // the drives by their whole paths).
    if (m_bDelete && !m_bFiles && IsChecked(IDC_DELETE_FOLDERS) && m_fnIsWholeDrive) {
        // Runs before any flag or list is changed, so a refusal leaves the earlier results as they
        // were. One matching folder refuses the whole OK.
        for (const std::string& strItem : m_process.GetTexts()) {
            std::string strPath = strItem;
            // Joins the source and the name with exactly one slash added where needed: "/home" and
            // "docs" give "/home/docs", "/" and "docs" give "/docs". Under MY_COMPUTER the item is
            // already a whole path.
            if (m_strSourceText != MY_COMPUTER) {
                strPath = m_strSourceText;
                if (strPath.empty() || strPath.back() != '/')
                    strPath += '/';
                strPath += strItem;
            }
            if (m_fnIsWholeDrive(strPath)) {
                lstMessages.push_back({"whole-drive", WHOLE_DRIVE_TEXT, LoadString(IDS_APP_TITLE), CDlgMessage::EIcon::STOP});
                return false;
            }
        }
    }
    if (!m_bFiles)
        m_dwFlags |= EF_FOLDERS;
    // m_dwFlags still holds what RunSetupOpen loaded, so a bit has to be cleared as well as set;
    // otherwise an old delete bit would survive in the result.
    if (m_bDelete)
        m_dwFlags |= EF_DELETE;
    else
        m_dwFlags &= ~EF_DELETE;
    if (m_bDelete && IsChecked(IDC_DELETE_FOLDERS))
        m_dwFlags |= EF_DELETE_FOLDERS;
    else
        m_dwFlags &= ~EF_DELETE_FOLDERS;
    m_listItems = m_process.GetTexts();
    // This message only informs: "*.*" is filled in and Ok still returns true, so a caller has to
    // look at lstMessages after success too.
    if (!m_bFiles && !m_bDelete && m_listFolderTypes.empty()) {
        lstMessages.push_back({"folders-default", FOLDERS_DEFAULT_TEXT, "Folders Default"});
        m_listFolderTypes.push_back("*.*");
    }
    struct CBoxBit {
        int nId;
        uint32_t dwBit;
    };
    static constexpr CBoxBit BOX_BITS[] = {
        {IDC_SUBFOLDERS, EF_SUBFOLDERS}, {IDC_SYNC, EF_SYNC}, {IDC_INCREMENTAL, EF_INCREMENTAL},
        {IDC_KEEP_STRUCTURE, EF_KEEP_STRUCTURE}, {IDC_ALL_BUT, EF_ALL_BUT},
        {IDC_OVERWRITE_READONLY, EF_OVERWRITE_READONLY},
    };
    // Writes each box's bit both ways, so unchecking a box of an edited entry takes its option
    // away. The check state alone decides here, not whether the box is shown or enabled.
    for (const CBoxBit& box : BOX_BITS) {
        if (IsChecked(box.nId))
            m_dwFlags |= box.dwBit;
        else
            m_dwFlags &= ~box.dwBit;
    }
    // The texts become the stored folders only on success; RunSetupOpen falls back on them when it
    // gets no browser.
    m_strSource = m_strSourceText;
    m_strDestination = m_strDestText;
    return true;
}

CSetupResult CFileDlgForm::TakeResult()
{
    CSetupResult result;
    result.strSource = m_strSource;
    result.strDestination = m_strDestination;
    result.dwFlags = m_dwFlags;
    // The items are moved out, so a second call returns none until Ok fills the list again. The
    // folder types are copied and stay in the form until the next RunSetupOpen.
    result.lstItems = std::move(m_listItems);
    result.lstFolderTypes = m_listFolderTypes;
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    m_listItems.clear();
    return result;
}
