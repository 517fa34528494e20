#pragma once
// The file list: the upper right pane, the objects of the folder selected in the drive tree
// (HINT_FOLDER_SELECTED), shown in one of five presentations: large icons, small icons, list,
// report, and report with full-row selection (the row-detail view). Columns Name, Size, Type,
// Modified, Attributes; sorted by the name after each fill and by a clicked header; a double click
// hands the row's object to the tree (HINT_OPEN_ITEM), which opens it when it is one of its
// folders. Commands 110 to 114 choose a presentation and 32789 (the Views button) steps through
// them, whichever pane is active. Rows are built in the core (browser/FileRows.h); type names and
// icons are looked up only for rows that are drawn (CShellIcons caches them by extension).
// User-interface thread only.
#include "browser/CFileViewMode.h"
#include "browser/CSelectionCheck.h"
#include "browser/FileRowData.h"
#include "browser/ui/CListViewEx.h"
#include "model/ui/CQMRView.h"

#include <string>
#include <vector>
#include <wx/weakref.h>

class CSettings;
class wxCloseEvent;
struct ShellNodeData;

class CFileView : public CListViewEx, public CQMRView {
public:
    // Joins the document's views when one is given; the columns' widths, the view type and
    // full-row selection come from its profile ("Startup"), else the defaults. Empty until the
    // first HINT_FOLDER_SELECTED.
    CFileView(wxWindow* pParent, CQMRDoc* pDocument, wxWindowID nId = wxID_ANY);
    ~CFileView() override;

    // CQMRView
    int GetViewKind() const override { return VIEW_FILE_LIST; }
    wxWindow* GetViewWindow() override { return this; }
    // HINT_FOLDER_SELECTED: refill from the node record (a folder that cannot be bound leaves the
    // rows as they are).
    void OnUpdate(CQMRView* pSender, int nHint, void* pHint) override;
    // 110 to 114 and 32789.
    bool OnCommand(int nId) override;
    bool OnUpdateCommand(int nId, wxUpdateUIEvent& event) override;

    // Replaces the rows by the node's folder's objects, sorted by name. Refilling the folder that
    // is shown (Refresh) keeps the selected names selected and the list where it was scrolled.
    // False when the folder cannot be bound (the rows stay).
    bool FillFromNode(const ShellNodeData& node);
    // Sorts the rows by a column (0 to 4); the selection stays with its rows.
    void SortByColumn(int nColumn);

    int GetRowCount() const { return static_cast<int>(m_lstRows.size()); }
    const FileRowData& GetRowData(int nRow) const { return m_lstRows[static_cast<size_t>(nRow)]; }
    const CFileViewMode& GetMode() const { return m_mode; }
    // The checked view command, 110 to 114.
    int GetViewStyleCommand() const;
    // The path of the folder shown (empty for "My Computer" and before the first fill).
    const std::string& GetFolderPath() const { return m_strFolderPath; }

    // The selection state that the selection and drag rules read and keep: the kind of the
    // selection (0 none yet, 1 files, 2 folders), the delete mode, the full paths of the selected
    // rows in row order (bytes; refreshed at every selection change and fill).
    int GetSelKind() const { return m_selCheck.GetKind(); }
    void SetSelKind(int nKind) { m_selCheck.SetKind(nKind); }
    bool IsDeleteMode() const { return m_bDeleteMode; }
    void SetDeleteMode(bool bOn) { m_bDeleteMode = bOn; }
    const std::vector<std::string>& GetSelectedPaths() const { return m_lstSelectedPaths; }
    bool HasFocusFlag() const { return m_bHasFocus; }

    // --- the selection and drag rules (CFileViewDrag.cpp) ---
    // The selection check for a gesture on a row (-1: none), with the "Selection Warning." box and
    // the refill from the tree's selected folder when files and folders are mixed while adding
    // with Ctrl. True when the selection is of one kind.
    bool CheckSelection(int nActedRow, bool bCtrl);
    // The "Selection Warning." box, then the refill from the tree's selected folder (nothing
    // selected, kind none).
    void ShowSelectionWarning();
    // True when the rows selected now hold both files and folders.
    bool IsSelectionMixed() const;
    // The names of the rows in the selection table, in its order.
    std::vector<std::string> GetTableNames() const;
    // BuildNames: the table's names joined with ", ".
    std::string BuildNames() const;
    // Rebuilds the table from the rows selected now (no acted-on row, no kind check); their names.
    std::vector<std::string> GetSelectedNames();
    // Command 1004 and Delete: the delete setup of the selection (sent while m_bDeleteMode is true),
    // unless the selection is empty or mixes files and folders.
    void SendDeleteSetup();
    // The context menu asked for from the keyboard (the menu key, Shift+F10), at the focus row.
    void ContextMenuFromKeyboard();
    // Starts a drag of the selection from a row (the check first); returns when the drag has ended.
    void BeginDragFrom(int nRow, bool bRight);

    // Writes the layout to "Startup": "FileViewSizeX"/"FileViewSizeY" (the window's outer size)
    // unless the frame is minimised, "FileHeader0" to "FileHeader4" only from report type, and
    // always "ViewStyle" and "FullRowSel". Runs by itself when the top-level window closes.
    void SaveLayout();

    // The status bar's words for the list: items, selected rows and the selected files' size.
    // They go to the frame's status bar (its first field) at every fill and selection change.
    std::string GetStatusSummary() const;

    // What a row shows (the type name is looked up here, once per extension).
    wxString GetItemText(int nRow, int nColumn) const override;
    int GetItemImage(int nRow) const override;
    // The emblem over a row: OVERLAY_UNREADABLE for a folder that cannot be read, OVERLAY_LINK for
    // a symbolic link, 0 for none.
    static constexpr int OVERLAY_LINK = 1;
    static constexpr int OVERLAY_UNREADABLE = 2;
    int GetItemOverlay(int nRow) const override;
    // Why the folder shown lists nothing when it could not be read ("Permission denied").
    wxString GetEmptyText() const override;

protected:
    void OnItemDoubleClick(int nRow) override;
    void OnColumnClick(int nColumn) override;
    // Enter on a folder row opens it; Backspace and Alt+Up select the tree's parent folder.
    bool OnListKey(const wxKeyEvent& event) override;
    void OnListFocusChanged(bool bGained) override;
    void OnSelectionChanged() override;
    void OnBeforeClick(int nRow, bool bCtrl) override;
    void OnBeginDrag(int nRow, bool bRight) override;
    void OnItemContextMenu(const wxPoint& ptScreen) override;

private:
    CSettings* GetSettings() const;
    void LoadLayout();
    // Shows the presentation m_mode holds.
    void ApplyMode();
    const std::string& ResolveTypeName(const FileRowData& row) const;
    void UpdateSelectedPaths();
    void UpdateStatusBar();
    void OnTopLevelClose(wxCloseEvent& event);

    std::vector<FileRowData> m_lstRows;
    CFileViewMode m_mode;
    std::string m_strFolderPath;
    bool m_bFilled = false;
    wxWeakRef<wxWindow> m_pTopLevel;

    // The selection and drag rules' state.
    CSelectionCheck m_selCheck;
    bool m_bDeleteMode = false;
    bool m_bHasFocus = false;
    std::vector<std::string> m_lstSelectedPaths;
    std::string m_strEmptyText;
};
