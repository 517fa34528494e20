// CListViewEx: the row area's background and the empty text, then the presentation's painting;
// and what the presentations draw with: the cell fits, the images, faded or blended.
#include "browser/ui/CListViewEx.h"

#include "browser/TextFit.h"
#include "browser/ui/CListRowArea.h"
#include "browser/ui/IListPresentation.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>

void CListViewEx::DrawRowArea(wxDC& dc, const wxRect& rcArea)
{
    // Texts are measured on this same context while painting, so the font has to be set before the
    // empty text or a presentation measures anything.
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
            // A 100 pixel text in a 300 pixel area starts at x = 100; a text wider than the area
            // would start at a negative x and is held at 4 instead.
            dc.DrawText(strEmpty, std::max(4, (m_pRows->GetClientSize().GetWidth() - szText.x) / 2), 2 * m_nCharHeight);
        }
        return;
    }
    m_pPresentation->Paint(dc, rcArea);
}

// Looks in two caches before measuring: the cell's own slot, then, for columns after the first,
// the entry shared by equal texts. The row and column must be in range, as the index is not
// checked. The result refers to the slot itself, so it is good only until m_lstFits is rebuilt.
CCellFit& CListViewEx::FitCell(wxDC& dc, int nRow, int nColumn, const wxString& strText, int nAvailable,
                                            int nMargin)
{
    CCellFit& fit = m_lstFits[static_cast<size_t>(nRow) * static_cast<size_t>(GetColumnCount()) +
                              static_cast<size_t>(nColumn)];
    // The slot does not record its text, so a changed text shows only after the slot has been
    // reset. A negative nFullWidth marks a slot not yet measured.
    if (fit.nAvailable == ClampToCell(nAvailable) && fit.nFullWidth >= 0)
        return fit;
    // Measured once per text; fitted again only when the room changes.
    CTextMeasure* pShared = nullptr;
    if (nColumn > 0 && !strText.empty()) {
        // The map is emptied before pShared is taken, so that pointer cannot be left dangling by
        // the clearing.
        if (m_mapTextWidths.size() > 20000)
            m_mapTextWidths.clear();
        auto [it, bNew] = m_mapTextWidths.try_emplace(strText);
        if (bNew)
            it->second.nWidth = dc.GetTextExtent(strText).GetWidth();
        pShared = &it->second;
        fit.nFullWidth = ClampToCell(pShared->nWidth);
        // A new entry has nAvailable -1, so it does not match a real room and goes on to be
        // fitted.
        if (pShared->nAvailable == nAvailable && pShared->nMargin == nMargin) {
            fit = pShared->fit; // the same text in the same room: the same fit
            return fit;
        }
    } else if (fit.nFullWidth < 0) {
        // Column 0 and empty texts are kept per cell only. When just the room has changed, the
        // width already known is used again.
        fit.nFullWidth = ClampToCell(strText.empty() ? 0 : dc.GetTextExtent(strText).GetWidth());
    }
    const size_t nLength = strText.length();
    // The fitting asks for the widths of prefixes; the whole length is answered from the stored
    // width without measuring again.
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

// An index outside the list draws nothing, but pList itself must not be null.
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

// Each list, index and colour is blended once and then kept. The key holds the list's address, not
// its contents, so entries must go when its images change. The reference stays good while other
// entries are added, since a std::map does not move its nodes.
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
        // Blending a pixel of the mask colour would change it, and it would then be drawn as
        // opaque.
        if (bMask && p[0] == cMaskR && p[1] == cMaskG && p[2] == cMaskB)
            continue;
        // The sum is computed as int, so 255 + 255 does not overflow; 200 blended with 100 gives
        // 150.
        p[0] = static_cast<unsigned char>((p[0] + colour.Red()) / 2);
        p[1] = static_cast<unsigned char>((p[1] + colour.Green()) / 2);
        p[2] = static_cast<unsigned char>((p[2] + colour.Blue()) / 2);
    }
    return m_mapBlended.emplace(key, wxBitmap(image)).first->second;
}
