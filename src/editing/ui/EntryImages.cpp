/*
 * Paints opaque pixels through Put onto images that start fully transparent, so whatever is not
 * painted lets the row's background show. The drawing helpers work on wxImage, which gives access
 * to single pixels and their alpha, and CreateEntryImageList turns the results into bitmaps. The
 * order of its Add calls fixes the image indexes.
 */
#include "editing/ui/EntryImages.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <cstdlib>

namespace {

constexpr int SIZE = 16;

struct CPixel {
    unsigned char r, g, b;
};

wxImage NewTransparentImage()
{
    wxImage image(SIZE, SIZE);
    image.InitAlpha();
    // InitAlpha leaves the pixels opaque, so the alpha has to be cleared here.
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x)
            image.SetAlpha(x, y, 0);
    }
    return image;
}

void Put(wxImage& image, int x, int y, CPixel c)
{
    if (x < 0 || y < 0 || x >= SIZE || y >= SIZE)
        return;
    image.SetRGB(x, y, c.r, c.g, c.b);
    image.SetAlpha(x, y, 255);
}

// A sheet with a dark outline, a folded top-right corner and grey lines of text.
void DrawSheet(wxImage& image, int nLeft, int nTop, int nRight, int nBottom)
{
    const CPixel OUTLINE{64, 64, 64};
    const CPixel PAPER{255, 255, 255};
    const CPixel TEXT{150, 150, 150};
    const int nFold = 3;
    for (int y = nTop; y <= nBottom; ++y) {
        for (int x = nLeft; x <= nRight; ++x) {
            // With nRight 10, nTop 0 and nFold 3, column 8 loses row 0, column 9 rows 0 and 1, and
            // column 10 rows 0 to 2; the diagonal edge is then (8,1), (9,2), (10,3).
            const bool bCut = x > nRight - nFold && y < nTop + (x - (nRight - nFold));
            if (bCut)
                continue;
            const bool bEdge = x == nLeft || x == nRight || y == nTop || y == nBottom ||
                               (x > nRight - nFold && y == nTop + (x - (nRight - nFold)));
            Put(image, x, y, bEdge ? OUTLINE : PAPER);
        }
    }
    // The fold's inner edge.
    for (int n = 0; n <= nFold; ++n) {
        Put(image, nRight - nFold, nTop + n, OUTLINE);
        Put(image, nRight - nFold + n, nTop + nFold, OUTLINE);
    }
    for (int y = nTop + nFold + 2; y < nBottom - 1; y += 2) {
        for (int x = nLeft + 2; x <= nRight - 2; ++x)
            Put(image, x, y, TEXT);
    }
}

wxImage DrawTwoSheets()
{
    wxImage image = NewTransparentImage();
    DrawSheet(image, 1, 0, 10, 11);
    // Drawn second, so its opaque paper covers the first sheet where they overlap.
    DrawSheet(image, 5, 4, 14, 15);
    return image;
}

wxImage DrawCross()
{
    wxImage image = NewTransparentImage();
    const CPixel BLACK{0, 0, 0};
    // Two strokes three pixels thick from corner to corner, a pixel in from the edges.
    for (int n = 2; n <= 13; ++n) {
        for (int d = -1; d <= 1; ++d) {
            Put(image, n + d, n, BLACK);
            Put(image, 15 - n + d, n, BLACK);
        }
    }
    return image;
}

} // namespace

wxImageList* CreateEntryImageList()
{
    // No mask is asked for: the transparency comes from the bitmaps' alpha.
    auto* pList = new wxImageList(SIZE, SIZE, false, 2);
    pList->Add(wxBitmap(DrawTwoSheets()));
    pList->Add(wxBitmap(DrawCross()));
    return pList;
}
