// CListViewEx: drawing the rows of the report view.
#include "browser/ui/CListViewEx.h"

#include "browser/TextFit.h"
#include "browser/ui/CListHeader.h"
#include "browser/ui/CListRowArea.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

constexpr int ICON_SIZE = 16;
constexpr int ICON_LEAD = 2;      // room left of the icon in column 0
constexpr int LABEL_MARGIN = 4;   // fitting margin of column 0; drawn 2 pixels in on each side
constexpr int COLUMN_MARGIN = 12; // fitting margin of the other columns; drawn 6 pixels in

} // namespace

void CListViewEx::DrawRowArea(wxDC& dc, const wxRect& rcArea)
{
    dc.SetFont(m_pRows->GetFont());
    // Below the rows and beside unstretched rows the control's background shows.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_crIconBack));
    dc.DrawRectangle(rcArea);
    if (GetItemCount() == 0) {
        const wxString strEmpty = GetEmptyText();
        if (!strEmpty.empty()) {
            // Centred a little below the top, in the disabled text's colour.
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
            const wxSize szText = dc.GetTextExtent(strEmpty);
            dc.DrawText(strEmpty, std::max(4, (m_pRows->GetClientSize().GetWidth() - szText.x) / 2), 2 * m_nCharHeight);
        }
        return;
    }
    if (m_nViewType != EListViewType::REPORT) {
        PaintPresentation(dc, rcArea);
        return;
    }
    const bool bListFocus = HasListFocus();
    const int nFirst = m_nTopRow + std::max(rcArea.GetTop(), 0) / m_nRowHeight;
    const int nLast = std::min(m_nTopRow + std::max(rcArea.GetBottom(), 0) / m_nRowHeight, GetItemCount() - 1);
    const int nTotal = GetTotalColumnWidth();
    for (int nRow = nFirst; nRow <= nLast; ++nRow)
        DrawReportRow(dc, nRow, wxRect(-m_nScrollX, (nRow - m_nTopRow) * m_nRowHeight, nTotal, m_nRowHeight),
                      bListFocus);
}

void CListViewEx::DrawReportRow(wxDC& dc, int nRow, const wxRect& rcBounds, bool bListFocus)
{
    if (GetColumnCount() == 0)
        return;
    const bool bActive = ((bListFocus || m_bShowSelAlways) && m_selection.IsSelected(nRow)) ||
                         m_selection.IsDropHighlighted(nRow);
    // Without the focus a selection can show in the inactive colour, with the rows' text colour.
    const bool bInactive = !bActive && m_bInactiveSelection && m_selection.IsSelected(nRow);
    const bool bSelected = bActive || bInactive;
    const bool bCut = IsItemCut(nRow);
    const wxColour crHighlight = bInactive ? InactiveSelectionColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour crHighlightText = bInactive ? m_crText : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);

    // Column 0: [state image][icon][label]; the label is narrowed by the state image's width.
    const wxRect rcItem(rcBounds.GetLeft(), rcBounds.GetTop(), GetColumnWidth(0), rcBounds.GetHeight());
    const int nIconLeft = rcItem.GetLeft() + m_nStateImageWidth + (m_pSmallImages != nullptr ? ICON_LEAD : 0);
    const int nLabelLeft = nIconLeft + (m_pSmallImages != nullptr ? ICON_SIZE : 0);
    wxRect rcLabel(nLabelLeft, rcItem.GetTop(), rcItem.GetRight() + 1 - m_nStateImageWidth - nLabelLeft,
                   rcItem.GetHeight());

    // The row: the bounds from the label on, stretched to the client edge when asked.
    wxRect rcRow = rcBounds;
    rcRow.SetLeft(nLabelLeft);
    rcRow.SetRight(rcBounds.GetRight());
    if (m_bRowToClientEdge && rcRow.GetRight() + 1 < m_nClientWidth)
        rcRow.SetRight(m_nClientWidth - 1);

    const wxString strLabel = GetItemText(nRow, 0);
    const CCellFit& labelFit = FitCell(dc, nRow, 0, strLabel, std::max(rcLabel.GetWidth(), 0), LABEL_MARGIN);
    const wxString strShown = labelFit.bShortened ? strLabel.Left(static_cast<size_t>(labelFit.nKeep)) + "..." : strLabel;

    // Without full-row selection only the label's text is highlighted (the plain report rows).
    wxRect rcHighlight = rcRow;
    if (!m_bFullRow)
        rcHighlight = wxRect(rcLabel.GetLeft(), rcLabel.GetTop(),
                             labelFit.bShortened ? std::max(rcLabel.GetWidth(), 0)
                                                 : std::min(labelFit.nFullWidth + LABEL_MARGIN, std::max(rcLabel.GetWidth(), 0)),
                             rcLabel.GetHeight());
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (m_bFullRow) {
        dc.SetBrush(wxBrush(bSelected ? crHighlight : m_crRowBack));
        dc.DrawRectangle(rcRow);
    } else {
        dc.SetBrush(wxBrush(m_crRowBack));
        dc.DrawRectangle(rcRow);
        if (bSelected) {
            dc.SetBrush(wxBrush(crHighlight));
            dc.DrawRectangle(rcHighlight);
        }
    }

    // Icons: faded into the background when cut, into the highlight when selected.
    const wxColour* pBlend = bCut ? &m_crIconBack : (bSelected ? &crHighlight : nullptr);
    const int nStateImage = GetItemStateImage(nRow);
    if (nStateImage > 0 && m_pStateImages != nullptr) {
        const int nHeight = m_pStateImages->GetSize().GetHeight();
        DrawImage(dc, m_pStateImages, nStateImage - 1, rcItem.GetLeft(),
                  rcItem.GetTop() + (rcItem.GetHeight() - nHeight) / 2, nullptr);
    }
    if (m_pSmallImages != nullptr && rcItem.GetLeft() < rcItem.GetRight() - 1) {
        const int nTop = rcItem.GetTop() + (rcItem.GetHeight() - ICON_SIZE) / 2;
        const int nImage = GetItemImage(nRow);
        if (nImage >= 0)
            DrawImage(dc, m_pSmallImages, nImage, nIconLeft, nTop, pBlend);
        const int nOverlay = GetItemOverlay(nRow);
        auto itOverlay = m_mapOverlays.find(nOverlay);
        if (nOverlay > 0 && itOverlay != m_mapOverlays.end())
            DrawImage(dc, m_pSmallImages, itOverlay->second, nIconLeft, nTop, pBlend);
    }

    const wxColour crText = bSelected ? crHighlightText : m_crText;
    dc.SetTextForeground(crText);
    if (!strShown.empty())
        dc.DrawText(strShown, rcLabel.GetLeft() + LABEL_MARGIN / 2, rcLabel.GetTop() + (rcLabel.GetHeight() - m_nCharHeight) / 2);

    // The other columns, each from the previous one's right edge.
    if (!m_bFullRow)
        dc.SetTextForeground(m_crText);
    int nLeft = rcItem.GetRight() + 1;
    for (int nColumn = 1; nColumn < GetColumnCount(); ++nColumn) {
        const wxRect rcCell(nLeft, rcBounds.GetTop(), GetColumnWidth(nColumn), rcBounds.GetHeight());
        nLeft += rcCell.GetWidth();
        if (rcCell.GetRight() < 0 || rcCell.GetLeft() >= std::max(m_nClientWidth, rcBounds.GetRight() + 1))
            continue; // off the screen
        const wxString strText = GetItemText(nRow, nColumn);
        if (strText.empty())
            continue;
        DrawCellText(dc, nRow, nColumn, strText, rcCell, COLUMN_MARGIN, m_pHeader->GetColumnAlign(nColumn));
    }

    if (bListFocus && m_selection.GetFocus() == nRow) {
        dc.SetPen(wxPen(bSelected && m_bFullRow ? crHighlightText : m_crText, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(m_bFullRow ? rcRow : rcHighlight);
    }
}

void CListViewEx::DrawCellText(wxDC& dc, int nRow, int nColumn, const wxString& strText, const wxRect& rcCell,
                               int nMargin, wxAlignment nAlign)
{
    const CCellFit& fit = FitCell(dc, nRow, nColumn, strText, rcCell.GetWidth(), nMargin);
    const int nInset = nMargin / 2;
    const int nTop = rcCell.GetTop() + (rcCell.GetHeight() - m_nCharHeight) / 2;
    if (fit.bShortened) {
        // A shortened text is always drawn from the left.
        dc.DrawText(strText.Left(static_cast<size_t>(fit.nKeep)) + "...", rcCell.GetLeft() + nInset, nTop);
        return;
    }
    const int nRoom = rcCell.GetWidth() - 2 * nInset;
    int nX = rcCell.GetLeft() + nInset;
    if (nAlign == wxALIGN_RIGHT)
        nX += nRoom - fit.nFullWidth;
    else if (nAlign == wxALIGN_CENTRE_HORIZONTAL)
        nX += (nRoom - fit.nFullWidth) / 2;
    dc.DrawText(strText, nX, nTop);
}

int16_t CListViewEx::ClampToCell(long long nValue)
{
    return static_cast<int16_t>(std::clamp<long long>(nValue, -1, INT16_MAX));
}

CListViewEx::CCellFit& CListViewEx::FitCell(wxDC& dc, int nRow, int nColumn, const wxString& strText, int nAvailable,
                                            int nMargin)
{
    CCellFit& fit = m_lstFits[static_cast<size_t>(nRow) * static_cast<size_t>(GetColumnCount()) +
                              static_cast<size_t>(nColumn)];
    if (fit.nAvailable == ClampToCell(nAvailable) && fit.nFullWidth >= 0)
        return fit;
    // Measured once per text; fitted again only when the room changes.
    CTextMeasure* pShared = nullptr;
    if (nColumn > 0 && !strText.empty()) {
        if (m_mapTextWidths.size() > 20000)
            m_mapTextWidths.clear();
        auto [it, bNew] = m_mapTextWidths.try_emplace(strText);
        if (bNew)
            it->second.nWidth = dc.GetTextExtent(strText).GetWidth();
        pShared = &it->second;
        fit.nFullWidth = ClampToCell(pShared->nWidth);
        if (pShared->nAvailable == nAvailable && pShared->nMargin == nMargin) {
            fit = pShared->fit; // the same text in the same room: the same fit
            return fit;
        }
    } else if (fit.nFullWidth < 0) {
        fit.nFullWidth = ClampToCell(strText.empty() ? 0 : dc.GetTextExtent(strText).GetWidth());
    }
    const size_t nLength = strText.length();
    const CTextFit result = FitTextLength(nLength, nAvailable, nMargin, m_nEllipsisWidth, [&](size_t n) {
        return n == nLength ? static_cast<int>(fit.nFullWidth) : dc.GetTextExtent(strText.Left(n)).GetWidth();
    });
    fit.nAvailable = ClampToCell(nAvailable);
    fit.nKeep = ClampToCell(static_cast<long long>(result.nKeep));
    fit.bShortened = result.bShortened;
    if (pShared != nullptr) {
        pShared->nAvailable = nAvailable;
        pShared->nMargin = nMargin;
        pShared->fit = fit;
    }
    return fit;
}

void CListViewEx::DrawImage(wxDC& dc, wxImageList* pList, int nImage, int nX, int nY, const wxColour* pBlend)
{
    if (nImage < 0 || nImage >= pList->GetImageCount())
        return;
    if (pBlend == nullptr) {
        pList->Draw(nImage, dc, nX, nY, wxIMAGELIST_DRAW_TRANSPARENT);
        return;
    }
    dc.DrawBitmap(GetBlendedBitmap(pList, nImage, *pBlend), nX, nY, true);
}

const wxBitmap& CListViewEx::GetBlendedBitmap(wxImageList* pList, int nImage, const wxColour& colour)
{
    const auto key = std::make_tuple(static_cast<const wxImageList*>(pList), nImage,
                                     static_cast<unsigned long>(colour.GetRGB()));
    auto it = m_mapBlended.find(key);
    if (it != m_mapBlended.end())
        return it->second;
    // Half the image, half the colour, keeping what is transparent transparent.
    wxImage image = pList->GetBitmap(nImage).ConvertToImage();
    unsigned char* pData = image.GetData();
    const int nPixels = image.GetWidth() * image.GetHeight();
    const bool bMask = image.HasMask();
    const unsigned char cMaskR = image.GetMaskRed(), cMaskG = image.GetMaskGreen(), cMaskB = image.GetMaskBlue();
    for (int n = 0; n < nPixels; ++n) {
        unsigned char* p = pData + 3 * n;
        if (bMask && p[0] == cMaskR && p[1] == cMaskG && p[2] == cMaskB)
            continue;
        p[0] = static_cast<unsigned char>((p[0] + colour.Red()) / 2);
        p[1] = static_cast<unsigned char>((p[1] + colour.Green()) / 2);
        p[2] = static_cast<unsigned char>((p[2] + colour.Blue()) / 2);
    }
    return m_mapBlended.emplace(key, wxBitmap(image)).first->second;
}
