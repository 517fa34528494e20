#pragma once
// The rows of the "Preview" window: a column header over a virtual list box that draws only the
// rows on screen, each from the row store through the view's index (filtered, sorted), so a
// million rows cost the index alone (4 bytes a row). User-interface thread only.
#include "runner/CPreviewRows.h"

#include <wx/panel.h>
#include <wx/vlbox.h>

#include <functional>
#include <vector>

class CPreviewHeader;
class CPreviewRowBox;
class wxHeaderCtrl;
class wxDC;
class wxScrollBar;
class wxScrollEvent;

class CPreviewList : public wxPanel {
public:
    CPreviewList(wxWindow* pParent, const CPreviewRows& rows, int nEntryBase);

    // The rows shown, as indexes into the store, in the order shown.
    void SetView(const std::vector<uint32_t>* pView);
    // The view grew or changed: the count is taken again and the rows repainted.
    void ViewChanged();
    // The text a cell shows (as drawn).
    wxString GetCellText(size_t nShown, EPreviewColumn nColumn) const;
    // A click on a column's header.
    void SetColumnClickHandler(std::function<void(EPreviewColumn)> fnHandler) { m_fnColumnClick = std::move(fnHandler); }
    void ShowSortIndicator(EPreviewColumn nColumn, bool bAscending);
    // The header shows the column as the sort key (in the order *pbAscending says).
    bool IsSortKey(EPreviewColumn nColumn, bool* pbAscending = nullptr) const;
    wxVListBox* GetRowBox() const;
    // Draws rows of the view into any drawing context, as the list paints them (benchmarks).
    void DrawRows(wxDC& dc, size_t nFirst, size_t nCount, int nWidth) const;
    wxHeaderCtrl* GetHeader() const;
    int GetColumnWidth(int nColumn) const;

private:
    friend class CPreviewRowBox;
    void OnHeaderClick(int nColumn);
    void FitPathColumns();
    // The horizontal bar: shown when the columns are wider than the rows' area.
    void UpdateScrollBar();
    void OnScroll(wxScrollEvent& event);

    const CPreviewRows& m_rows;
    const int m_nEntryBase;   // the first entry's number in the batch (an entry previewed alone)
    const std::vector<uint32_t>* m_pView = nullptr;
    CPreviewHeader* m_pHeader = nullptr;
    CPreviewRowBox* m_pBox = nullptr;
    std::function<void(EPreviewColumn)> m_fnColumnClick;
    bool m_bUserWidths = false;   // a column was sized by hand: the widths stay
    wxScrollBar* m_pHBar = nullptr;
    int m_nScrollX = 0;           // pixels the columns are scrolled to the left
};
