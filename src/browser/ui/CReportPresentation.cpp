/*
 * Lays out and paints one item per line at a fixed row height, taking counts, scroll position,
 * colours and cell fits from m_host. Vertical scrolling counts whole rows from the host's top
 * line, while horizontal scrolling counts pixels; the rectangles, hit tests, refreshes and
 * painting must agree on this. Paint turns an area into a range of rows and gives each to DrawRow,
 * which draws column 0 itself and leaves the other texts to DrawCellText. The row height is a
 * divisor in several places, so the host must not return 0.
 */
#include "browser/ui/CReportPresentation.h"

#include "browser/CListSelection.h"
#include "browser/ui/IListPresentationHost.h"

#include <wx/dc.h>
#include <wx/imaglist.h>

#include <algorithm>

namespace {

constexpr int ICON_SIZE = 16;
constexpr int ICON_LEAD = 2;      // room left of the icon in column 0
constexpr int LABEL_MARGIN = 4;   // fitting margin of column 0; drawn 2 pixels in on each side
constexpr int COLUMN_MARGIN = 12; // fitting margin of the other columns; drawn 6 pixels in

} // namespace

wxSize CReportPresentation::GetContentSize(const wxSize&) const
{
    // The product is taken in 64 bits and capped before it becomes an int: 200 million rows of 18
    // pixels make 3.6 billion, which an int cannot hold.
    const long long nHeight = static_cast<long long>(m_host.GetItemCount()) * m_host.GetRowHeight();
    return wxSize(m_host.GetTotalColumnWidth(), static_cast<int>(std::min<long long>(nHeight, 1 << 30)));
}

int CReportPresentation::GetLineCount(const wxSize&) const
{
    return m_host.GetItemCount();
}

int CReportPresentation::GetPageLines(const wxSize& area) const
{
    // Only whole rows count: 100 pixels at 18 per row give 5. An area lower than one row still
    // gives 1, so paging has a page to work with.
    return std::max(area.GetHeight() / m_host.GetRowHeight(), 1);
}

int CReportPresentation::GetCountPerPage() const
{
    return GetPageLines(m_host.GetAreaSize());
}

void CReportPresentation::GetShownItems(int& nFirst, int& nLast) const
{
    nFirst = m_host.GetTopLine();
    nLast = std::min(m_host.GetTopLine() + GetCountPerPage(), m_host.GetItemCount() - 1);
}

wxRect CReportPresentation::GetItemRect(int nRow) const
{
    const int nScrollX = m_host.GetScrollX();
    const int nRight =
        std::max(m_host.GetTotalColumnWidth() - nScrollX, m_host.IsRowToClientEdge() ? m_host.GetClientWidth() : 0);
    // The scroll offset is added back to the width because the rectangle starts left of the area.
    // With 500 pixels of columns, a scroll of 100 and a stretched client width of 600, it starts
    // at -100, is 700 wide and ends at 600.
    return wxRect(-nScrollX, (nRow - m_host.GetTopLine()) * m_host.GetRowHeight(), nRight + nScrollX,
                  m_host.GetRowHeight());
}

int CReportPresentation::HitTest(const wxPoint& ptArea) const
{
    const int nRow = m_host.GetTopLine() + ptArea.y / m_host.GetRowHeight();
    if (nRow >= m_host.GetItemCount())
        return -1;
    // Right of the last column there is no row, as in the platform's report lists.
    if (ptArea.x + m_host.GetScrollX() >= m_host.GetTotalColumnWidth())
        return -1;
    return nRow;
}

// Returns the row a key leads to, or -2 for a key it does not handle. The target is not limited to
// the rows: Up from row 0 gives -1 and Down from the last row gives the item count, so the caller
// has to bring it into range.
int CReportPresentation::GetKeyTarget(int nKeyCode, int nFocus) const
{
    const int nPage = GetCountPerPage();
    switch (nKeyCode) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return nFocus < 0 ? 0 : nFocus - 1;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return nFocus < 0 ? 0 : nFocus + 1;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return 0;
    case WXK_END:
    case WXK_NUMPAD_END:
        return m_host.GetItemCount() - 1;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: {
        // First to the top of the page, then a page further, as the platform's lists do.
        const int nTop = m_host.GetTopLine();
        return nFocus > nTop ? nTop : std::max(nFocus - (nPage - 1), 0);
    }
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: {
        const int nBottom = m_host.GetTopLine() + nPage - 1;
        // In the same view the bottom row is 14: focus 12 goes to 14, and from 14 to 18. Without a
        // focus row the page is counted from row 0, which gives 4.
        return (nFocus >= 0 && nFocus < nBottom) ? nBottom : std::max(nFocus, 0) + (nPage - 1);
    }
    default:
        return -2;
    }
}

void CReportPresentation::RefreshItems(int nFrom, int nTo) const
{
    const int nTop = m_host.GetTopLine();
    const int nFirstShown = std::max(nFrom, nTop);
    // As in GetShownItems, the partly visible bottom row is included; otherwise it would keep its
    // old picture.
    const int nLastShown = std::min(nTo, nTop + GetCountPerPage());
    if (nFirstShown > nLastShown)
        return;
    const int nHeight = m_host.GetRowHeight();
    // The larger of the two widths is taken so that a highlight stretched past the last column is
    // repainted too.
    const int nWidth = std::max(m_host.GetAreaSize().GetWidth(), m_host.GetTotalColumnWidth());
    m_host.RefreshArea(wxRect(0, (nFirstShown - nTop) * nHeight, nWidth, (nLastShown - nFirstShown + 1) * nHeight));
}

void CReportPresentation::Paint(wxDC& dc, const wxRect& rcArea)
{
    const bool bListFocus = m_host.HasListFocus();
    const int nTop = m_host.GetTopLine();
    const int nHeight = m_host.GetRowHeight();
    // Only rows touched by the area are drawn. With 18 pixel rows, an area from y = 40 to 75
    // covers the third to the fifth row shown. Without items nLast is -1 and the loop does not
    // run.
    const int nFirst = nTop + std::max(rcArea.GetTop(), 0) / nHeight;
    const int nLast = std::min(nTop + std::max(rcArea.GetBottom(), 0) / nHeight, m_host.GetItemCount() - 1);
    const int nTotal = m_host.GetTotalColumnWidth();
    for (int nRow = nFirst; nRow <= nLast; ++nRow)
        DrawRow(dc, nRow, wxRect(-m_host.GetScrollX(), (nRow - nTop) * nHeight, nTotal, nHeight), bListFocus);
}

// Paints in layers: row fill, icons, label, other columns, then the focus frame, which the fills
// would cover if it came earlier.
void CReportPresentation::DrawRow(wxDC& dc, int nRow, const wxRect& rcBounds, bool bListFocus)
{
    IListPresentationHost& list = m_host;
    if (list.GetColumnCount() == 0)
        return;
    const CListSelection& selection = list.GetSelection();
    const CItemHighlight highlight = list.GetHighlight(nRow, bListFocus);
    const bool bSelected = highlight.bSelected;
    const bool bCut = list.IsItemCut(nRow);
    const wxColour& crHighlight = highlight.crHighlight;
    const wxColour& crHighlightText = highlight.crHighlightText;
    const bool bFullRow = list.IsFullRowSelection();
    wxImageList* pSmallImages = list.GetSmallImages();
    wxImageList* pStateImages = list.GetStateImages();
    const int nStateImageWidth = list.GetStateImageWidth();
    const int nClientWidth = list.GetClientWidth();
    const int nCharHeight = list.GetCharHeight();
    const wxColour crRowText = list.GetTextColour();
    const wxColour crRowBack = list.GetRowBackColour();
    const wxColour crIconBack = list.GetIconBackColour();

    // Column 0: [state image][icon][label]; the label is narrowed by the state image's width.
    const wxRect rcItem(rcBounds.GetLeft(), rcBounds.GetTop(), list.GetColumnWidth(0), rcBounds.GetHeight());
    const int nIconLeft = rcItem.GetLeft() + nStateImageWidth + (pSmallImages != nullptr ? ICON_LEAD : 0);
    const int nLabelLeft = nIconLeft + (pSmallImages != nullptr ? ICON_SIZE : 0);
    // The state image's width counts twice, once in the label's start and once off its right end.
    // With a 200 pixel column, a 16 pixel state image and small icons, the label starts at 34 and
    // is 150 wide. In a narrow column the width can be negative, hence the limits to 0 below.
    wxRect rcLabel(nLabelLeft, rcItem.GetTop(), rcItem.GetRight() + 1 - nStateImageWidth - nLabelLeft,
                   rcItem.GetHeight());

    // The row: the bounds from the label on, stretched to the client edge when asked.
    wxRect rcRow = rcBounds;
    rcRow.SetLeft(nLabelLeft);
    // SetLeft moves the rectangle without changing its width, so the right edge has to be put
    // back.
    rcRow.SetRight(rcBounds.GetRight());
    if (list.IsRowToClientEdge() && rcRow.GetRight() + 1 < nClientWidth)
        rcRow.SetRight(nClientWidth - 1);

    const wxString strLabel = list.GetItemText(nRow, 0);
    const CCellFit& labelFit =
        list.FitCell(dc, nRow, 0, strLabel, std::max(rcLabel.GetWidth(), 0), LABEL_MARGIN);
    const wxString strShown =
        labelFit.bShortened ? strLabel.Left(static_cast<size_t>(labelFit.nKeep)) + "..." : strLabel;

    // Without full-row selection only the label's text is highlighted (the plain report rows).
    wxRect rcHighlight = rcRow;
    // An unshortened text 60 pixels wide gets a highlight of 64, but never more than the label's
    // room; a shortened one fills the label.
    if (!bFullRow)
        rcHighlight = wxRect(rcLabel.GetLeft(), rcLabel.GetTop(),
                             labelFit.bShortened ? std::max(rcLabel.GetWidth(), 0)
                                                 : std::min(labelFit.nFullWidth + LABEL_MARGIN,
                                                            std::max(rcLabel.GetWidth(), 0)),
                             rcLabel.GetHeight());
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (bFullRow) {
        dc.SetBrush(wxBrush(bSelected ? crHighlight : crRowBack));
        // The fill starts at the label, so the control's background stays behind the icons even in
        // a selected row.
        dc.DrawRectangle(rcRow);
    } else {
        dc.SetBrush(wxBrush(crRowBack));
        dc.DrawRectangle(rcRow);
        if (bSelected) {
            dc.SetBrush(wxBrush(crHighlight));
            dc.DrawRectangle(rcHighlight);
        }
    }

    // Icons: faded into the background when cut, into the highlight when selected.
    const wxColour* pBlend = bCut ? &crIconBack : (bSelected ? &crHighlight : nullptr);
    const int nStateImage = list.GetItemStateImage(nRow);
    if (nStateImage > 0 && pStateImages != nullptr) {
        const int nHeight = pStateImages->GetSize().GetHeight();
        // State images count from 1, with 0 for none, while the list's indexes start at 0. They
        // are drawn without blending.
        list.DrawImage(dc, pStateImages, nStateImage - 1, rcItem.GetLeft(),
                       rcItem.GetTop() + (rcItem.GetHeight() - nHeight) / 2, nullptr);
    }
    // Column 0 must be at least 3 pixels wide for its icon to be drawn.
    if (pSmallImages != nullptr && rcItem.GetLeft() < rcItem.GetRight() - 1) {
        const int nTop = rcItem.GetTop() + (rcItem.GetHeight() - ICON_SIZE) / 2;
        const int nImage = list.GetItemImage(nRow);
        if (nImage >= 0)
            list.DrawImage(dc, pSmallImages, nImage, nIconLeft, nTop, pBlend);
        const int nOverlayImage = list.GetOverlayImage(nRow);
        // The overlay goes on top of the icon at the same place and with the same blend, so both
        // fade together.
        if (nOverlayImage >= 0)
            list.DrawImage(dc, pSmallImages, nOverlayImage, nIconLeft, nTop, pBlend);
    }

    const wxColour crText = bSelected ? crHighlightText : crRowText;
    dc.SetTextForeground(crText);
    if (!strShown.empty())
        dc.DrawText(strShown, rcLabel.GetLeft() + LABEL_MARGIN / 2,
                    rcLabel.GetTop() + (rcLabel.GetHeight() - nCharHeight) / 2);

    // The other columns, each from the previous one's right edge.
    if (!bFullRow)
        dc.SetTextForeground(crRowText);
    int nLeft = rcItem.GetRight() + 1;
    for (int nColumn = 1; nColumn < list.GetColumnCount(); ++nColumn) {
        const wxRect rcCell(nLeft, rcBounds.GetTop(), list.GetColumnWidth(nColumn), rcBounds.GetHeight());
        // Advanced before the checks below, so that a skipped column still moves the next ones
        // along.
        nLeft += rcCell.GetWidth();
        if (rcCell.GetRight() < 0 || rcCell.GetLeft() >= std::max(nClientWidth, rcBounds.GetRight() + 1))
            continue; // off the screen
        const wxString strText = list.GetItemText(nRow, nColumn);
        if (strText.empty())
            continue;
        DrawCellText(dc, nRow, nColumn, strText, rcCell, COLUMN_MARGIN, list.GetColumnAlign(nColumn));
    }

    if (bListFocus && selection.GetFocus() == nRow) {
        // The frame takes the highlight's text colour only where it surrounds a highlighted full
        // row; otherwise it uses the normal text colour.
        dc.SetPen(wxPen(bSelected && bFullRow ? crHighlightText : crRowText, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(bFullRow ? rcRow : rcHighlight);
    }
}

void CReportPresentation::DrawCellText(wxDC& dc, int nRow, int nColumn, const wxString& strText,
                                       const wxRect& rcCell, int nMargin, wxAlignment nAlign)
{
    // The reference points to the cell's kept fit, so a repaint in the same room measures nothing
    // again.
    const CCellFit& fit = m_host.FitCell(dc, nRow, nColumn, strText, rcCell.GetWidth(), nMargin);
    const int nInset = nMargin / 2;
    const int nTop = rcCell.GetTop() + (rcCell.GetHeight() - m_host.GetCharHeight()) / 2;
    if (fit.bShortened) {
        // A shortened text is always drawn from the left.
        dc.DrawText(strText.Left(static_cast<size_t>(fit.nKeep)) + "...", rcCell.GetLeft() + nInset, nTop);
        return;
    }
    // A 100 pixel cell with margin 12 leaves 88 pixels. A text of 50 starts 44 pixels in when
    // right-aligned, ending 6 short of the edge, and 25 pixels in when centred.
    const int nRoom = rcCell.GetWidth() - 2 * nInset;
    int nX = rcCell.GetLeft() + nInset;
    if (nAlign == wxALIGN_RIGHT)
        nX += nRoom - fit.nFullWidth;
    else if (nAlign == wxALIGN_CENTRE_HORIZONTAL)
        nX += (nRoom - fit.nFullWidth) / 2;
    dc.DrawText(strText, nX, nTop);
}
