/*
 * Draws the program's icons, the run button's image and the splash picture in code, at whatever
 * size is asked for. Each icon starts as a transparent wxImage, is painted through a graphics
 * context and only then becomes a bitmap. The window icons and the splash picture both reuse
 * CreateAppIconBitmap, so a change to its drawing shows in both.
 */
#include "resources/AppImages.h"

#include "settings/StringTable.h"

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>

namespace {

// A fully transparent image to draw on: anti-aliased edges then blend with whatever the image is
// drawn on later, where a mask colour would leave its tint in the edge pixels.
wxImage MakeClearImage(int nSize)
{
    wxImage image(nSize, nSize);
    image.InitAlpha();
    // InitAlpha only provides the alpha channel; the zeros, one byte per pixel, make the image
    // transparent.
    std::fill(image.GetAlpha(), image.GetAlpha() + nSize * nSize, static_cast<unsigned char>(0));
    return image;
}

// Closing the path joins the last point to the first, so callers list each corner once. The brush
// and pen stay set in the context afterwards.
void FillPolygon(wxGraphicsContext& gc, std::initializer_list<wxPoint2DDouble> lstPoints, const wxColour& fill,
                 const wxColour& line)
{
    wxGraphicsPath path = gc.CreatePath();
    bool bFirst = true;
    for (const wxPoint2DDouble& point : lstPoints) {
        if (bFirst)
            path.MoveToPoint(point);
        else
            path.AddLineToPoint(point);
        bFirst = false;
    }
    path.CloseSubpath();
    gc.SetBrush(wxBrush(fill));
    gc.SetPen(wxPen(line));
    gc.DrawPath(path);
}

void DrawSheet(wxGraphicsContext& gc, double x, double y, double dWidth, double dHeight, const wxColour& fill)
{
    // The folded corner is a quarter of the width, but at least 2 pixels so that it still shows on
    // small icons.
    const double dFold = std::max(2.0, dWidth / 4);
    const wxColour line(40, 40, 60);
    // Five corners: the top right one is cut off diagonally, and the two lines below draw the flap
    // inside the cut.
    FillPolygon(gc, {{x, y}, {x + dWidth - dFold, y}, {x + dWidth, y + dFold}, {x + dWidth, y + dHeight}, {x, y + dHeight}},
                fill, line);
    gc.SetPen(wxPen(line));
    gc.StrokeLine(x + dWidth - dFold, y, x + dWidth - dFold, y + dFold);
    gc.StrokeLine(x + dWidth - dFold, y + dFold, x + dWidth, y + dFold);
}

} // namespace

wxBitmap CreateAppIconBitmap(int nSize)
{
    nSize = std::max(nSize, 16);
    wxImage image = MakeClearImage(nSize);
    {
        // The context must be destroyed before the image is read, since its drawing is sure to
        // have reached the image only then; the inner block sees to that.
        std::unique_ptr<wxGraphicsContext> pGc(wxGraphicsContext::Create(image));
        pGc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        // Half-pixel positions keep one-pixel lines sharp.
        const double dSize = nSize;
        // At size 16 a sheet is 9 by 11 pixels, the back one starting at 0.5, 0.5 and the front
        // one at 4.5, 2.5. The 1 taken off each side below keeps the outline within that area.
        const double dSheetWidth = dSize * 9 / 16;
        const double dSheetHeight = dSize * 11 / 16;
        DrawSheet(*pGc, 0.5, 0.5, dSheetWidth - 1, dSheetHeight - 1, wxColour(220, 228, 240));
        DrawSheet(*pGc, dSize / 4 + 0.5, dSize / 8 + 0.5, dSheetWidth - 1, dSheetHeight - 1, *wxWHITE);
        // Lines of text on the front sheet.
        pGc->SetPen(wxPen(wxColour(90, 110, 160)));
        // The step grows with the icon, so the number of lines stays small: size 16 gives lines at
        // 6.5, 8.5 and 10.5, and size 32 at 12.5, 16.5 and 20.5.
        const double dStep = std::max(2, nSize / 8);
        for (double y = dSize / 8 + dSize / 4 + 0.5; y < dSize / 8 + dSheetHeight - 2; y += dStep)
            pGc->StrokeLine(dSize / 4 + 2, y, dSize / 4 + dSheetWidth - 2, y);
        // The run arrow at the bottom right.
        const double dArrow = dSize / 2;
        // The 1 leaves room for the outline at the right and bottom edges: at size 16 the arrow
        // spans 7 to 15.
        const double x = dSize - dArrow - 1;
        const double y = dSize - dArrow - 1;
        FillPolygon(*pGc, {{x, y}, {x + dArrow, y + dArrow / 2}, {x, y + dArrow}}, wxColour(40, 150, 60),
                    wxColour(20, 90, 30));
    }
    return wxBitmap(image);
}

wxBitmap CreateRunBitmap(int nSize)
{
    nSize = std::max(nSize, 8);
    wxImage image = MakeClearImage(nSize);
    {
        // As in CreateAppIconBitmap, the block ends the context before the image is converted.
        std::unique_ptr<wxGraphicsContext> pGc(wxGraphicsContext::Create(image));
        const double dSize = nSize;
        // An eighth of the size, at least 1 pixel. At size 16 the corners are 3,2 then 14,8 then
        // 3,13.
        const double dMargin = std::max(1.0, dSize / 8);
        FillPolygon(*pGc, {{dMargin + 1, dMargin}, {dSize - dMargin, dSize / 2}, {dMargin + 1, dSize - dMargin - 1}},
                    wxColour(46, 160, 67), wxColour(25, 100, 40));
    }
    return wxBitmap(image);
}

wxIconBundle CreateAppIcons()
{
    wxIconBundle icons;
    // Several sizes are drawn afresh, so the system can pick a near one rather than scale a single
    // image.
    for (int nSize : {16, 32, 48}) {
        wxIcon icon;
        icon.CopyFromBitmap(CreateAppIconBitmap(nSize));
        icons.AddIcon(icon);
    }
    return icons;
}

wxBitmap CreateSplashBitmap()
{
    constexpr int WIDTH = 460;
    constexpr int HEIGHT = 250;
    wxBitmap bitmap(WIDTH, HEIGHT, 24);
    wxMemoryDC dc(bitmap);
    dc.GradientFillLinear(wxRect(0, 0, WIDTH, HEIGHT), wxColour(10, 20, 60), wxColour(40, 90, 160), wxEAST);
    dc.SetPen(wxPen(wxColour(200, 210, 230)));
    // With no fill, the rectangle adds just a frame and leaves the gradient visible.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, WIDTH, HEIGHT);

    // Blended by its alpha onto the gradient.
    const wxBitmap icon = CreateAppIconBitmap(64);
    dc.DrawBitmap(icon, 30, 50, true);

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFontInfo(30).Family(wxFONTFAMILY_ROMAN).Bold());
    const wxString strProduct = wxString::FromUTF8(LoadString(IDS_PRODUCT));
    dc.DrawText(strProduct, 115, 48);
    dc.SetFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    dc.SetTextForeground(wxColour(210, 225, 250));
    dc.DrawText("Repeatable file maintenance", 118, 100);
    dc.DrawText("Copy, sync, back up and delete by batch file", 118, 120);

    dc.SetFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
    const wxString strCompany = wxString::FromUTF8(LoadString(IDS_COMPANY));
    dc.DrawText(strCompany, 30, HEIGHT - 30);
    const wxString strVersion = "Version 1.0";
    // The text extent is measured with the font set above, so the version ends 30 pixels from the
    // right edge, matching the company's left margin.
    dc.DrawText(strVersion, WIDTH - 30 - dc.GetTextExtent(strVersion).x, HEIGHT - 30);
    // Takes the bitmap out of the drawing context before it is handed on, since a bitmap should
    // not be used elsewhere while still selected.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
