#include "editing/ui/CQMREditView.h"

#include "settings/CSettings.h"
#include "settings/ProfileValues.h"
#include "settings/StringTable.h"
#include "settings/CAppContext.h"
#include "editing/EntryDeletion.h"
#include "editing/ui/EntryImages.h"
#include "model/CBatch.h"
#include "model/ui/CQMRDoc.h"
#include "resources/CommandIds.h"
#include "resources/DisplayText.h"

#include <wx/event.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

namespace {

constexpr int COLUMN_COUNT = 5;
const char* const COLUMN_TITLES[COLUMN_COUNT] = {"Source Folder", "Destination Folder", "File Types, Folders, Files",
                                                 "File Types in Folders", "Action"};

} // namespace

CQMREditView::CQMREditView(wxWindow* pParent, CQMRDoc* pDocument, wxWindowID nId)
    : CListViewEx(pParent, nId)
{
    // The selection shows only while the list has the focus; full-row selection as the base sets it.
    SetShowSelectionAlways(false);
    if (pDocument != nullptr)
        pDocument->AddView(this);
    AssignImageList(CreateEntryImageList(), EListImages::SMALL);
    for (int n = 0; n < COLUMN_COUNT; ++n)
        InsertColumn(n, COLUMN_TITLES[n], wxALIGN_LEFT, profile::EDIT_HEADER[static_cast<size_t>(n)].m_nDefault);
    LoadColumnWidths();

    for (int nMenuId : {ID_ENTRY_MENU_EDIT, ID_ENTRY_MENU_DELETE, ID_ENTRY_MENU_ADD_SCRIPT, ID_ENTRY_MENU_NEW, ID_ENTRY_MENU_PREVIEW,
                       ID_ENTRY_MENU_SCHEDULE})
        Bind(wxEVT_MENU, &CQMREditView::OnMenuCommand, this, nMenuId);
    // The widths are written while the frame still stands (its close event), not as the windows
    // go: by then the frame can no longer be asked whether it is minimised.
    if (wxWindow* pTop = wxGetTopLevelParent(this); pTop != nullptr && pTop != this) {
        pTop->Bind(wxEVT_CLOSE_WINDOW, &CQMREditView::OnTopLevelClose, this);
        m_pTopLevel = pTop;
    }
}

CQMREditView::~CQMREditView()
{
    // A view that goes before its frame must not leave the frame's close event calling into it.
    if (m_pTopLevel != nullptr)
        m_pTopLevel->Unbind(wxEVT_CLOSE_WINDOW, &CQMREditView::OnTopLevelClose, this);
}

CSettings* CQMREditView::GetSettings() const
{
    // Null without a document, so both callers check the result before they use it.
    CQMRDoc* pDocument = GetDocument();
    return pDocument != nullptr ? pDocument->GetContext().m_pSettings : nullptr;
}

void CQMREditView::LoadColumnWidths()
{
    CSettings* pSettings = GetSettings();
    if (pSettings == nullptr)
        return;
    for (int n = 0; n < COLUMN_COUNT; ++n) {
        const CProfileInt& value = profile::EDIT_HEADER[static_cast<size_t>(n)];
        const int nWidth = pSettings->GetProfileInt(value.m_pszSection, value.m_pszEntry, value.m_nDefault);
        // Zero or less (a column dragged shut, a damaged value) gives the default back.
        SetColumnWidth(n, nWidth > 0 ? nWidth : value.m_nDefault);
    }
}

void CQMREditView::SaveLayout()
{
    CSettings* pSettings = GetSettings();
    // Leaving early keeps the values of an earlier save instead of storing sizes taken from a
    // minimised frame.
    if (pSettings == nullptr || IsFrameMinimized())
        return;
    const wxSize size = GetSize();
    pSettings->WriteProfileInt(profile::EDIT_VIEW_SIZE_X.m_pszSection, profile::EDIT_VIEW_SIZE_X.m_pszEntry,
                               size.GetWidth());
    pSettings->WriteProfileInt(profile::EDIT_VIEW_SIZE_Y.m_pszSection, profile::EDIT_VIEW_SIZE_Y.m_pszEntry,
                               size.GetHeight());
    for (int n = 0; n < COLUMN_COUNT; ++n) {
        const CProfileInt& value = profile::EDIT_HEADER[static_cast<size_t>(n)];
        pSettings->WriteProfileInt(value.m_pszSection, value.m_pszEntry, GetColumnWidth(n));
    }
}

void CQMREditView::OnTopLevelClose(wxCloseEvent& event)
{
    // Without Skip the event would end here and the frame's own close handling would not run.
    event.Skip();
    SaveLayout();
}

// ---- hints and commands

void CQMREditView::OnUpdate(CQMRView*, int nHint, void*)
{
    switch (nHint) {
    case HINT_DELETE_SELECTED:
        if (m_bHasFocus)
            DeleteSelectedEntries();
        break;
    case HINT_REFILL_ENTRIES:
        // FillEntryList appends, so the old records must go first: refilling 3 rows without the
        // clear would leave 6.
        DeleteAllItems();
        m_lstRows.clear();
        FillEntryList();
        break;
    default:
        break;
    }
}

bool CQMREditView::OnCommand(int nId)
{
    if (nId != ID_EDIT_ENTRY)
        return false;
    // The enable rule keeps this to exactly one selected row; an accelerator may still arrive.
    if (GetSelectedCount() == 1 && GetDocument() != nullptr)
        GetDocument()->EditEntryAt(GetNextSelected(-1));
    return true;
}

bool CQMREditView::OnUpdateCommand(int nId, wxUpdateUIEvent& event)
{
    if (nId != ID_EDIT_ENTRY)
        return false;
    event.Enable(GetSelectedCount() == 1);
    return true;
}

// ---- rows

void CQMREditView::FillEntryList()
{
    CQMRDoc* pDocument = GetDocument();
    if (pDocument == nullptr)
        return;
    // The rows are a snapshot of the batch; later changes to it show only after the next refill.
    std::vector<EntryRowData> lstRows = BuildEntryRows(pDocument->GetBatch());
    m_lstRows.reserve(lstRows.size());
    for (EntryRowData& data : lstRows)
        AppendRow(std::move(data));
    // Set last, so that a record stands behind every row the base class may ask for.
    SetItemCount(static_cast<int>(m_lstRows.size()));
}

void CQMREditView::AppendRow(EntryRowData data)
{
    // The display texts are made once here and not on each paint. They are read from the record
    // before it is moved into the row; afterwards it would be empty or unspecified.
    CRow row;
    row.m_strShown[0] = ToDisplayText(data.m_strSource);
    for (int n = 1; n < COLUMN_COUNT; ++n)
        row.m_strShown[static_cast<size_t>(n)] = ToDisplayText(CutColumnText(data.GetColumnText(n)));
    row.m_data = std::move(data);
    m_lstRows.push_back(std::move(row));
}

wxString CQMREditView::GetItemText(int nRow, int nColumn) const
{
    // Rows outside the records give an empty text rather than an access past the vector's end.
    if (nRow < 0 || nRow >= static_cast<int>(m_lstRows.size()) || nColumn < 0 || nColumn >= COLUMN_COUNT)
        return wxString();
    return m_lstRows[static_cast<size_t>(nRow)].m_strShown[static_cast<size_t>(nColumn)];
}

int CQMREditView::GetItemImage(int nRow) const
{
    // GetRowData does not check its index, so the range is tested first.
    if (nRow < 0 || nRow >= static_cast<int>(m_lstRows.size()))
        return -1;
    return GetRowData(nRow).GetImage();
}

void CQMREditView::DeleteSelectedEntries()
{
    // A copy taken before the question, so the rows removed are those selected when it was asked.
    const std::vector<int> lstSelected = GetSelectedRows();
    wxMessageDialog question(this, wxString::FromUTF8(LoadString(145)), "Warning.", wxYES_NO | wxICON_NONE);
    if (question.ShowModal() != wxID_YES || lstSelected.empty())
        return;
    CQMRDoc* pDocument = GetDocument();
    if (pDocument == nullptr)
        return;
    std::vector<CEntryRowRef> lstRefs;
    lstRefs.reserve(lstSelected.size());
    // Each row number travels with the id of its entry, so that a row that no longer matches can
    // be told apart.
    for (int nRow : lstSelected)
        lstRefs.push_back({nRow, GetRowData(nRow).m_nId});
    // Removed by index, highest first, so the indices of the rows still to go stay valid.
    const std::vector<int> lstRemoved = RemoveEntriesAtRows(pDocument->GetBatch(), lstRefs);
    std::vector<bool> lstGone(m_lstRows.size(), false);
    for (int nRow : lstRemoved)
        lstGone[static_cast<size_t>(nRow)] = true;
    // Closes the gaps in one pass and keeps the order: with rows 1 and 3 of five gone, row 2 moves
    // to 1, row 4 to 2, and three remain.
    size_t nOut = 0;
    for (size_t n = 0; n < m_lstRows.size(); ++n) {
        if (lstGone[n])
            continue;
        // Skips moving a record onto itself, which could lose its contents.
        if (nOut != n)
            m_lstRows[nOut] = std::move(m_lstRows[n]);
        ++nOut;
    }
    m_lstRows.resize(nOut);
    // The base class drops the same row numbers, counted as they were before the removal, so its
    // states stay in step with the records.
    DeleteItems(lstRemoved);
    if (lstRemoved.size() != lstSelected.size()) {
        // A row no longer matched its entry: show the batch as it is rather than guess.
        OnUpdate(nullptr, HINT_REFILL_ENTRIES, nullptr);
    }
}

// ---- gestures

void CQMREditView::OnItemDoubleClick(int nRow)
{
    if (nRow >= 0 && GetDocument() != nullptr)
        GetDocument()->EditEntryAt(nRow);
}

wxMenu* CQMREditView::BuildContextMenu()
{
    m_pContextMenu = std::make_unique<wxMenu>();
    m_pContextMenu->Append(ID_ENTRY_MENU_EDIT, "Edit");
    m_pContextMenu->Append(ID_ENTRY_MENU_DELETE, "Delete");
    m_pContextMenu->Append(ID_ENTRY_MENU_ADD_SCRIPT, "Add WSH or Dos Batch File");
    m_pContextMenu->Append(ID_ENTRY_MENU_NEW, "New Entry...");
    m_pContextMenu->Append(ID_ENTRY_MENU_PREVIEW, "Preview Entry");
    m_pContextMenu->Enable(ID_ENTRY_MENU_PREVIEW, GetSelectedCount() == 1);
    m_pContextMenu->Append(ID_ENTRY_MENU_SCHEDULE, "Schedule...");
    m_pContextMenu->Enable(ID_ENTRY_MENU_SCHEDULE, GetDocument() != nullptr && !GetDocument()->GetFilePath().empty());
    m_pContextMenu->Enable(ID_ENTRY_MENU_EDIT, GetSelectedCount() == 1);
    m_pContextMenu->Enable(ID_ENTRY_MENU_DELETE, GetSelectedCount() >= 1);
    return m_pContextMenu.get();
}

void CQMREditView::OnItemContextMenu(const wxPoint& ptScreen)
{
    wxMenu* pMenu = BuildContextMenu();
    // The open menu takes the focus from the list: the rows it acts on keep their highlight meanwhile.
    const bool bShowAlways = IsShowSelectionAlways();
    SetShowSelectionAlways(true);
    PopupMenu(pMenu, ScreenToClient(ptScreen));
    SetShowSelectionAlways(bShowAlways);
}

void CQMREditView::OnMenuCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_ENTRY_MENU_EDIT:
        PostToMainWindow(ID_EDIT_ENTRY);
        break;
    case ID_ENTRY_MENU_DELETE:
        PostToMainWindow(ID_EDIT_DELETE);
        break;
    case ID_ENTRY_MENU_ADD_SCRIPT:
        PostToMainWindow(ID_ADD_SCRIPT);
        break;
    case ID_ENTRY_MENU_NEW:
        PostToMainWindow(ID_NEW_ENTRY);
        break;
    case ID_ENTRY_MENU_PREVIEW:
        PostToMainWindow(ID_PREVIEW_ENTRY);
        break;
    case ID_ENTRY_MENU_SCHEDULE:
        PostToMainWindow(ID_SCHEDULE);
        break;
    default:
        event.Skip();
        break;
    }
}

void CQMREditView::PostToMainWindow(int nId)
{
    // The document's frame comes first; the top-level parent serves when there is no document or
    // it has no frame.
    wxWindow* pMain = GetDocument() != nullptr ? GetDocument()->GetFrameWindow() : nullptr;
    if (pMain == nullptr)
        pMain = wxGetTopLevelParent(this);
    // wxQueueEvent takes ownership of the event and returns at once; the command runs later from
    // the event loop, not inside this menu handler.
    if (pMain != nullptr)
        wxQueueEvent(pMain, new wxCommandEvent(wxEVT_MENU, nId));
}

void CQMREditView::OnListFocusChanged(bool bGained)
{
    // Read by OnUpdate to decide whether a delete hint applies to this list.
    m_bHasFocus = bGained;
}
