#pragma once
// The entry list: the third pane of the main window, one row per entry of the open batch file in
// the document's order (source, destination, the items it processes, the file types in its
// folders), with an image that tells delete entries from the others. It never changes an entry
// itself except for deleting the selected ones after the question; editing goes to the document.
// The rows are built by the core (editing/EntryRowData.h) and the deletion decided there
// (editing/EntryDeletion.h). User-interface thread only.
#include "editing/EntryRowData.h"
#include "browser/ui/CListViewEx.h"
#include "model/ui/CQMRView.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <wx/weakref.h>

class CBatch;
class CSettings;
class wxCloseEvent;
class wxMenu;

// The context menu's commands.
constexpr int ID_ENTRY_MENU_EDIT = 1010;
constexpr int ID_ENTRY_MENU_DELETE = 1011;
constexpr int ID_ENTRY_MENU_ADD_SCRIPT = 1012;
constexpr int ID_ENTRY_MENU_SCHEDULE = 1013;
constexpr int ID_ENTRY_MENU_PREVIEW = 1014;
constexpr int ID_ENTRY_MENU_NEW = 1015;

class CQMREditView : public CListViewEx, public CQMRView {
public:
    // Joins the document's views when one is given (the document's settings hold the column
    // widths, read here). The view starts empty; HINT_REFILL_ENTRIES fills it.
    CQMREditView(wxWindow* pParent, CQMRDoc* pDocument, wxWindowID nId = wxID_ANY);
    ~CQMREditView() override;

    // CQMRView
    int GetViewKind() const override { return VIEW_ENTRY_LIST; }
    wxWindow* GetViewWindow() override { return this; }
    // HINT_DELETE_SELECTED (only while the view has the focus) and HINT_REFILL_ENTRIES.
    void OnUpdate(CQMRView* pSender, int nHint, void* pHint) override;
    // Edit (32783): the one selected row goes to the document's EditEntryAt.
    bool OnCommand(int nId) override;
    // Edit is enabled with exactly one selected row.
    bool OnUpdateCommand(int nId, wxUpdateUIEvent& event) override;

    // For the document: the hint goes to OnUpdate unchanged.
    void NotifyUpdate(CQMRView* pSender, int nHint, void* pHint) { OnUpdate(pSender, nHint, pHint); }

    // Builds one row per entry of the document's batch (the list is empty when it runs).
    virtual void FillEntryList();
    // Asks "Are you sure you want to delete this entry?" once and, on Yes, removes exactly the
    // entries of the selected rows from the batch and their rows from the list.
    void DeleteSelectedEntries();

    // The record of a row (0 to GetItemCount() - 1).
    const EntryRowData& GetRowData(int nRow) const { return m_lstRows[static_cast<size_t>(nRow)].m_data; }
    bool HasFocusFlag() const { return m_bHasFocus; }

    // The menu of a right click, built fresh each time: "Edit" (1010), "Delete" (1011), enabled
    // by the selection. Owned by the view until the next one.
    wxMenu* BuildContextMenu();
    wxMenu* GetContextMenu() const { return m_pContextMenu.get(); }

    // Writes the view's size ("EditViewSizeX", "EditViewSizeY") and the four column widths
    // ("EditHeader0" to "EditHeader4") to "Startup", unless the main frame is minimised. Runs by
    // itself when the top-level window closes.
    void SaveLayout();

    // What a row shows: columns 1 to 3 cut at 1000 characters, the image by EF_DELETE.
    wxString GetItemText(int nRow, int nColumn) const override;
    int GetItemImage(int nRow) const override;

protected:
    void OnItemDoubleClick(int nRow) override;
    void OnItemContextMenu(const wxPoint& ptScreen) override;
    void OnListFocusChanged(bool bGained) override;

private:
    wxWeakRef<wxWindow> m_pTopLevel;   // the frame whose close event saves the widths

    struct CRow {
        EntryRowData m_data;
        std::array<wxString, 5> m_strShown; // display texts; columns 1 to 4 cut at 1000 characters
    };

    CSettings* GetSettings() const;
    void LoadColumnWidths();
    void AppendRow(EntryRowData data);
    void OnMenuCommand(wxCommandEvent& event);
    void PostToMainWindow(int nId);
    void OnTopLevelClose(wxCloseEvent& event);

    std::vector<CRow> m_lstRows;
    bool m_bHasFocus = false;
    std::unique_ptr<wxMenu> m_pContextMenu;
};
