#pragma once
// What a presentation (IListPresentation) may read of its list (CListViewEx) and the few calls it
// makes: the rows and what they show, the column layout, the selection model and the focus, the
// scroll position, the row area, the font's metrics, the styles and colours, the images, and what
// the presentations draw with (the cell fits, the images faded or blended). The list gives each of
// its presentations the one it keeps. User-interface thread only.
#include "browser/ui/CCellFit.h"

#include <wx/colour.h>
#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CListSelection;
class wxDC;
class wxImageList;

// How an item is highlighted: selected (or drop-highlighted) and in which colours.
struct CItemHighlight {
    bool bSelected = false;
    wxColour crHighlight;     // the fill of a selected item
    wxColour crHighlightText; // the text on it
};

class IListPresentationHost {
public:
    virtual ~IListPresentationHost() = default;

    // The rows and what they show (the derived view's).
    virtual int GetItemCount() const = 0;
    virtual wxString GetItemText(int nRow, int nColumn) const = 0;
    // Index into the small (or large) image list, or -1 for none.
    virtual int GetItemImage(int nRow) const = 0;
    // 1-based index into the state image list; 0 for none.
    virtual int GetItemStateImage(int nRow) const = 0;
    virtual bool IsItemCut(int nRow) const = 0;
    // The image drawn over the item's icon for its overlay, or -1 for none.
    virtual int GetOverlayImage(int nRow) const = 0;

    // The column layout.
    virtual int GetColumnCount() const = 0;
    virtual int GetColumnWidth(int nColumn) const = 0;
    virtual int GetTotalColumnWidth() const = 0;
    virtual wxAlignment GetColumnAlign(int nColumn) const = 0;

    // The selection model and the keyboard focus; an item's highlight as the list's styles
    // (selection shown always, inactive selection) and the focus make it.
    virtual const CListSelection& GetSelection() const = 0;
    virtual bool HasListFocus() const = 0;
    virtual CItemHighlight GetHighlight(int nRow, bool bListFocus) const = 0;

    // The scroll position: the first line shown, and the pixels scrolled sideways.
    virtual int GetTopLine() const = 0;
    virtual int GetScrollX() const = 0;

    // The row area: its client size now, its width as of its last resize, and a rectangle of it
    // to paint again.
    virtual wxSize GetAreaSize() const = 0;
    virtual int GetClientWidth() const = 0;
    virtual void RefreshArea(const wxRect& rc) = 0;

    // The font's metrics: a row's height, a character's, the width of "...", and the width the
    // state images take before the label.
    virtual int GetRowHeight() const = 0;
    virtual int GetCharHeight() const = 0;
    virtual int GetEllipsisWidth() const = 0;
    virtual int GetStateImageWidth() const = 0;

    // Styles and colours.
    virtual bool IsFullRowSelection() const = 0;
    virtual bool IsRowToClientEdge() const = 0;
    virtual wxColour GetRowBackColour() const = 0;
    virtual wxColour GetIconBackColour() const = 0;
    virtual wxColour GetTextColour() const = 0;

    // The image lists (null where none is set).
    virtual wxImageList* GetSmallImages() const = 0;
    virtual wxImageList* GetStateImages() const = 0;
    virtual wxImageList* GetLargeImages() const = 0;

    // The cell's fit of `strText` in `nAvailable` pixels less `nMargin`, measured once per text
    // and fitted again only when the room changes.
    virtual CCellFit& FitCell(wxDC& dc, int nRow, int nColumn, const wxString& strText, int nAvailable,
                              int nMargin) = 0;
    // The fit the list keeps for the cell, or null while it keeps none (no columns).
    virtual CCellFit* FindCellFit(int nRow, int nColumn) = 0;
    // Draws an image of the list (nothing for an index out of range), blended half into the colour
    // when one is given.
    virtual void DrawImage(wxDC& dc, wxImageList* pList, int nImage, int nX, int nY, const wxColour* pBlend) = 0;
};
