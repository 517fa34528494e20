/*
 * Draws a small card with an icon and, for more than one item, their count, and makes it the
 * picture of a GTK drag. The constructor prepares the card and starts a timer, which waits until
 * the drag source has a drag context and then sets the picture on it. The destructor stops the
 * timer, so the object has to live as long as the drag runs.
 */
#include "browser/ui/DragImage.h"

#include "browser/ui/CShellIcons.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace {

constexpr int ICON_SIZE = 16;
constexpr int PADDING = 3;

wxBitmap DrawCard(int nImage, int nCount)
{
    const wxString strCount = nCount > 1 ? wxString::Format("%d", nCount) : wxString();
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
    wxSize szText(0, 0);
    if (!strCount.empty()) {
        // The card's size depends on the text, so the text is measured on a throwaway bitmap
        // first.
        wxBitmap measure(1, 1);
        wxMemoryDC dcMeasure(measure);
        dcMeasure.SetFont(font);
        szText = dcMeasure.GetTextExtent(strCount);
    }
    // A count measuring 14 by 15 gives a badge of 20 and a card of 3 + 16 + 3 + 20 + 3 = 45 by 22;
    // without a count the card is 22 by 22.
    const int nBadge = strCount.empty() ? 0 : szText.x + 2 * PADDING;
    const int nWidth = PADDING + ICON_SIZE + (nBadge > 0 ? PADDING + nBadge : 0) + PADDING;
    const int nHeight = PADDING + std::max(ICON_SIZE, szText.y) + PADDING;
    wxBitmap card(nWidth, nHeight, 24);
    wxMemoryDC dc(card);
    const wxColour selection = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(selection));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, nWidth, nHeight);
    wxImageList* pImages = CShellIcons::Get().GetSmallImages();
    // An index outside the list leaves the card without an icon.
    if (nImage >= 0 && nImage < pImages->GetImageCount())
        pImages->Draw(nImage, dc, PADDING, (nHeight - ICON_SIZE) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
    if (nBadge > 0) {
        const int nX = PADDING + ICON_SIZE + PADDING;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(selection));
        dc.DrawRoundedRectangle(nX, PADDING, nBadge, nHeight - 2 * PADDING, 3);
        dc.SetFont(font);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        dc.DrawText(strCount, nX + PADDING, (nHeight - szText.y) / 2);
    }
    dc.SelectObject(wxNullBitmap);
    return card;
}

} // namespace

CDragImage::CDragImage(wxWindow* pSource, wxDropSource& source, int nImage, int nCount)
    : m_source(source)
{
    if (pSource == nullptr)
        return;
    const wxBitmap card = DrawCard(nImage, nCount);
    GdkPixbuf* pPixbuf = card.GetPixbuf();
    if (pPixbuf == nullptr)
        return;
    // The pixbuf belongs to the local card, so a reference of its own keeps it alive after the
    // constructor.
    m_pPixbuf = g_object_ref(pPixbuf);
    m_nTimer = g_timeout_add(40, &CDragImage::OnTimeout, this);
}

int CDragImage::OnTimeout(void* pData)
{
    auto* pThis = static_cast<CDragImage*>(pData);
    GdkDragContext* pContext = pThis->m_source.m_dragContext;
    // Setting the picture only for a context not yet served avoids doing it again every 40 ms.
    if (pContext != nullptr && pContext != pThis->m_pShown) {
        // The pointer just above the card's top left corner.
        gtk_drag_set_icon_pixbuf(pContext, static_cast<GdkPixbuf*>(pThis->m_pPixbuf), -8, -8);
        pThis->m_pShown = pContext;
    }
    // Going on keeps the timer's id valid for the destructor and lets a later context get the
    // picture too.
    return G_SOURCE_CONTINUE;
}

CDragImage::~CDragImage()
{
    // The timer goes first, because its callback uses the pixbuf.
    if (m_nTimer != 0)
        g_source_remove(m_nTimer);
    if (m_pPixbuf != nullptr)
        g_object_unref(m_pPixbuf);
}
