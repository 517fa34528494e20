/*
 * Shows the contents of one folder as a virtual list: the rows live in m_lstRows, and the list
 * control asks for text, icon and overlay by row number as it draws. A folder hint from the
 * document leads to FillFromNode, which lists, sorts and swaps in new rows; a header click
 * reorders the same rows. Selection and focus are kept by the control as row numbers, so each
 * change of m_lstRows has to carry them over and then rebuild the selected paths and status text.
 * The presentation is held in m_mode, loaded from the settings at construction and written back
 * when the top-level window closes.
 */
#include "browser/ui/CFileView.h"

#include "browser/CNameSpace.h"
#include "browser/ShownName.h"
#include "browser/CShellFolder.h"
#include "browser/CShellPidl.h"
#include "browser/CompareRows.h"
#include "browser/FileRowTexts.h"
#include "browser/FileRows.h"
#include "browser/ShellFlags.h"
#include "browser/ShellNodeData.h"
#include "browser/ui/CDriveView.h"
#include "browser/ui/CShellIcons.h"
#include "browser/ui/CTreeDropTarget.h"
#include "model/ui/CQMRDoc.h"
#include "resources/CommandIds.h"
#include "resources/DisplayText.h"
#include "settings/CAppContext.h"
#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace {

// The column number ties several places together: these two tables, profile::FILE_HEADER,
// CompareRows, and the literal 0 and 2 in GetItemText and SortByColumn. Moving or adding a column
// means changing them all.
constexpr int COLUMN_COUNT = 5;
const char* const COLUMN_TITLES[COLUMN_COUNT] = {"Name", "Size", "Type", "Modified", "Attributes"};
const wxAlignment COLUMN_ALIGN[COLUMN_COUNT] = {wxALIGN_LEFT, wxALIGN_RIGHT, wxALIGN_LEFT, wxALIGN_LEFT,
                                                wxALIGN_LEFT};

// Report with and without full-row selection both end in REPORT, as does an unknown value;
// ApplyMode sets the full-row part separately through EnableFullRowSelection.
EListViewType ToListType(int nType)
{
    switch (nType) {
    case CFileViewMode::TYPE_LARGE_ICON:
        return EListViewType::ICON;
    case CFileViewMode::TYPE_SMALL_ICON:
        return EListViewType::SMALL_ICON;
    case CFileViewMode::TYPE_LIST:
        return EListViewType::LIST;
    default:
        return EListViewType::REPORT;
    }
}

bool IsFileRow(const FileRowData& row)
{
    return row.m_nKind != EFileRowKind::OTHER;
}

// Judged by where the row lives, not by its own kind: whatever sits directly in My Computer
// counts, and a row without a parent folder does not. Callers test IsFileRow first, so this
// decides between rows that are not files.
bool IsDriveRow(const FileRowData& row)
{
    return row.parentFolder && row.parentFolder->GetKind() == CShellFolder::EKind::MY_COMPUTER;
}

} // namespace

CFileView::CFileView(wxWindow* pParent, CQMRDoc* pDocument, wxWindowID nId)
    : CListViewEx(pParent, nId, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN)
{
    // The selection stays visible, greyed, while another pane has the focus (and while a menu of
    // the list is open).
    SetInactiveSelection(true);
    // The theme's emblems over links and folders that cannot be read.
    if (const int nLink = CShellIcons::Get().GetEmblemIndex("emblem-symbolic-link"); nLink >= 0)
        SetOverlayImage(nLink, OVERLAY_LINK);
    // An emblem with a negative index is not registered. GetItemOverlay still returns its number
    // for such rows.
    if (const int nLocked = CShellIcons::Get().GetEmblemIndex("emblem-unreadable"); nLocked >= 0)
        SetOverlayImage(nLocked, OVERLAY_UNREADABLE);
    SetName("FileView");
    if (pDocument != nullptr)
        pDocument->AddView(this);
    SetImageList(CShellIcons::Get().GetSmallImages(), EListImages::SMALL);
    SetImageList(CShellIcons::Get().GetLargeImages(), EListImages::NORMAL);
    for (int n = 0; n < COLUMN_COUNT; ++n)
        InsertColumn(n, COLUMN_TITLES[n], COLUMN_ALIGN[n], profile::FILE_HEADER[static_cast<size_t>(n)].m_nDefault);
    // Has to follow the InsertColumn loop, since it sets the widths of existing columns, and
    // AddView, since the settings are reached through the document.
    LoadLayout();
    // Drops on the list are refused (the tree takes them).
    GetRowWindow()->SetDropTarget(new CRefuseDropTarget);
    // The layout is written while the frame still stands (its close event): by the time the
    // windows go, the frame can no longer be asked whether it is minimised.
    if (wxWindow* pTop = wxGetTopLevelParent(this); pTop != nullptr && pTop != this) {
        pTop->Bind(wxEVT_CLOSE_WINDOW, &CFileView::OnTopLevelClose, this);
        m_pTopLevel = pTop;
    }
}

CFileView::~CFileView()
{
    // The weak reference turns null by itself once the top-level window is destroyed, so the
    // handler is unbound just when that window outlives this view.
    if (m_pTopLevel != nullptr)
        m_pTopLevel->Unbind(wxEVT_CLOSE_WINDOW, &CFileView::OnTopLevelClose, this);
}

// Null when the view has no document or its context has no settings. LoadLayout then keeps the
// defaults and SaveLayout writes nothing.
CSettings* CFileView::GetSettings() const
{
    CQMRDoc* pDocument = GetDocument();
    return pDocument != nullptr ? pDocument->GetContext().m_pSettings : nullptr;
}

// ---- layout

void CFileView::LoadLayout()
{
    int nViewStyle = profile::VIEW_STYLE.m_nDefault;
    int nFullRow = profile::FULL_ROW_SEL.m_nDefault;
    if (CSettings* pSettings = GetSettings(); pSettings != nullptr) {
        for (int n = 0; n < COLUMN_COUNT; ++n) {
            const CProfileInt& value = profile::FILE_HEADER[static_cast<size_t>(n)];
            const int nWidth = pSettings->GetProfileInt(value.m_pszSection, value.m_pszEntry, value.m_nDefault);
            // Zero or less counts as absent.
            SetColumnWidth(n, nWidth > 0 ? nWidth : value.m_nDefault);
        }
        nViewStyle = pSettings->GetProfileInt(profile::VIEW_STYLE.m_pszSection, profile::VIEW_STYLE.m_pszEntry,
                                              profile::VIEW_STYLE.m_nDefault);
        nFullRow = pSettings->GetProfileInt(profile::FULL_ROW_SEL.m_pszSection, profile::FULL_ROW_SEL.m_pszEntry,
                                            profile::FULL_ROW_SEL.m_nDefault);
    }
    // Outside the settings test on purpose of order: without settings the defaults still have to
    // reach m_mode, and ApplyMode shows what m_mode holds.
    m_mode.Load(nViewStyle, nFullRow);
    ApplyMode();
}

void CFileView::SaveLayout()
{
    CSettings* pSettings = GetSettings();
    if (pSettings == nullptr)
        return;
    // A minimised frame does not have the size the user laid out, so the stored sizes and widths
    // are left as they were. The view style and full-row entries do not depend on the window's
    // size and are written below in either case.
    if (!IsFrameMinimized()) {
        const wxSize size = GetSize();
        pSettings->WriteProfileInt(profile::FILE_VIEW_SIZE_X.m_pszSection, profile::FILE_VIEW_SIZE_X.m_pszEntry,
                                   size.GetWidth());
        pSettings->WriteProfileInt(profile::FILE_VIEW_SIZE_Y.m_pszSection, profile::FILE_VIEW_SIZE_Y.m_pszEntry,
                                   size.GetHeight());
        if (m_mode.SavesColumnWidths()) {
            for (int n = 0; n < COLUMN_COUNT; ++n) {
                const CProfileInt& value = profile::FILE_HEADER[static_cast<size_t>(n)];
                pSettings->WriteProfileInt(value.m_pszSection, value.m_pszEntry, GetColumnWidth(n));
            }
        }
    }
    pSettings->WriteProfileInt(profile::VIEW_STYLE.m_pszSection, profile::VIEW_STYLE.m_pszEntry,
                               m_mode.GetViewStyleToSave());
    pSettings->WriteProfileInt(profile::FULL_ROW_SEL.m_pszSection, profile::FULL_ROW_SEL.m_pszEntry,
                               m_mode.GetFullRowSelToSave());
}

void CFileView::OnTopLevelClose(wxCloseEvent& event)
{
    // Lets the close event travel on to the frame's own handling; without it the event would end
    // here and the window would not close.
    event.Skip();
    SaveLayout();
}

void CFileView::ApplyMode()
{
    // Full-row selection first: switching into report type then paints once, with the new rows.
    EnableFullRowSelection(m_mode.IsFullRow());
    SetViewType(ToListType(m_mode.GetType()));
}

// ---- hints and commands

void CFileView::OnUpdate(CQMRView*, int nHint, void* pHint)
{
    // The hint's number is the sole guide to what pHint points at, so a sender of
    // HINT_FOLDER_SELECTED must pass a ShellNodeData.
    if (nHint == HINT_FOLDER_SELECTED && pHint != nullptr)
        FillFromNode(*static_cast<const ShellNodeData*>(pHint));
    // The delete hint carries no target, so the focus flag decides whether this list is the one
    // meant. The flag is kept by OnListFocusChanged.
    if (nHint == HINT_DELETE_SELECTED && m_bHasFocus && GetSelectedCount() > 0)
        SendDeleteSetup();
}

bool CFileView::OnCommand(int nId)
{
    if (nId >= ID_VIEW_STYLE_FIRST && nId <= ID_VIEW_STYLE_LAST) {
        m_mode.OnViewCommand(nId);
        ApplyMode();
        return true;
    }
    if (nId == ID_VIEWS_DROPDOWN) {
        m_mode.Cycle();
        ApplyMode();
        return true;
    }
    return false;
}

bool CFileView::OnUpdateCommand(int nId, wxUpdateUIEvent& event)
{
    if (nId >= ID_VIEW_STYLE_FIRST && nId <= ID_VIEW_STYLE_LAST) {
        event.Enable(true);
        event.Check(m_mode.IsChecked(nId));
        return true;
    }
    if (nId == ID_VIEWS_DROPDOWN) {
        event.Enable(true);
        return true;
    }
    return false;
}

int CFileView::GetViewStyleCommand() const
{
    for (int nId = ID_VIEW_STYLE_FIRST; nId <= ID_VIEW_STYLE_LAST; ++nId) {
        if (m_mode.IsChecked(nId))
            return nId;
    }
    // Reached when m_mode reports none of the five commands as checked; with the first command at
    // 110 this gives 113.
    return ID_VIEW_STYLE_FIRST + 3;
}

// ---- rows

bool CFileView::FillFromNode(const ShellNodeData& node)
{
    wxBusyCursor busy;
    // Filled apart from m_lstRows, so that a folder that cannot be bound returns before anything
    // on show has changed.
    std::vector<FileRowData> lstRows;
    std::string strWhy;
    if (!ListFolderRows(node, lstRows, &strWhy))
        return false;
    // Replaced on each successful fill, even by an empty string, so the reason given for an
    // earlier folder does not stay behind.
    m_strEmptyText = strWhy;

    // Refilling the folder on show (Refresh) keeps the user's place: the selected names, the focus
    // row's name and the top row.
    const bool bSameFolder = m_bFilled && node.strPath == m_strFolderPath;
    // Names, not row numbers, because files may have come or gone: with "b" selected at row 1 and
    // a new "a2" sorted in before it, "b" is found again at row 2. They are copies, as the rows
    // they come from are about to be replaced.
    std::unordered_set<std::string> setSelected;
    std::string strFocus;
    int nTop = 0;
    if (bSameFolder) {
        for (int nRow : GetSelectedRows())
            setSelected.emplace(m_lstRows[static_cast<size_t>(nRow)].GetName());
        if (const int nFocus = GetFocusedItem(); nFocus >= 0)
            strFocus = m_lstRows[static_cast<size_t>(nFocus)].GetName();
        nTop = GetTopItem();
    }

    // Comes before the swap of m_lstRows. GetStatusSummary and UpdateSelectedPaths index the rows
    // by selected row number without a range check, so an old selection must not meet a shorter
    // vector.
    DeleteAllItems();
    lstRows.shrink_to_fit(); // a large folder's rows without the growth's spare room
    m_lstRows = std::move(lstRows);
    m_strFolderPath = node.strPath;
    // Needed beside the path: m_strFolderPath is empty both before the first fill and for "My
    // Computer", so comparing paths alone would take a first fill of "My Computer" for a refresh.
    m_bFilled = true;
    const auto lessByName = [](const FileRowData& a, const FileRowData& b) { return CompareRows(a, b, 0) < 0; };
    std::stable_sort(m_lstRows.begin(), m_lstRows.end(), lessByName);
    SetItemCount(static_cast<int>(m_lstRows.size()));

    if (bSameFolder) {
        // Names that have vanished are simply not found and lose their selection. Should two rows
        // share a name, both are selected and the later one ends up with the focus.
        for (size_t n = 0; n < m_lstRows.size(); ++n) {
            const std::string_view strName = m_lstRows[n].GetName();
            if (!setSelected.empty() && setSelected.count(std::string(strName)) != 0)
                Select(static_cast<int>(n));
            if (!strFocus.empty() && strName == strFocus)
                SetFocusedItem(static_cast<int>(n));
        }
        // The top row is kept as a position, not a name: if two new rows were sorted in above it,
        // position 10 now holds what was row 8.
        ScrollList(0, nTop);
    }
    // Also needed for a different folder, where nothing was reselected: it drops the previous
    // folder's paths and renews the status text.
    UpdateSelectedPaths();
    return true;
}

void CFileView::SortByColumn(int nColumn)
{
    if (nColumn == 2) {
        // Sorting by type needs every row's type name (one look-up per extension).
        for (const FileRowData& row : m_lstRows)
            ResolveTypeName(row);
    }
    // Row numbers are sorted instead of the rows, so that each new position still tells its old
    // one. Rows c, a, b sorted by name give the order 1, 2, 0; a selection on c, old row 0,
    // therefore moves to new row 2.
    std::vector<int> lstOrder(m_lstRows.size());
    std::iota(lstOrder.begin(), lstOrder.end(), 0);
    // Stable: clicking the same header again gives the same order.
    std::stable_sort(lstOrder.begin(), lstOrder.end(), [&](int a, int b) {
        return CompareRows(m_lstRows[static_cast<size_t>(a)], m_lstRows[static_cast<size_t>(b)], nColumn) < 0;
    });
    std::vector<FileRowData> lstSorted;
    lstSorted.reserve(m_lstRows.size());
    std::vector<int> lstSelected;
    int nFocus = -1;
    const int nOldFocus = GetFocusedItem();
    for (size_t n = 0; n < lstOrder.size(); ++n) {
        const int nOld = lstOrder[n];
        lstSorted.push_back(std::move(m_lstRows[static_cast<size_t>(nOld)]));
        // Asks the control by the old number, which holds until SelectAll(false) below. The
        // moved-from row itself must not be read any more.
        if (IsSelected(nOld))
            lstSelected.push_back(static_cast<int>(n));
        if (nOld == nOldFocus)
            nFocus = static_cast<int>(n);
    }
    m_lstRows = std::move(lstSorted);
    // The control's selection is by number and would otherwise stay at the old positions, next to
    // the new ones set below.
    SelectAll(false);
    SetItemCount(static_cast<int>(m_lstRows.size()));
    for (int nRow : lstSelected)
        Select(nRow);
    SetFocusedItem(nFocus);
    UpdateSelectedPaths();
    // The row count is the same as before, but the contents of the rows have changed places, so
    // the whole row window is repainted.
    GetRowWindow()->Refresh(false);
}

// The returned reference and the cached m_pTypeName both point into the record held by
// CShellIcons, so that record has to stay at its address as long as rows refer to it. A second
// call for the same row returns at once.
const std::string& CFileView::ResolveTypeName(const FileRowData& row) const
{
    if (row.m_pTypeName != nullptr)
        return *row.m_pTypeName;
    CShellIcons& icons = CShellIcons::Get();
    const CShellIcons::CFileType* pType = nullptr;
    if (IsFileRow(row))
        pType = &icons.GetFileType(row.GetName());
    else if (IsDriveRow(row))
        pType = &icons.GetContentType("inode/mount-point");
    else
        pType = &icons.GetContentType("inode/directory");
    // The row's cached keys are the list's to fill in as it draws (the records are ours).
    FileRowData& mutableRow = const_cast<FileRowData&>(row);
    mutableRow.m_pTypeName = &pType->strName;
    // Files take their icon from the type record too. Folders and drives keep a negative image
    // here, and GetItemImage finds theirs by icon name.
    if (IsFileRow(row) && mutableRow.m_nImage < 0)
        mutableRow.m_nImage = pType->nImage;
    return pType->strName;
}

wxString CFileView::GetItemText(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= GetRowCount())
        return {};
    const FileRowData& row = m_lstRows[static_cast<size_t>(nRow)];
    switch (nColumn) {
    case 0:
        return ToDisplayText(ShownName(row.GetName()));
    case 2:
        return ToDisplayText(ResolveTypeName(row));
    default:
        return wxString::FromUTF8(FileRowCellText(row, nColumn));
    }
}

int CFileView::GetItemImage(int nRow) const
{
    if (nRow < 0 || nRow >= GetRowCount())
        return -1;
    const FileRowData& row = m_lstRows[static_cast<size_t>(nRow)];
    // A negative m_nImage means not looked up yet; the result is stored in the row, so later
    // paints stop here.
    if (row.m_nImage >= 0)
        return row.m_nImage;
    FileRowData& mutableRow = const_cast<FileRowData&>(row);
    if (IsFileRow(row)) {
        ResolveTypeName(row);
        return row.m_nImage;
    }
    // Folders and drives: the name space's icon name for the object.
    std::vector<std::string> lstNames;
    // Candidate names go from the specific to the general. The row's id list is relative to its
    // parent, so it is made absolute first; if that fails, just the general names remain.
    if (row.parentFolder) {
        CItemIdList absolute = CShellPidl::ParseAbsoluteItemList(*row.parentFolder, row.relativeId.Get());
        if (absolute)
            lstNames.push_back(CShellPidl::ItemIconName(row.parentFolder->GetNameSpace(), absolute.Get(),
                                                        SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON));
    }
    lstNames.emplace_back(IsDriveRow(row) ? "drive-harddisk" : "folder");
    lstNames.emplace_back("folder");
    lstNames.emplace_back("text-x-generic");
    mutableRow.m_nImage = CShellIcons::Get().GetIconIndex(lstNames);
    return row.m_nImage;
}

void CFileView::OnItemDoubleClick(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount() || GetDocument() == nullptr)
        return;
    // A copy: the tree's answer refills this list, which destroys the row.
    const FileRowData& row = m_lstRows[static_cast<size_t>(nRow)];
    ShellItemRef item{row.parentFolder, row.relativeId.Clone()};
    // The item lives on this stack frame, so a receiver that needs it after the call has to copy
    // it. The reference to the row must not be used after this line.
    GetDocument()->UpdateAllViews(this, HINT_OPEN_ITEM, &item);
}

int CFileView::GetItemOverlay(int nRow) const
{
    if (nRow < 0 || nRow >= GetRowCount())
        return 0;
    // Unreadable wins over link: a row that is both gets the unreadable emblem.
    const FileRowData& row = m_lstRows[static_cast<size_t>(nRow)];
    if (row.m_bUnreadable)
        return OVERLAY_UNREADABLE;
    return row.m_bLink ? OVERLAY_LINK : 0;
}

wxString CFileView::GetEmptyText() const
{
    return wxString::FromUTF8(m_strEmptyText);
}

bool CFileView::OnListKey(const wxKeyEvent& event)
{
    const int nKey = event.GetKeyCode();
    const int nModifiers = event.GetModifiers();
    if ((nKey == WXK_RETURN || nKey == WXK_NUMPAD_ENTER) && nModifiers == wxMOD_NONE) {
        const int nFocus = GetFocusedItem();
        // Enter on a file, or with no focus row, is reported as not handled and does not reach the
        // base class either.
        if (nFocus < 0 || nFocus >= GetRowCount() || !GetRowData(nFocus).IsFolder())
            return false;
        OnItemDoubleClick(nFocus);
        return true;
    }
    if ((nKey == 'L' || nKey == 'l') && nModifiers == wxMOD_CONTROL) {
        // The path box is opened through the tree's event queue, after this key event has
        // finished; a pending call is dropped if the tree is destroyed first. The key counts as
        // handled even when there is no tree.
        if (CDriveView* pTree = GetDocument() != nullptr
                                    ? dynamic_cast<CDriveView*>(GetDocument()->FindView(VIEW_DRIVE_TREE))
                                    : nullptr)
            pTree->CallAfter([pTree] { pTree->ShowPathBox(); });
        return true;
    }
    // Modifiers are compared exactly, so Ctrl+Backspace or Ctrl+Alt+Up falls through to the base
    // class.
    const bool bUp = (nKey == WXK_BACK && nModifiers == wxMOD_NONE) ||
                     ((nKey == WXK_UP || nKey == WXK_NUMPAD_UP) && nModifiers == wxMOD_ALT);
    if (bUp) {
        CDriveView* pTree =
            GetDocument() != nullptr ? dynamic_cast<CDriveView*>(GetDocument()->FindView(VIEW_DRIVE_TREE)) : nullptr;
        if (pTree != nullptr)
            pTree->SelectParentFolder();
        return true;
    }
    return CListViewEx::OnListKey(event);
}

void CFileView::OnColumnClick(int nColumn)
{
    if (nColumn >= 0 && nColumn < COLUMN_COUNT)
        SortByColumn(nColumn);
}

void CFileView::OnListFocusChanged(bool bGained)
{
    m_bHasFocus = bGained;
}

void CFileView::OnSelectionChanged()
{
    UpdateSelectedPaths();
}

// Does nothing when the list stands in a window that is not a wxFrame, or in a frame without a
// status bar.
void CFileView::UpdateStatusBar()
{
    auto* pFrame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
    if (pFrame == nullptr || pFrame->GetStatusBar() == nullptr)
        return;
    pFrame->GetStatusBar()->SetStatusText(wxString::FromUTF8(GetStatusSummary()), 0);
}

// Folders count as selected rows but add no bytes: a folder and two files of 1000 and 24 bytes
// give 3 selected, 1024 bytes and bFiles true. That flag tells a selection of empty files from one
// of folders alone, since both add up to 0 bytes.
std::string CFileView::GetStatusSummary() const
{
    uint64_t qwBytes = 0;
    bool bFiles = false;
    const std::vector<int> lstSelected = GetSelectedRows();
    for (int nRow : lstSelected) {
        const FileRowData& row = m_lstRows[static_cast<size_t>(nRow)];
        if (row.IsFolder())
            continue;
        bFiles = true;
        qwBytes += row.m_qwSize;
    }
    return ListStatusText(GetRowCount(), static_cast<int>(lstSelected.size()), qwBytes, bFiles);
}

// Rebuilds the list from nothing on each call. A row that has no path is left out, so three
// selected rows may give two paths, and a position in this list must not be taken for a position
// in GetSelectedRows.
void CFileView::UpdateSelectedPaths()
{
    UpdateStatusBar();
    m_lstSelectedPaths.clear();
    for (int nRow : GetSelectedRows()) {
        const FileRowData& row = m_lstRows[static_cast<size_t>(nRow)];
        std::string strPath;
        if (row.parentFolder && row.parentFolder->GetPathOf(row.relativeId.Get(), strPath))
            m_lstSelectedPaths.push_back(std::move(strPath));
    }
}
