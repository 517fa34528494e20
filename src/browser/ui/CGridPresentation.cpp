/*
 * Lays items out in a grid of equal cells and converts between rows and rectangles for painting,
 * hit testing, scrolling and the arrow keys. GetGrid derives the layout afresh from the host's
 * area and item count and the derived class's cell size, so no grid state can go stale. GetParts
 * places icon and label inside a cell for both DrawItem and HitTest, so clicks land on what was
 * drawn. Label widths come from painting: the host keeps the one-line fits, m_mapIconLabels the
 * two-line breaks, and a label without a usable measurement counts as filling its room.
 */
#include "browser/ui/CGridPresentation.h"

#include "browser/TextFit.h"
#include "browser/CListSelection.h"
#include "browser/ui/IListPresentationHost.h"

#include <wx/dc.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <vector>

namespace {

// CIconPresentation.cpp has its own LARGE_ICON for the cell height; the two must agree for icon
// and label to stay in the cell.
constexpr int LARGE_ICON = 32;
constexpr int SMALL_ICON = 16;
// Added to the text width as a whole, so half of it lies on each side of the text.
constexpr int LABEL_MARGIN = 4;

} // namespace

CGridPresentation::CGrid CGridPresentation::GetGrid(const wxSize& area) const
{
    CGrid grid;
    const wxSize cell = GetCellSize();
    grid.nCellWidth = cell.GetWidth();
    grid.nCellHeight = cell.GetHeight();
    grid.bColumns = ScrollsSideways();
    if (grid.bColumns) {
        // At least one item per line and one line per page, even in an area smaller than a cell;
        // other methods divide by nPerLine and rely on it.
        grid.nPerLine = std::max(area.GetHeight() / grid.nCellHeight, 1);
        grid.nPage = std::max(area.GetWidth() / grid.nCellWidth, 1);
    } else {
        grid.nPerLine = std::max(area.GetWidth() / grid.nCellWidth, 1);
        grid.nPage = std::max(area.GetHeight() / grid.nCellHeight, 1);
    }
    // Rounded up so that a partly filled last line counts: 10 items at 4 per line give 13 / 4 = 3
    // lines, and no items give 0.
    grid.nLines = (m_host.GetItemCount() + grid.nPerLine - 1) / grid.nPerLine;
    return grid;
}

CGridPresentation::CGrid CGridPresentation::GetGrid() const
{
    return GetGrid(m_host.GetAreaSize());
}

wxSize CGridPresentation::GetContentSize(const wxSize& area) const
{
    const CGrid grid = GetGrid(area);
    const long long nLength =
        static_cast<long long>(grid.nLines) * (grid.bColumns ? grid.nCellWidth : grid.nCellHeight);
    // The length is multiplied in 64 bits and capped here so that it fits an int. The other
    // direction is reported as 0, because the lines are wrapped to the area there.
    const int nLong = static_cast<int>(std::min<long long>(nLength, 1 << 30));
    return grid.bColumns ? wxSize(nLong, 0) : wxSize(0, nLong);
}

int CGridPresentation::GetLineCount(const wxSize& area) const
{
    return GetGrid(area).nLines;
}

int CGridPresentation::GetPageLines(const wxSize& area) const
{
    return GetGrid(area).nPage;
}

int CGridPresentation::GetLineOfItem(int nRow) const
{
    return nRow / GetGrid().nPerLine;
}

int CGridPresentation::GetCountPerPage() const
{
    const CGrid grid = GetGrid();
    return std::max(grid.nPage * grid.nPerLine, 1);
}

void CGridPresentation::GetShownItems(int& nFirst, int& nLast) const
{
    const CGrid grid = GetGrid();
    nFirst = m_host.GetTopLine() * grid.nPerLine;
    nLast = std::min((m_host.GetTopLine() + grid.nPage + 1) * grid.nPerLine, m_host.GetItemCount()) - 1;
}

wxRect CGridPresentation::GetItemRect(int nRow) const
{
    const CGrid grid = GetGrid();
    const int nLine = nRow / grid.nPerLine - m_host.GetTopLine();
    const int nPlace = nRow % grid.nPerLine;
    if (grid.bColumns)
        return wxRect(nLine * grid.nCellWidth, nPlace * grid.nCellHeight, grid.nCellWidth, grid.nCellHeight);
    return wxRect(nPlace * grid.nCellWidth, nLine * grid.nCellHeight, grid.nCellWidth, grid.nCellHeight);
}

void CGridPresentation::RefreshItems(int nFrom, int nTo) const
{
    nFrom = std::max(nFrom, 0);
    nTo = std::min(nTo, m_host.GetItemCount() - 1);
    const wxRect rcArea(m_host.GetAreaSize());
    for (int nRow = nFrom; nRow <= nTo; ++nRow) {
        const wxRect rc = GetItemRect(nRow);
        if (rc.Intersects(rcArea))
            m_host.RefreshArea(rc);
    }
}

void CGridPresentation::ForgetItems(int nFrom, int nTo)
{
    // A negative nFrom drops the breaks of all rows. Only the two-line breaks are held here; the
    // one-line fits belong to the host.
    if (nFrom < 0) {
        m_mapIconLabels.clear();
        return;
    }
    for (int nRow = nFrom; nRow <= nTo && !m_mapIconLabels.empty(); ++nRow)
        m_mapIconLabels.erase(nRow);
}

void CGridPresentation::GetParts(int nRow, const wxRect& rcCell, wxRect& rcIcon, wxRect& rcLabel) const
{
    CCellFit fit;
    if (const CCellFit* pKept = m_host.FindCellFit(nRow, 0))
        fit = *pKept;
    const int nCharHeight = m_host.GetCharHeight();
    if (IsLarge()) {
        rcIcon = wxRect(rcCell.GetLeft() + (rcCell.GetWidth() - LARGE_ICON) / 2, rcCell.GetTop() + 4, LARGE_ICON,
                        LARGE_ICON);
        // The label is as wide as its text (once measured), centred under the icon; a label of
        // two lines as wide as the wider one.
        const int nRoom = rcCell.GetWidth() - 2;
        int nTextWidth = nRoom;
        int nLines = 1;
        // A text 50 wide in a cell 84 wide gets a label of 54, starting 15 from the cell's left
        // edge.
        if (fit.nFullWidth >= 0 && !fit.bShortened) {
            // A kept break counts only if it was made for the same room; otherwise the label stays
            // at full room and one line.
            nTextWidth = std::min(fit.nFullWidth + LABEL_MARGIN, nRoom);
        } else if (auto it = m_mapIconLabels.find(nRow); it != m_mapIconLabels.end() && it->second.nAvailable == nRoom) {
            nTextWidth = std::min(it->second.nWidth + LABEL_MARGIN, nRoom);
            nLines = 2;
        }
        rcLabel = wxRect(rcCell.GetLeft() + (rcCell.GetWidth() - nTextWidth) / 2, rcIcon.GetBottom() + 4, nTextWidth,
                         nLines * nCharHeight + 2);
        return;
    }
    rcIcon = wxRect(rcCell.GetLeft() + 2, rcCell.GetTop() + (rcCell.GetHeight() - SMALL_ICON) / 2, SMALL_ICON,
                    SMALL_ICON);
    const int nLeft = rcIcon.GetRight() + 3;
    // GetRight is the last pixel inside the rectangle. In a cell 160 wide the label starts at 20
    // and the room is 159 - 4 - 20 = 135, the same as DrawItem's 160 - 25.
    const int nRoom = rcCell.GetRight() - 4 - nLeft;
    int nTextWidth = nRoom;
    if (fit.nFullWidth >= 0 && !fit.bShortened)
        nTextWidth = std::min(fit.nFullWidth + LABEL_MARGIN, nRoom);
    rcLabel = wxRect(nLeft, rcCell.GetTop() + 1, std::max(nTextWidth, 1), rcCell.GetHeight() - 2);
}

void CGridPresentation::Paint(wxDC& dc, const wxRect& rcArea)
{
    if (m_host.GetColumnCount() == 0 || m_host.GetItemCount() == 0)
        return;
    const CGrid grid = GetGrid();
    const bool bListFocus = m_host.HasListFocus();
    // The lines of cells that meet the area, and in them the items.
    const int nAlong = grid.bColumns ? grid.nCellWidth : grid.nCellHeight;
    const int nFrom = grid.bColumns ? rcArea.GetLeft() : rcArea.GetTop();
    const int nTo = grid.bColumns ? rcArea.GetRight() : rcArea.GetBottom();
    const int nFirstLine = m_host.GetTopLine() + std::max(nFrom, 0) / nAlong;
    const int nLastLine = m_host.GetTopLine() + std::max(nTo, 0) / nAlong;
    const int nFirst = nFirstLine * grid.nPerLine;
    const int nLast = std::min((nLastLine + 1) * grid.nPerLine, m_host.GetItemCount()) - 1;
    for (int nRow = nFirst; nRow <= nLast; ++nRow) {
        const wxRect rcCell = GetItemRect(nRow);
        if (rcCell.Intersects(rcArea))
            DrawItem(dc, nRow, rcCell, bListFocus);
    }
}

void CGridPresentation::DrawItem(wxDC& dc, int nRow, const wxRect& rcCell, bool bListFocus)
{
    IListPresentationHost& list = m_host;
    const CListSelection& selection = list.GetSelection();
    const CItemHighlight highlight = list.GetHighlight(nRow, bListFocus);
    const bool bSelected = highlight.bSelected;
    const wxColour& crHighlight = highlight.crHighlight;
    const wxColour& crHighlightText = highlight.crHighlightText;
    const bool bLarge = IsLarge();
    const int nCharHeight = list.GetCharHeight();
    const wxColour crText = list.GetTextColour();
    const wxColour crIconBack = list.GetIconBackColour();

    // Measure and fit the label first: its rectangle follows the text's width.
    const wxString strLabel = list.GetItemText(nRow, 0);
    // Must equal the nRoom of GetParts: for large icons GetParts finds the kept two-line break by
    // comparing this value.
    const int nRoom = bLarge ? rcCell.GetWidth() - 2 : rcCell.GetWidth() - (2 + SMALL_ICON + 3 + 4);
    wxString strShown;
    wxString strSecond;
    int nLineWidths[2] = {0, 0};
    const CCellFit* pFit = nullptr;
    if (bLarge && list.GetColumnCount() > 0) {
        // A large icon's label that does not fit one line goes on over a second (and only the
        // second ends in "..." when even two lines are not enough).
        CCellFit& cell = *list.FindCellFit(nRow, 0);
        // A negative width means not measured yet, so the text is measured once and the width
        // reused in later paints.
        if (cell.nFullWidth < 0)
            cell.nFullWidth =
                ClampToCell(strLabel.empty() ? 0 : dc.GetTextExtent(strLabel).GetWidth());
        cell.nAvailable = ClampToCell(std::max(nRoom, 0));
        // A single character is never split, which guarantees FitIconLabel at least two
        // characters, one for each line.
        cell.bShortened = cell.nFullWidth + LABEL_MARGIN > nRoom && strLabel.length() > 1;
        cell.nKeep = ClampToCell(static_cast<long long>(strLabel.length()));
        pFit = &cell;
        strShown = strLabel;
        if (cell.bShortened) {
            const CIconLabel& label = FitIconLabel(dc, nRow, strLabel, std::max(nRoom, 0));
            strShown = strLabel.Left(static_cast<size_t>(label.nFirst));
            strSecond =
                strLabel.Mid(static_cast<size_t>(label.nSecondStart)).Left(static_cast<size_t>(label.nSecondKeep));
            if (label.bSecondShortened)
                strSecond += "...";
            nLineWidths[0] = label.nFirstWidth;
            nLineWidths[1] = label.nSecondWidth;
        }
    } else {
        pFit = &list.FitCell(dc, nRow, 0, strLabel, std::max(nRoom, 0), LABEL_MARGIN);
        strShown = pFit->bShortened ? strLabel.Left(static_cast<size_t>(pFit->nKeep)) + "..." : strLabel;
    }
    const CCellFit& fit = *pFit;
    wxRect rcIcon;
    wxRect rcLabel;
    // Has to come after the fitting above, since GetParts reads the widths and line breaks just
    // stored; in the other order a first paint would highlight the whole room.
    GetParts(nRow, rcCell, rcIcon, rcLabel);

    wxImageList* pImages = bLarge ? list.GetLargeImages() : list.GetSmallImages();
    // A cut item fades towards the icon background even when selected; a null colour means no
    // blending.
    const wxColour* pBlend = list.IsItemCut(nRow) ? &crIconBack : (bSelected ? &crHighlight : nullptr);
    if (pImages != nullptr) {
        const wxSize iconSize = pImages->GetSize();
        const int nX = rcIcon.GetLeft() + (rcIcon.GetWidth() - iconSize.GetWidth()) / 2;
        const int nY = rcIcon.GetTop() + (rcIcon.GetHeight() - iconSize.GetHeight()) / 2;
        list.DrawImage(dc, pImages, list.GetItemImage(nRow), nX, nY, pBlend);
        const int nOverlayImage = list.GetOverlayImage(nRow);
        // Drawn after the item's image and at the same place, so that it lies on top.
        if (nOverlayImage >= 0)
            list.DrawImage(dc, pImages, nOverlayImage, nX, nY, pBlend);
    }

    dc.SetPen(*wxTRANSPARENT_PEN);
    if (bSelected) {
        dc.SetBrush(wxBrush(crHighlight));
        dc.DrawRectangle(rcLabel);
    }
    if (!strSecond.empty()) {
        // Two lines, each centred.
        dc.SetTextForeground(bSelected ? crHighlightText : crText);
        const wxString* lstLines[2] = {&strShown, &strSecond};
        for (int nLine = 0; nLine < 2; ++nLine)
            dc.DrawText(*lstLines[nLine], rcLabel.GetLeft() + (rcLabel.GetWidth() - nLineWidths[nLine]) / 2,
                        rcLabel.GetTop() + 1 + nLine * nCharHeight);
    } else if (!strShown.empty()) {
        dc.SetTextForeground(bSelected ? crHighlightText : crText);
        // This width matters only for large icons, whose text is centred; small icons' text starts
        // at a fixed inset.
        const int nTextWidth = fit.bShortened ? rcLabel.GetWidth() - LABEL_MARGIN : fit.nFullWidth;
        const int nX = bLarge ? rcLabel.GetLeft() + (rcLabel.GetWidth() - nTextWidth) / 2
                              : rcLabel.GetLeft() + LABEL_MARGIN / 2;
        dc.DrawText(strShown, nX, rcLabel.GetTop() + (rcLabel.GetHeight() - nCharHeight) / 2);
    }
    // Drawn last, or the highlight would cover it. The frame follows the focused row, which need
    // not be selected.
    if (bListFocus && selection.GetFocus() == nRow) {
        dc.SetPen(wxPen(bSelected ? crHighlightText : crText, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rcLabel);
    }
}

// Breaks a label into two lines and keeps the result by row. The returned reference points into
// m_mapIconLabels and ends with its entry, so use it before anything clears the map. A hit checks
// only row and room, not the text: after a text change the row must go through ForgetItems first.
const CGridPresentation::CIconLabel& CGridPresentation::FitIconLabel(wxDC& dc, int nRow, const wxString& strLabel,
                                                                     int nRoom)
{
    auto it = m_mapIconLabels.find(nRow);
    if (it != m_mapIconLabels.end() && it->second.nAvailable == nRoom)
        return it->second;
    if (m_mapIconLabels.size() > 4096)
        m_mapIconLabels.clear(); // only rows on the screen need theirs
    CIconLabel label;
    label.nAvailable = nRoom;
    const size_t nLength = strLabel.length();
    // Prefix widths are measured once each (the searches below ask for some twice).
    std::vector<int> lstWidths(nLength + 1, -1);
    const CCellFit& cell = *m_host.FindCellFit(nRow, 0);
    // Only a width below INT16_MAX is taken as exact; otherwise the whole text is measured again.
    if (cell.nFullWidth >= 0 && cell.nFullWidth < INT16_MAX)
        lstWidths[nLength] = cell.nFullWidth; // measured already
    const auto firstWidth = [&](size_t n) {
        if (lstWidths[n] < 0)
            lstWidths[n] = dc.GetTextExtent(strLabel.Left(n)).GetWidth();
        return lstWidths[n];
    };
    // The first line: as many characters as fit (no "..."), back to the last blank among them;
    // the blanks at the break start no line.
    // Started from the share of the text that the room takes (text widths grow with the length),
    // usually two or three measurements.
    const int nFull = std::max(firstWidth(nLength), 1);
    // An estimate by proportion: 20 characters 150 wide in a room of 82 start at 20 * 78 / 150 =
    // 10. The loops below then step back while the prefix is too wide, or forward while one more
    // character fits. The upper bound leaves at least one character for the second line.
    size_t nFirst = std::clamp<size_t>(nLength * static_cast<size_t>(std::max(nRoom - LABEL_MARGIN, 0)) /
                                           static_cast<size_t>(nFull), 1, nLength - 1);
    while (nFirst > 1 && firstWidth(nFirst) + LABEL_MARGIN > nRoom)
        --nFirst;
    while (nFirst + 1 < nLength && firstWidth(nFirst + 1) + LABEL_MARGIN <= nRoom)
        ++nFirst;
    // At a word boundary where there is one.
    const std::wstring strWide = strLabel.ToStdWstring();
    nFirst = LastWordBreak(strWide, nFirst);
    size_t nSecond = nFirst;
    while (nSecond < nLength && strLabel[nSecond] == ' ')
        ++nSecond;
    const wxString strRest = strLabel.Mid(nSecond);
    // Catches the width of the whole rest if the fitting happens to measure it, which saves
    // measuring it again below; -1 means it did not.
    int nRestWidth = -1;
    const CTextFit second = FitTextLength(strRest.length(), nRoom, LABEL_MARGIN, m_host.GetEllipsisWidth(), [&](size_t n) {
        const int nWidth = dc.GetTextExtent(strRest.Left(n)).GetWidth();
        if (n == strRest.length())
            nRestWidth = nWidth;
        return nWidth;
    });
    label.nFirst = static_cast<int>(nFirst);
    label.nSecondStart = static_cast<int>(nSecond);
    label.nSecondKeep = static_cast<int>(second.nKeep);
    label.bSecondShortened = second.bShortened;
    label.nFirstWidth = firstWidth(nFirst);
    // Measured together with the dots because DrawItem centres the line as drawn.
    label.nSecondWidth = second.bShortened
                             ? dc.GetTextExtent(strRest.Left(second.nKeep) + "...").GetWidth()
                             : (nRestWidth >= 0 ? nRestWidth : dc.GetTextExtent(strRest).GetWidth());
    label.nWidth = std::max(label.nFirstWidth, label.nSecondWidth);
    // Overwrites an entry made for another room, so a row has at most one.
    return m_mapIconLabels[nRow] = label;
}

int CGridPresentation::HitTest(const wxPoint& ptArea) const
{
    const CGrid grid = GetGrid();
    const int nLineOffset = grid.bColumns ? ptArea.x / grid.nCellWidth : ptArea.y / grid.nCellHeight;
    const int nPlace = grid.bColumns ? ptArea.y / grid.nCellHeight : ptArea.x / grid.nCellWidth;
    // Integer division rounds towards zero, so x = -5 would give cell 0; hence the test for
    // negative points. The place test rejects the strip after the last whole cell: 450 wide with
    // cells of 84 holds 5, and x = 430 gives place 5.
    if (nPlace >= grid.nPerLine || ptArea.x < 0 || ptArea.y < 0)
        return -1;
    const long long nRow = static_cast<long long>(m_host.GetTopLine() + nLineOffset) * grid.nPerLine + nPlace;
    // The last line may be only partly filled.
    if (nRow >= m_host.GetItemCount())
        return -1;
    // Only the icon and the label count, as on the platform's lists.
    wxRect rcIcon;
    wxRect rcLabel;
    GetParts(static_cast<int>(nRow), GetItemRect(static_cast<int>(nRow)), rcIcon, rcLabel);
    if (!rcIcon.Contains(ptArea) && !rcLabel.Contains(ptArea))
        return -1;
    return static_cast<int>(nRow);
}

int CGridPresentation::GetKeyTarget(int nKeyCode, int nFocus) const
{
    const CGrid grid = GetGrid();
    const int nCount = m_host.GetItemCount();
    const int nAcross = grid.bColumns ? grid.nPerLine : 1; // Left and Right move this far
    const int nDown = grid.bColumns ? 1 : grid.nPerLine;   // Up and Down
    const int nPage = grid.nPage * grid.nPerLine;
    // Without a focus the keys count from row 0, so Right leads to row 1 if there is one.
    if (nFocus < 0)
        nFocus = 0;
    switch (nKeyCode) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return nFocus - nAcross >= 0 ? nFocus - nAcross : nFocus;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return nFocus + nAcross < nCount ? nFocus + nAcross : nFocus;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return nFocus - nDown >= 0 ? nFocus - nDown : nFocus;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        // An arrow that would leave the items stays put instead of going to the last one: with 5
        // per line and 12 items, Down from 8 would be 13, so 8 is returned.
        return nFocus + nDown < nCount ? nFocus + nDown : nFocus;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return 0;
    case WXK_END:
    case WXK_NUMPAD_END:
        // Gives -1 for an empty list, as Page Down does, so a caller has to expect it.
        return nCount - 1;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return std::max(nFocus - nPage, 0);
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        // Unlike the arrows, paging stops at the last item, even if that changes the place within
        // the line.
        return std::min(nFocus + nPage, nCount - 1);
    default:
        // Marks a key that does not move the focus, distinct from the -1 of an empty list.
        return -2;
    }
}
