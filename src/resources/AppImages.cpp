#include "resources/AppImages.h"

#include "settings/StringTable.h"

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <algorithm>

namespace {

const wxColour MASK_COLOUR(255, 0, 255);

void DrawSheet(wxDC& dc, int x, int y, int nWidth, int nHeight, const wxColour& fill)
{
    const int nFold = std::max(2, nWidth / 4);
    const wxPoint points[] = {
        {x, y}, {x + nWidth - nFold, y}, {x + nWidth, y + nFold}, {x + nWidth, y + nHeight}, {x, y + nHeight},
    };
    dc.SetBrush(wxBrush(fill));
    dc.SetPen(wxPen(wxColour(40, 40, 60)));
    dc.DrawPolygon(static_cast<int>(std::size(points)), points);
    dc.DrawLine(x + nWidth - nFold, y, x + nWidth - nFold, y + nFold);
    dc.DrawLine(x + nWidth - nFold, y + nFold, x + nWidth, y + nFold);
}

} // namespace

wxBitmap CreateAppIconBitmap(int nSize)
{
    nSize = std::max(nSize, 16);
    wxBitmap bitmap(nSize, nSize, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(MASK_COLOUR));
        dc.Clear();
        const int nSheetWidth = nSize * 9 / 16;
        const int nSheetHeight = nSize * 11 / 16;
        DrawSheet(dc, 0, 0, nSheetWidth, nSheetHeight, wxColour(220, 228, 240));
        DrawSheet(dc, nSize / 4, nSize / 8, nSheetWidth, nSheetHeight, *wxWHITE);
        // Lines of text on the front sheet.
        dc.SetPen(wxPen(wxColour(90, 110, 160)));
        for (int y = nSize / 8 + nSize / 4; y < nSize / 8 + nSheetHeight - 2; y += std::max(2, nSize / 8))
            dc.DrawLine(nSize / 4 + 2, y, nSize / 4 + nSheetWidth - 2, y);
        // The run arrow at the bottom right.
        const int nArrow = nSize / 2;
        const int x = nSize - nArrow - 1;
        const int y = nSize - nArrow - 1;
        const wxPoint arrow[] = {{x, y}, {x + nArrow, y + nArrow / 2}, {x, y + nArrow}};
        dc.SetBrush(wxBrush(wxColour(40, 150, 60)));
        dc.SetPen(wxPen(wxColour(20, 90, 30)));
        dc.DrawPolygon(3, arrow);
    }
    bitmap.SetMask(new wxMask(bitmap, MASK_COLOUR));
    return bitmap;
}

wxBitmap CreateRunBitmap(int nSize)
{
    nSize = std::max(nSize, 8);
    wxBitmap bitmap(nSize, nSize, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(MASK_COLOUR));
        dc.Clear();
        const int nMargin = std::max(1, nSize / 8);
        const wxPoint arrow[] = {
            {nMargin + 1, nMargin}, {nSize - nMargin, nSize / 2}, {nMargin + 1, nSize - nMargin - 1}};
        dc.SetBrush(wxBrush(wxColour(46, 160, 67)));
        dc.SetPen(wxPen(wxColour(25, 100, 40)));
        dc.DrawPolygon(3, arrow);
    }
    bitmap.SetMask(new wxMask(bitmap, MASK_COLOUR));
    return bitmap;
}

wxIconBundle CreateAppIcons()
{
    wxIconBundle icons;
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
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, WIDTH, HEIGHT);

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
    dc.DrawText(strVersion, WIDTH - 30 - dc.GetTextExtent(strVersion).x, HEIGHT - 30);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
