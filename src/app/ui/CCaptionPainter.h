#pragma once
// Draws the main window's caption image: the gradient or solid background, the small icon, the
// caption buttons, the title in a bold serif font and the batch file's path (each text turned white
// or dark by the lightness of what it stands on), and keeps the two images
// (inactive, active) cached until the size, the title or the colours change. Works on any wxDC, so the
// rules are tested on a memory bitmap. User-interface thread only.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

struct CCaptionColours {
    wxColour m_active;        // active caption colour (the gradient's right end)
    wxColour m_inactive;      // inactive caption colour (solid fill)
    wxColour m_text;          // caption text colour
    wxColour m_inactiveText;  // inactive caption text colour

    static CCaptionColours FromSystem();
};

struct CCaptionContent {
    wxString m_strTitle;      // the frame's title ("QMR"), drawn with a blank after it
    wxString m_strPath;       // the document's path, or "Untitled"
    wxBitmap m_icon;          // the small icon; may be invalid
    bool m_bMaximized = false;
    bool m_bHasMaximize = true;
    bool m_bHasMinimize = true;
};

enum class ECaptionButton { NONE, CLOSE, MAXIMIZE, MINIMIZE };

class CCaptionPainter {
public:
    // The image of one state for a caption of this size, drawn only when none is cached for the state.
    // A size that differs from the cached images' discards both first.
    const wxBitmap& GetImage(bool bActive, const wxSize& size, const CCaptionContent& content,
                             const CCaptionColours& colours);
    // Forgets both images (the title or path changed).
    void Invalidate();
    // Forgets the fonts and the images (system colours or settings changed).
    void ResetFonts();
    // How many images were drawn so far (the cache's tests).
    int GetDrawCount() const { return m_nDrawCount; }

    // Draws one state into a rectangle, uncached.
    void Draw(wxDC& dc, const wxRect& rect, bool bActive, const CCaptionContent& content,
              const CCaptionColours& colours);

    // A gradient band's colour: each component reduced by itself times distance² / width²
    // (distance from the gradient's right end).
    static wxColour GetBandColour(const wxColour& colour, int nDistance, int nWidth);
    // Lightness of a colour on the 0..240 scale: (largest + smallest component) scaled.
    static int GetLightness(const wxColour& colour);
    // The lightness rule: a colour below the scale's middle (120) is dark.
    static bool IsDark(const wxColour& colour);
    // A text's colour on a background of that kind: the preferred colour where it stands out
    // (light on dark, dark on light), else white on a dark and black on a light background.
    static wxColour GetTextColour(const wxColour& preferred, bool bDarkBackground);
    // Where the background turns light, as an x inside the rect (rect's right + 1 when it never
    // does, rect.x when it is light throughout): the gradient brightens from left to right.
    static int GetLightStart(const wxRect& rect, bool bActive, const CCaptionColours& colours);
    // Where a caption button sits (for drawing and for clicks); empty when the window has none.
    static wxRect GetButtonRect(const wxRect& rect, ECaptionButton nButton, const CCaptionContent& content);
    static ECaptionButton HitTest(const wxRect& rect, const wxPoint& point, const CCaptionContent& content);

    // The caption font (the system's) and the title font (bold serif at the caption font's height).
    const wxFont& GetCaptionFont();
    const wxFont& GetTitleFont();
    // The caption strip's height for the current fonts.
    int GetCaptionHeight();

private:
    void DrawBackground(wxDC& dc, const wxRect& rect, bool bActive, const CCaptionColours& colours);
    void DrawButtons(wxDC& dc, const wxRect& rect, const CCaptionContent& content);
    // The texts inside rect; the background turns light at nLightStart (GetLightStart).
    void DrawTexts(wxDC& dc, const wxRect& rect, bool bActive, const CCaptionContent& content,
                   const CCaptionColours& colours, int nLightStart);
    // One text at x, y in the preferred colour, turned by the lightness rule wherever it stands on
    // the dark and on the light part of the background (split at nLightStart).
    static void DrawTextOn(wxDC& dc, const wxString& strText, int x, int y, const wxColour& preferred,
                           int nLightStart);

    wxFont m_captionFont;
    wxFont m_titleFont;
    wxSize m_imageSize;         // the size the cached images were drawn for; empty forces a redraw
    wxBitmap m_images[2];       // [0] inactive, [1] active
    int m_nDrawCount = 0;
};
