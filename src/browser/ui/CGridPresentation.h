#pragma once
// What the icon, small-icon and list presentations of CListViewEx share: items in a grid of equal
// cells, the icon with its label below (large icons) or beside it (small icons, the list), lines
// of cells across (row by row, scrolled downwards) or down (column by column, scrolled sideways).
// Only the label (and the icon) of a selected item is highlighted; a label that does not fit its
// cell ends in "..." (fitted once per cell width), a large icon's label may take two lines. The
// derived presentation gives the cell and which way the lines run. User-interface thread only.
#include "browser/ui/IListPresentation.h"

#include <wx/string.h>

#include <unordered_map>

class IListPresentationHost;

class CGridPresentation : public IListPresentation {
public:
    explicit CGridPresentation(IListPresentationHost& host) : m_host(host) {}

    bool HasHeader() const override { return false; }
    wxSize GetContentSize(const wxSize& area) const override;
    int GetLineCount(const wxSize& area) const override;
    int GetPageLines(const wxSize& area) const override;
    int GetLineOfItem(int nRow) const override;
    int GetCountPerPage() const override;
    void GetShownItems(int& nFirst, int& nLast) const override;
    // The item's cell.
    wxRect GetItemRect(int nRow) const override;
    int HitTest(const wxPoint& ptArea) const override;
    // The arrows move across and down the cells, the page keys by the lines shown.
    int GetKeyTarget(int nKeyCode, int nFocus) const override;
    void RefreshItems(int nFrom, int nTo) const override;
    void ForgetItems(int nFrom, int nTo) override;
    void Paint(wxDC& dc, const wxRect& rcArea) override;

protected:
    // The size of one cell.
    virtual wxSize GetCellSize() const = 0;
    // Large icons, the label below them (up to two lines); else small icons, the label beside.
    virtual bool IsLarge() const = 0;

    IListPresentationHost& m_host;

private:
    // The grid for a row area of the given size.
    struct CGrid {
        int nCellWidth = 1;
        int nCellHeight = 1;
        bool bColumns = false; // column by column, scrolled sideways
        int nPerLine = 1;      // items in one line of cells (a row, or a column)
        int nLines = 0;        // lines of cells for all items
        int nPage = 1;         // lines shown whole
    };
    CGrid GetGrid(const wxSize& area) const;
    CGrid GetGrid() const;
    void DrawItem(wxDC& dc, int nRow, const wxRect& rcCell, bool bListFocus);
    // The icon and label rectangles of an item in its cell.
    void GetParts(int nRow, const wxRect& rcCell, wxRect& rcIcon, wxRect& rcLabel) const;

    // Large-icon labels too wide for one line take two: the first line's characters (broken after
    // a blank where one is), the second line's fit, and the wider line's width. By row; forgotten
    // whenever the rows or the fits change.
    struct CIconLabel {
        int nAvailable = -1;
        int nFirst = 0;       // characters of the first line
        int nSecondStart = 0; // where the second line starts (blanks after the break skipped)
        int nSecondKeep = 0;
        bool bSecondShortened = false;
        int nFirstWidth = 0;
        int nSecondWidth = 0;
        int nWidth = 0; // the wider line's
    };
    const CIconLabel& FitIconLabel(wxDC& dc, int nRow, const wxString& strLabel, int nRoom);
    std::unordered_map<int, CIconLabel> m_mapIconLabels;
};
