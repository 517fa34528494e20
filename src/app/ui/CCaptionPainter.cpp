#include "app/ui/CCaptionPainter.h"

#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int BUTTON_GAP = 2;
constexpr int EDGE = 2;
constexpr int ICON_SIZE = 16;

} // namespace

CCaptionColours CCaptionColours::FromSystem()
{
    CCaptionColours colours;
    colours.m_active = wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION);
    colours.m_inactive = wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION);
    colours.m_text = wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT);
    colours.m_inactiveText = wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTIONTEXT);
    return colours;
}

// Content and colours are not compared with those of the cached image, so the caller must call
// Invalidate or ResetFonts when they change. The returned reference is to a member, whose bitmap
// is replaced after a size change or an invalidation.
const wxBitmap& CCaptionPainter::GetImage(bool bActive, const wxSize& size, const CCaptionContent& content,
                                          const CCaptionColours& colours)
{
    if (size != m_imageSize) {
        m_images[0] = wxBitmap();
        m_images[1] = wxBitmap();
        m_imageSize = size;
    }
    wxBitmap& image = m_images[bActive ? 1 : 0];
    // An empty size skips the drawing, and the caller gets an invalid bitmap.
    if (!image.IsOk() && size.x > 0 && size.y > 0) {
        image.Create(size, 24);
        wxMemoryDC dc(image);
        Draw(dc, wxRect(size), bActive, content, colours);
    }
    return image;
}

void CCaptionPainter::Invalidate()
{
    m_imageSize = wxSize();
    m_images[0] = wxBitmap();
    m_images[1] = wxBitmap();
}

// The cached images contain text in the old fonts, so they have to go together with them.
void CCaptionPainter::ResetFonts()
{
    m_captionFont = wxFont();
    m_titleFont = wxFont();
    Invalidate();
}

void CCaptionPainter::Draw(wxDC& dc, const wxRect& rect, bool bActive, const CCaptionContent& content,
                           const CCaptionColours& colours)
{
    ++m_nDrawCount;
    DrawBackground(dc, rect, bActive, colours);
    int nTextLeft = rect.x + EDGE;
    if (content.m_icon.IsOk()) {
        const int nIconY = rect.y + (rect.height - content.m_icon.GetHeight()) / 2;
        dc.DrawBitmap(content.m_icon, rect.x + EDGE, nIconY, true);
        nTextLeft += std::max(content.m_icon.GetWidth(), ICON_SIZE) + EDGE;
    }
    DrawButtons(dc, rect, content);
    wxRect textRect = rect;
    textRect.x = nTextLeft;
    int nRight = rect.GetRight() + 1;
    for (ECaptionButton nButton : {ECaptionButton::CLOSE, ECaptionButton::MAXIMIZE, ECaptionButton::MINIMIZE}) {
        const wxRect button = GetButtonRect(rect, nButton, content);
        if (!button.IsEmpty())
            nRight = std::min(nRight, button.x - EDGE);
    }
    textRect.width = std::max(0, nRight - nTextLeft);
    DrawTexts(dc, textRect, bActive, content, colours, GetLightStart(rect, bActive, colours));
}

// At distance 0 the colour is unchanged, and at the full width it is black. A component of 200 at
// distance 50 of 100 becomes 200 - 200 * 2500 / 10000 = 150. The squares are taken in 64 bits so
// that large widths do not overflow.
wxColour CCaptionPainter::GetBandColour(const wxColour& colour, int nDistance, int nWidth)
{
    if (nWidth <= 0)
        return colour;
    const int64_t nSquare = static_cast<int64_t>(nWidth) * nWidth;
    const int64_t nDistanceSquare = static_cast<int64_t>(nDistance) * nDistance;
    auto reduce = [&](unsigned char c) {
        const int64_t nValue = c - c * nDistanceSquare / nSquare;
        return static_cast<unsigned char>(std::clamp<int64_t>(nValue, 0, 255));
    };
    return wxColour(reduce(colour.Red()), reduce(colour.Green()), reduce(colour.Blue()));
}

int CCaptionPainter::GetLightness(const wxColour& colour)
{
    const int nMax = std::max({colour.Red(), colour.Green(), colour.Blue()});
    const int nMin = std::min({colour.Red(), colour.Green(), colour.Blue()});
    // Adding 255, half the divisor, rounds to the nearest value. A grey of 128 gives (256 * 240 +
    // 255) / 510 = 120.
    return ((nMax + nMin) * 240 + 255) / (2 * 255);
}

bool CCaptionPainter::IsDark(const wxColour& colour)
{
    return GetLightness(colour) < 120;
}

wxColour CCaptionPainter::GetTextColour(const wxColour& preferred, bool bDarkBackground)
{
    if (IsDark(preferred) != bDarkBackground)
        return preferred;
    return bDarkBackground ? *wxWHITE : *wxBLACK;
}

int CCaptionPainter::GetLightStart(const wxRect& rect, bool bActive, const CCaptionColours& colours)
{
    const int nEnd = rect.GetRight() + 1;
    if (!bActive)
        return IsDark(colours.m_inactive) ? nEnd : rect.x;
    // The bands of DrawBackground, then the caption colour.
    const int nGradient = rect.width * 5 / 6;
    const int nBand = std::max(1, nGradient / 64);
    for (int x = 0; x < nGradient; x += nBand) {
        if (!IsDark(GetBandColour(colours.m_active, nGradient - x, nGradient)))
            return rect.x + x;
    }
    return IsDark(colours.m_active) ? nEnd : rect.x + std::max(nGradient, 0);
}

// Places are handed out from the right, and a missing button takes none. In a 200 by 24 strip at
// the origin the buttons are 20 wide: close at x 178, maximize at 156, minimize at 134. Without
// maximize, minimize moves to 156.
wxRect CCaptionPainter::GetButtonRect(const wxRect& rect, ECaptionButton nButton, const CCaptionContent& content)
{
    const int nSize = std::max(8, rect.height - 2 * EDGE);
    const int nTop = rect.y + (rect.height - nSize) / 2;
    int nRight = rect.GetRight() + 1 - EDGE;
    // Each call moves nRight, so the calls below must stay in the order close, maximize, minimize.
    const auto nextButton = [&]() {
        wxRect button(nRight - nSize, nTop, nSize, nSize);
        nRight = button.x - BUTTON_GAP;
        return button;
    };
    const wxRect close = nextButton();
    if (nButton == ECaptionButton::CLOSE)
        return close;
    const wxRect maximize = content.m_bHasMaximize ? nextButton() : wxRect();
    if (nButton == ECaptionButton::MAXIMIZE)
        return maximize;
    const wxRect minimize = content.m_bHasMinimize ? nextButton() : wxRect();
    if (nButton == ECaptionButton::MINIMIZE)
        return minimize;
    return wxRect();
}

ECaptionButton CCaptionPainter::HitTest(const wxRect& rect, const wxPoint& point, const CCaptionContent& content)
{
    for (ECaptionButton nButton : {ECaptionButton::CLOSE, ECaptionButton::MAXIMIZE, ECaptionButton::MINIMIZE}) {
        const wxRect button = GetButtonRect(rect, nButton, content);
        if (!button.IsEmpty() && button.Contains(point))
            return nButton;
    }
    return ECaptionButton::NONE;
}

const wxFont& CCaptionPainter::GetCaptionFont()
{
    if (!m_captionFont.IsOk())
        m_captionFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    return m_captionFont;
}

const wxFont& CCaptionPainter::GetTitleFont()
{
    if (!m_titleFont.IsOk()) {
        // "Book Antiqua" where it is installed, else the desktop's serif face; bold, at the caption
        // font's height.
        wxFontInfo info(12);
        if (wxFontEnumerator::IsValidFacename("Book Antiqua"))
            info.FaceName("Book Antiqua");
        else
            info.Family(wxFONTFAMILY_ROMAN);
        m_titleFont = wxFont(info.Bold());
        // The pixel height replaces the 12 points given above, so both fonts share a line height;
        // a height of 0 leaves the point size in force.
        const int nHeight = GetCaptionFont().GetPixelSize().y;
        if (nHeight > 0)
            m_titleFont.SetPixelSize(wxSize(0, nHeight));
    }
    return m_titleFont;
}

int CCaptionPainter::GetCaptionHeight()
{
    const int nMetric = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y);
    const int nFont = std::max(GetCaptionFont().GetPixelSize().y, GetTitleFont().GetPixelSize().y);
    // The maximum also covers a metric the desktop does not supply, which wxWidgets reports as -1.
    // The icon alone needs 16 + 4 + 2 = 22.
    return std::max({nMetric, nFont + 8, ICON_SIZE + 2 * EDGE + 2});
}

void CCaptionPainter::DrawBackground(wxDC& dc, const wxRect& rect, bool bActive, const CCaptionColours& colours)
{
    // With a visible pen every rectangle would get an outline, which would show as stripes between
    // the bands.
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (!bActive) {
        dc.SetBrush(wxBrush(colours.m_inactive));
        dc.DrawRectangle(rect);
        return;
    }
    // Black at the left to the caption colour over five sixths of the width, in 64 bands.
    const int nGradient = rect.width * 5 / 6;
    // At a width of 600 the gradient is 500 and a band 7 pixels, which makes 72 bands, the last
    // cut to 3. The minimum of 1 keeps the loop advancing when the gradient is narrower than 64.
    const int nBand = std::max(1, nGradient / 64);
    for (int x = 0; x < nGradient; x += nBand) {
        dc.SetBrush(wxBrush(GetBandColour(colours.m_active, nGradient - x, nGradient)));
        dc.DrawRectangle(rect.x + x, rect.y, std::min(nBand, nGradient - x), rect.height);
    }
    dc.SetBrush(wxBrush(colours.m_active));
    dc.DrawRectangle(rect.x + nGradient, rect.y, rect.width - nGradient, rect.height);
}

void CCaptionPainter::DrawButtons(wxDC& dc, const wxRect& rect, const CCaptionContent& content)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    for (ECaptionButton nButton : {ECaptionButton::CLOSE, ECaptionButton::MAXIMIZE, ECaptionButton::MINIMIZE}) {
        const wxRect button = GetButtonRect(rect, nButton, content);
        if (button.IsEmpty())
            continue;
        dc.SetBrush(wxBrush(face));
        dc.SetPen(wxPen(shadow));
        dc.DrawRectangle(button);
        wxRect glyph = button;
        // A button 20 wide loses 5 pixels on each side, which leaves a glyph of 10.
        glyph.Deflate(std::max(3, button.width / 4));
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        switch (nButton) {
        case ECaptionButton::CLOSE:
            dc.DrawLine(glyph.GetTopLeft(), glyph.GetBottomRight());
            dc.DrawLine(glyph.GetTopRight(), glyph.GetBottomLeft());
            break;
        case ECaptionButton::MAXIMIZE:
            if (content.m_bMaximized) {
                const int nStep = std::max(2, glyph.width / 3);
                dc.SetPen(wxPen(*wxBLACK, 1));
                dc.DrawRectangle(glyph.x + nStep, glyph.y, glyph.width - nStep, glyph.height - nStep);
                // The front window is filled with the face colour to hide the part of the back one
                // that it overlaps.
                dc.SetBrush(wxBrush(face));
                dc.DrawRectangle(glyph.x, glyph.y + nStep, glyph.width - nStep, glyph.height - nStep);
            } else {
                dc.DrawRectangle(glyph);
            }
            break;
        case ECaptionButton::MINIMIZE:
            dc.DrawLine(glyph.x, glyph.GetBottom(), glyph.GetRight(), glyph.GetBottom());
            break;
        case ECaptionButton::NONE:
            break;
        }
    }
}

void CCaptionPainter::DrawTexts(wxDC& dc, const wxRect& rect, bool bActive, const CCaptionContent& content,
                                const CCaptionColours& colours, int nLightStart)
{
    if (rect.width <= 0)
        return;
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(GetTitleFont());
    // The blank after the title is measured on its own: a trailing blank may measure as nothing.
    const wxString strTitle = wxControl::Ellipsize(content.m_strTitle, dc, wxELLIPSIZE_END, rect.width);
    const wxSize title = dc.GetTextExtent(strTitle);
    DrawTextOn(dc, strTitle, rect.x, rect.y + (rect.height - title.y) / 2, *wxWHITE, nLightStart);
    const int nLeft = rect.x + title.x + (strTitle == content.m_strTitle ? dc.GetTextExtent(" ").x : 0);
    const int nRoom = rect.GetRight() + 1 - nLeft;
    if (nRoom <= 0)
        return;
    dc.SetFont(GetCaptionFont());
    const wxColour path = bActive ? colours.m_text : colours.m_inactiveText;
    const wxString strPath = wxControl::Ellipsize(content.m_strPath, dc, wxELLIPSIZE_END, nRoom);
    const wxSize size = dc.GetTextExtent(strPath);
    DrawTextOn(dc, strPath, nLeft, rect.y + (rect.height - size.y) / 2, path, nLightStart);
}

void CCaptionPainter::DrawTextOn(wxDC& dc, const wxString& strText, int x, int y, const wxColour& preferred,
                                 int nLightStart)
{
    const wxSize size = dc.GetTextExtent(strText);
    if (x + size.x <= nLightStart || x >= nLightStart) {
        dc.SetTextForeground(GetTextColour(preferred, x < nLightStart));
        dc.DrawText(strText, x, y);
        return;
    }
    // Across the turn: each part in the colour that reads on what it stands on.
    dc.SetClippingRegion(x, y, nLightStart - x, size.y);
    dc.SetTextForeground(GetTextColour(preferred, true));
    dc.DrawText(strText, x, y);
    dc.DestroyClippingRegion();
    dc.SetClippingRegion(nLightStart, y, x + size.x - nLightStart, size.y);
    dc.SetTextForeground(GetTextColour(preferred, false));
    dc.DrawText(strText, x, y);
    dc.DestroyClippingRegion();
}
