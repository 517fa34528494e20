// The file list's part in the selection and drag rules: the selection check before clicks, right
// clicks and drags, dragging rows, the right-click menu and the Delete command.
#include "browser/CShellFolder.h"
#include "browser/DragText.h"
#include "browser/ui/BrowserCommands.h"
#include "browser/ui/CBrowserDragData.h"
#include "browser/ui/CDriveView.h"
#include "browser/ui/CFileView.h"
#include "browser/ui/DragImage.h"
#include "model/ui/CQMRDoc.h"
#include "resources/CommandIds.h"
#include "settings/StringTable.h"

#include <wx/dnd.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

constexpr int SELECTION_WARNING_TEXT = 32774;
const char* const SELECTION_WARNING_CAPTION = "Selection Warning.";

} // namespace

bool CFileView::CheckSelection(int nActedRow, bool bCtrl)
{
    const auto isFolder = [this](int nRow) { return nRow >= 0 && nRow < GetRowCount() && GetRowData(nRow).IsFolder(); };
    const CSelectionCheck::EResult nResult = m_selCheck.CheckSelection(GetSelectedRows(), nActedRow, bCtrl, isFolder);
    if (nResult == CSelectionCheck::EResult::WARNING)
        ShowSelectionWarning();
    return nResult == CSelectionCheck::EResult::PASS;
}

void CFileView::ShowSelectionWarning()
{
    wxMessageDialog box(this, wxString::FromUTF8(LoadString(SELECTION_WARNING_TEXT)), SELECTION_WARNING_CAPTION, wxOK);
    box.ShowModal();
    // The refill from the tree's selected folder clears the selection.
    SelectAll(false);
    CDriveView* pTree =
        GetDocument() != nullptr ? dynamic_cast<CDriveView*>(GetDocument()->FindView(VIEW_DRIVE_TREE)) : nullptr;
    const ShellNodeData* pNode = nullptr;
    if (pTree != nullptr && pTree->GetSelectedNode(pNode))
        FillFromNode(*pNode);
    else
        UpdateSelectedPaths();
    m_selCheck.SetKind(CSelectionCheck::KIND_NONE);
}

bool CFileView::IsSelectionMixed() const
{
    bool bFolders = false;
    bool bFiles = false;
    for (int nRow : GetSelectedRows()) {
        if (nRow < 0 || nRow >= GetRowCount())
            continue;
        (GetRowData(nRow).IsFolder() ? bFolders : bFiles) = true;
    }
    return bFolders && bFiles;
}

std::vector<std::string> CFileView::GetTableNames() const
{
    std::vector<std::string> lstNames;
    for (int nRow : m_selCheck.GetTable()) {
        if (nRow < 0 || nRow >= GetRowCount())
            continue;
        const FileRowData& row = GetRowData(nRow);
        std::string strPath;
        // A row without a file-system path contributes no name.
        if (!row.parentFolder || !row.parentFolder->GetPathOf(row.relativeId.Get(), strPath))
            continue;
        // A drive of "My Computer" hands on its whole mount path.
        const bool bDrive = row.parentFolder->GetKind() == CShellFolder::EKind::MY_COMPUTER;
        lstNames.push_back(bDrive ? strPath : RowNameOfPath(strPath));
    }
    return lstNames;
}

std::string CFileView::BuildNames() const
{
    return ::BuildNames(GetTableNames());
}

std::vector<std::string> CFileView::GetSelectedNames()
{
    m_selCheck.Rebuild(GetSelectedRows());
    return GetTableNames();
}

void CFileView::OnBeforeClick(int nRow, bool bCtrl)
{
    // The result is not used: a click goes through; only the kind and the warning matter.
    if (nRow >= 0)
        CheckSelection(nRow, bCtrl);
}

void CFileView::OnBeginDrag(int nRow, bool bRight)
{
    BeginDragFrom(nRow, bRight);
}

void CFileView::BeginDragFrom(int nRow, bool bRight)
{
    if (!CheckSelection(nRow, wxGetKeyState(WXK_CONTROL)))
        return;
    IBrowserState::CDrop drop;
    drop.nKind = IBrowserState::EDropKind::NAMES;
    drop.strFolder = m_strFolderPath;
    drop.lstNames = GetTableNames();
    if (drop.lstNames.empty())
        return;
    std::unique_ptr<wxDataObject> pData = MakeBrowserDragData(drop, MakeNamesDragText(drop.lstNames));
    CBrowserDropSource source(*pData, GetRowWindow());
    const std::vector<int>& lstTable = m_selCheck.GetTable();
    const CDragImage image(GetRowWindow(), source, lstTable.empty() ? -1 : GetItemImage(lstTable.front()),
                           static_cast<int>(drop.lstNames.size()));
    SetOwnDragKeyState(bRight ? CDriveView::DRAG_KEY_RIGHT : CDriveView::DRAG_KEY_LEFT);
    source.DoDragDrop(wxDrag_AllowMove);
    SetOwnDragKeyState(0);
}

void CFileView::OnItemContextMenu(const wxPoint& ptScreen)
{
    const int nRow = HitTest(ScreenToClient(ptScreen));
    CheckSelection(nRow, wxGetKeyState(WXK_CONTROL));
    if (nRow < 0)
        return;
    // A mixed selection (made with Shift or the keyboard) offers no menu: the warning instead.
    if (IsSelectionMixed()) {
        ShowSelectionWarning();
        return;
    }
    const int nChosen = ShowBrowserPopup(GetMainWindow(*this), {ID_LIST_DELETE_SETUP}, ptScreen);
    if (nChosen == ID_LIST_DELETE_SETUP)
        SendDeleteSetup();
}

void CFileView::ContextMenuFromKeyboard()
{
    const int nFocus = GetFocusedItem() >= 0 ? GetFocusedItem() : (GetSelectedRows().empty() ? -1 : GetSelectedRows().front());
    if (nFocus < 0)
        return;
    const wxRect rc = GetRowRect(nFocus);
    OnItemContextMenu(ClientToScreen(wxPoint(rc.GetLeft() + 8, rc.GetTop() + rc.GetHeight() / 2)));
}

void CFileView::SendDeleteSetup()
{
    // A selection made with the keyboard has not been checked yet: a mixed one gets the warning.
    if (IsSelectionMixed()) {
        ShowSelectionWarning();
        return;
    }
    const auto isFolder = [this](int nRow) { return nRow >= 0 && nRow < GetRowCount() && GetRowData(nRow).IsFolder(); };
    if (!m_selCheck.CheckForCommand(GetSelectedRows(), isFolder))
        return;
    m_bDeleteMode = true;
    SendBrowserCommand(GetMainWindow(*this), ID_ADD_COPY);
    m_bDeleteMode = false;
}
