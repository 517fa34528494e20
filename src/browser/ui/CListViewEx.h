#pragma once
// The list view base of the entry list and the file list: a column header over a virtual,
// owner-drawn row area. The rows' data stay in the derived view's own records; the control keeps
// only the row count, the selection, focus and drop-highlight states, the columns and the images,
// and asks the derived view for what it draws (GetItemText, GetItemImage, ...). The list keeps the
// control, the header, the scrolling, the input and the selection; each presentation (the report
// rows, large icons, small icons, the list) is an object of its own (IListPresentation) that the
// list asks for the layout (item rectangles, hit tests, scroll extents, keyboard moves) and the
// painting. The presentations see the list only through an IListPresentationHost (the rows, the
// columns, the selection, the scroll position, the metrics, styles and colours, and the cell fits
// and images they draw with, kept here: CListViewExPaint.cpp). User-interface thread only.
#include "browser/CListSelection.h"
#include "browser/ui/CCellFit.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/window.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

class CListHeader;
class CListRowArea;
class IListPresentation;
class wxDC;
class wxImageList;
class wxScrollBar;

// How the rows are presented.
enum class EListViewType { ICON, SMALL_ICON, LIST, REPORT };

// Which image list SetImageList sets: the small icons (16 pixels), the state images, and the large
// icons (32 pixels) of the ICON presentation.
enum class EListImages { SMALL, STATE, NORMAL };

class CListViewEx : public wxWindow {
public:
    // Report view, full-row selection on, row highlight stretched to the client edge.
    // `nBorder`: the window's border style (the file list has the sunken edge of the tree beside it).
    CListViewEx(wxWindow* pParent, wxWindowID nId = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long nBorder = wxBORDER_NONE);
    ~CListViewEx() override;

    // Columns (all presentations keep them; only REPORT shows them).
    int InsertColumn(int nColumn, const wxString& strTitle, wxAlignment nAlign = wxALIGN_LEFT, int nWidth = 100);
    int GetColumnCount() const;
    int GetColumnWidth(int nColumn) const;
    void SetColumnWidth(int nColumn, int nWidth);
    wxString GetColumnTitle(int nColumn) const;

    // Rows. The derived view keeps its records in step: after it changes what a row shows it calls
    // RefreshItem (the fitted texts of that row are measured again).
    void SetItemCount(int nCount);
    int GetItemCount() const { return m_selection.GetCount(); }
    void DeleteItem(int nRow);
    // Several rows at once, in one pass (the derived view removes the same rows from its records).
    void DeleteItems(const std::vector<int>& lstRows);
    void DeleteAllItems();
    void RefreshItem(int nRow);
    void RefreshItems(int nFrom, int nTo);

    // Row states.
    bool IsSelected(int nRow) const { return m_selection.IsSelected(nRow); }
    void Select(int nRow, bool bSelect = true);
    void SelectAll(bool bSelect = true);
    int GetSelectedCount() const { return m_selection.GetSelectedCount(); }
    int GetNextSelected(int nAfter) const { return m_selection.GetNextSelected(nAfter); }
    std::vector<int> GetSelectedRows() const { return m_selection.GetSelectedRows(); }
    int GetFocusedItem() const { return m_selection.GetFocus(); }
    void SetFocusedItem(int nRow);
    bool IsDropHighlighted(int nRow) const { return m_selection.IsDropHighlighted(nRow); }
    void SetDropHighlight(int nRow, bool bOn);
    // Scrolls so that the row is shown whole.
    void EnsureVisible(int nRow);
    int GetTopItem() const { return m_nTopRow; }
    // Scrolls by nDx pixels to the right and nDyRows rows down (negative: back), within the rows.
    void ScrollList(int nDx, int nDyRows);
    // Rows that fit whole in the row area (at least 1).
    int GetCountPerPage() const;

    // The row under a point of this window's client area (REPORT: header excluded), or -1. In the
    // other presentations only the icon and the label count.
    int HitTest(const wxPoint& pt) const;
    // The row's rectangle in this window's client coordinates (REPORT), stretched as it is drawn;
    // in the other presentations the item's cell.
    wxRect GetRowRect(int nRow) const;

    // Images. Set* does not take ownership; Assign* does. The state image list's image width
    // narrows the label of column 0.
    void SetImageList(wxImageList* pList, EListImages nWhich);
    void AssignImageList(wxImageList* pList, EListImages nWhich);
    // Overlay n (1 to 15) of GetItemOverlay is drawn with this image of the small image list.
    void SetOverlayImage(int nImage, int nOverlay);

    // Colours: the icon background (the control's background), the unselected row fill and the text.
    bool SetBackgroundColour(const wxColour& colour) override;
    // The rows' font: the row height follows it and every text is measured again.
    bool SetFont(const wxFont& font) override;
    wxColour GetTextBackgroundColour() const { return m_crRowBack; }
    wxColour GetIconBackColour() const { return m_crIconBack; }

    // Full-row selection: on, rows are drawn by the rules of this class; off, the plain report rows
    // (only the first column's label is highlighted). True when the setting changed; in REPORT the
    // whole view is then repainted once.
    bool EnableFullRowSelection(bool bOn);
    bool IsFullRowSelection() const { return m_bFullRow; }
    // The highlight of a selected row reaches the right edge of the client area.
    void SetRowToClientEdge(bool bOn);
    // With this the selection stays visible while the view does not have the focus.
    void SetShowSelectionAlways(bool bOn);
    bool IsShowSelectionAlways() const { return m_bShowSelAlways; }
    // With this a selection shows in the inactive selection colour while the view does not have
    // the focus (with the selection shown always it keeps the highlight colour).
    void SetInactiveSelection(bool bOn);
    wxColour InactiveSelectionColour() const;

    EListViewType GetViewType() const { return m_nViewType; }
    void SetViewType(EListViewType nType);

    // The keyboard focus goes to the row area.
    void SetFocus() override;
    // True when the keyboard focus is in the row area (followed from its focus events).
    bool HasListFocus() const;
    // The window that takes the focus, the mouse and the keys (for tests and drop targets).
    wxWindow* GetRowWindow() const;

    // Paints the row area's rectangle `rcArea` (row-area client coordinates) into any drawing
    // context, exactly as the paint handler does; for memory bitmaps in tests and benchmarks.
    void DrawRowArea(wxDC& dc, const wxRect& rcArea);
    int GetRowHeight() const { return m_nRowHeight; }

    // Invalidates the focus row and (unless the selection is shown always) the selected rows that
    // are on the screen, and paints them at once.
    void RepaintSelection();

protected:
    // What the rows show; rows are 0 to GetItemCount() - 1.
    virtual wxString GetItemText(int nRow, int nColumn) const = 0;
    // Index into the small image list, or -1 for none.
    virtual int GetItemImage(int nRow) const;
    // 1-based index into the state image list; 0 for none.
    virtual int GetItemStateImage(int nRow) const;
    // A word drawn in the empty area when there are no rows (why a folder shows nothing).
    virtual wxString GetEmptyText() const;
    // A cut row's icon is drawn faded.
    virtual bool IsItemCut(int nRow) const;
    // Overlay number 1 to 15 (SetOverlayImage), 0 for none.
    virtual int GetItemOverlay(int nRow) const;

    // Gestures. The selection has already changed when these run.
    virtual void OnItemDoubleClick(int nRow);
    // A right click or the menu key; `ptScreen` is where the menu goes.
    virtual void OnItemContextMenu(const wxPoint& ptScreen);
    // A click on a column header.
    virtual void OnColumnClick(int nColumn);
    // A key pressed in the rows, before the list's own keys (arrows, pages, space); true when the
    // derived view took it. The default takes Ctrl+A (select all rows).
    virtual bool OnListKey(const wxKeyEvent& event);
    // After the base class has repainted for a focus change (the derived view keeps its own flag).
    virtual void OnListFocusChanged(bool bGained);
    // The selection or focus row changed through a gesture.
    virtual void OnSelectionChanged();
    // A left button press, before the list changes the selection for it: the row under the press
    // (-1: none) and whether Ctrl is held.
    virtual void OnBeforeClick(int nRow, bool bCtrl);
    // The mouse moved beyond the drag distance with a button held since it was pressed on a row:
    // a drag of the selection begins (the left or the right button). A press on a selected row of
    // a larger selection keeps the selection until the button comes up without a drag, so that
    // the whole selection can be dragged. The right button's menu comes when it is released
    // without a drag.
    virtual void OnBeginDrag(int nRow, bool bRight);

    // The item's rectangle in row-area coordinates as now scrolled: the cell in the icon, small-icon
    // and list presentations, the row as drawn in the report.
    wxRect GetPresentationCell(int nRow) const;

private:
    friend class CListRowArea;

    // What the presentations see of the list (IListPresentationHost), one for all of them.
    class CPresentationHost;

    // The top line (REPORT: row) that the scrolling may reach at most.
    int GetScrollLimit() const;

    void OnSize(wxSizeEvent& event);
    void OnColumnWidth(int nColumn, int nWidth, bool bFinal);
    void ColumnsChanged();
    void UpdateRowHeight();
    // Places the header, the rows and the scroll bars (shown only when needed) and sets the bars.
    void UpdateLayout();
    void ScrollToRow(int nTopRow);
    void ScrollToX(int nX);
    int GetTotalColumnWidth() const;
    int GetColumnLeft(int nColumn) const;
    void InvalidateFits();
    void RefreshRowsFrom(int nFrom);
    void HandleFocusChange(bool bGained, wxWindow* pOther);

    // The presentation of a view type; what every presentation keeps per item is stale (nFrom < 0:
    // for all items).
    IListPresentation& GetPresentation(EListViewType nType) const;
    void ForgetItems(int nFrom, int nTo);

    // What the presentations draw with, through their host (CListViewExPaint.cpp).
    void DrawImage(wxDC& dc, wxImageList* pList, int nImage, int nX, int nY, const wxColour* pBlend);
    CCellFit& FitCell(wxDC& dc, int nRow, int nColumn, const wxString& strText, int nAvailable, int nMargin);
    const wxBitmap& GetBlendedBitmap(wxImageList* pList, int nImage, const wxColour& colour);

    CListHeader* m_pHeader = nullptr;
    CListRowArea* m_pRows = nullptr;
    wxScrollBar* m_pVBar = nullptr;
    wxScrollBar* m_pHBar = nullptr;
    CListSelection m_selection;
    int m_nTopRow = 0;
    int m_nScrollX = 0;
    int m_nRowHeight = 18;
    int m_nCharHeight = 14;
    int m_nEllipsisWidth = 0;
    bool m_bInLayout = false;
    bool m_bListFocus = false; // the row area has the keyboard focus

    bool m_bFullRow = true;
    bool m_bRowToClientEdge = true;
    bool m_bShowSelAlways = false;
    bool m_bInactiveSelection = false;
    int m_nClientWidth = 0;      // of the row area, updated on every resize
    int m_nStateImageWidth = 0;
    wxColour m_crRowBack;
    wxColour m_crIconBack;
    wxColour m_crText;
    EListViewType m_nViewType = EListViewType::REPORT;

    wxImageList* m_pSmallImages = nullptr;
    wxImageList* m_pStateImages = nullptr;
    wxImageList* m_pLargeImages = nullptr;
    std::unique_ptr<wxImageList> m_pOwnedSmall;
    std::unique_ptr<wxImageList> m_pOwnedState;
    std::unique_ptr<wxImageList> m_pOwnedLarge;
    std::map<int, int> m_mapOverlays; // overlay number to image index
    std::map<std::tuple<const wxImageList*, int, unsigned long>, wxBitmap> m_mapBlended;

    // Row-major, GetColumnCount() cells per row; reset when the columns or the font change.
    std::vector<CCellFit> m_lstFits;
    // The texts of columns other than the first repeat from row to row (sizes, types, dates): each
    // is measured once while the font stays, and its last fit is kept for the next row.
    struct CTextMeasure {
        int nWidth = 0;
        int nAvailable = -1; // the room and margin of the fit kept
        int nMargin = 0;
        CCellFit fit;
    };
    std::unordered_map<wxString, CTextMeasure> m_mapTextWidths;

    // One of each presentation over the one host, and the one in use (of m_nViewType).
    std::unique_ptr<CPresentationHost> m_pHost;
    std::unique_ptr<IListPresentation> m_pReport;
    std::unique_ptr<IListPresentation> m_pLargeIcons;
    std::unique_ptr<IListPresentation> m_pSmallIcons;
    std::unique_ptr<IListPresentation> m_pListed;
    IListPresentation* m_pPresentation = nullptr;
};
