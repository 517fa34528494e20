#pragma once
// The report presentation of CListViewEx: one row per item under the column header, scrolled by
// rows downwards and by pixels sideways. With full-row selection a selected row is highlighted
// across all its columns, stretched to the client edge when the list asks; without it only the
// first column's label (the plain report rows). Texts that do not fit their column end in "...".
// User-interface thread only.
#include "browser/ui/IListPresentation.h"

#include <wx/defs.h>
#include <wx/string.h>

class IListPresentationHost;

class CReportPresentation : public IListPresentation {
public:
    explicit CReportPresentation(IListPresentationHost& host) : m_host(host) {}

    bool HasHeader() const override { return true; }
    bool ScrollsSideways() const override { return false; }
    wxSize GetContentSize(const wxSize& area) const override;
    int GetLineCount(const wxSize& area) const override;
    int GetPageLines(const wxSize& area) const override;
    int GetLineOfItem(int nRow) const override { return nRow; }
    int GetCountPerPage() const override;
    void GetShownItems(int& nFirst, int& nLast) const override;
    wxRect GetItemRect(int nRow) const override;
    int HitTest(const wxPoint& ptArea) const override;
    // Up and Down by one row, the page keys first to the edge of the page and then a page further.
    int GetKeyTarget(int nKeyCode, int nFocus) const override;
    void RefreshItems(int nFrom, int nTo) const override;
    void ForgetItems(int, int) override {}
    void Paint(wxDC& dc, const wxRect& rcArea) override;

private:
    void DrawRow(wxDC& dc, int nRow, const wxRect& rcBounds, bool bListFocus);
    void DrawCellText(wxDC& dc, int nRow, int nColumn, const wxString& strText, const wxRect& rcCell, int nMargin,
                      wxAlignment nAlign);

    IListPresentationHost& m_host;
};
