#pragma once
// One way of laying out and painting the rows of a CListViewEx: large icons, small icons, the list
// (CIconPresentation, CListPresentation, both over CGridPresentation) or the report rows
// (CReportPresentation). The list keeps the control, the header, the scrolling, the input and the
// selection, and asks its active presentation where the items lie, how far it scrolls, where a
// key moves the focus, and to paint; a presentation reads the list through the host it is made
// with (IListPresentationHost). Positions are in the row area's client coordinates as now
// scrolled; "lines" are what the scrolling counts (report rows, or lines of cells).
// User-interface thread only.
#include <wx/gdicmn.h>

class wxDC;

class IListPresentation {
public:
    virtual ~IListPresentation() = default;

    // The header and sideways scrolling by pixels (the report's columns).
    virtual bool HasHeader() const = 0;
    // The lines scroll along the horizontal bar (the list goes column by column).
    virtual bool ScrollsSideways() const = 0;
    // For a row area of this size: the content's extent (0 along an axis it does not use), all
    // lines, and the lines shown whole (at least 1).
    virtual wxSize GetContentSize(const wxSize& area) const = 0;
    virtual int GetLineCount(const wxSize& area) const = 0;
    virtual int GetPageLines(const wxSize& area) const = 0;
    // The line an item lies on.
    virtual int GetLineOfItem(int nRow) const = 0;
    // Items shown whole (at least 1), and the first and last item that meet the row area.
    virtual int GetCountPerPage() const = 0;
    virtual void GetShownItems(int& nFirst, int& nLast) const = 0;

    // The item's rectangle (the report row as it is drawn, stretched; a grid's cell).
    virtual wxRect GetItemRect(int nRow) const = 0;
    // The item under a point, or -1 (in the grids only the icon and the label count).
    virtual int HitTest(const wxPoint& ptArea) const = 0;
    // Where an arrow, page or Home/End key moves the focus from nFocus (-1: none); -2: not such
    // a key. The list has rows when it asks.
    virtual int GetKeyTarget(int nKeyCode, int nFocus) const = 0;

    // Invalidates where the items nFrom to nTo lie on the screen.
    virtual void RefreshItems(int nFrom, int nTo) const = 0;
    // What the presentation keeps per item is stale: for the items nFrom to nTo, or for all
    // (nFrom < 0).
    virtual void ForgetItems(int nFrom, int nTo) = 0;
    // Paints the items that meet the rectangle; the background is painted already.
    virtual void Paint(wxDC& dc, const wxRect& rcArea) = 0;
};
