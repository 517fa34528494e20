// The caption image's drawing rules on a memory bitmap, its cache, and the frame's caption strip.
#include "AppTestFixture.h"

#include "app/ui/CCaptionPainter.h"
#include "app/ui/CFrameCaption.h"
#include "app/ui/CMainFrame.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// Draws captions into 24-bit memory bitmaps and compares single pixels, so gradient, text colour,
// shortening and button places are checked without a window. DrawCaption calls the painter's Draw
// directly, while the cache test goes through GetImage and reads GetDrawCount to tell a fresh
// drawing from a reused one. The last test does the same on the caption strip of a real frame,
// where activation, the frame's enabled state and the document's path decide what is drawn. Colour
// comparisons are exact, so the test colours are chosen to be distinct from each other.
CCaptionColours TestColours()
{
    CCaptionColours colours;
    colours.m_active = wxColour(200, 120, 60);
    colours.m_inactive = wxColour(128, 128, 144);
    colours.m_text = wxColour(250, 250, 0);
    colours.m_inactiveText = wxColour(10, 20, 30);
    return colours;
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxImage DrawCaption(CCaptionPainter& painter, bool bActive, const wxSize& size, const CCaptionContent& content,
                    const CCaptionColours& colours)
{
    wxBitmap bitmap(size, 24);
    {
        // The inner scope ends the DC's life before the conversion: the bitmap must no longer be
        // selected into a DC when its pixels are read.
        wxMemoryDC dc(bitmap);
        painter.Draw(dc, wxRect(size), bActive, content, colours);
    }
    return bitmap.ConvertToImage();
}

// Both bounds are inclusive, because GetBottom and GetRight name the last pixel inside: an area at
// x 600 of width 40 covers 600 to 639. The area must lie within the image. Only an exact match
// counts, not a pixel blended at a glyph's edge.
bool HasPixel(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        for (int x = area.x; x <= area.GetRight(); ++x) {
            if (PixelAt(image, x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(CaptionPainter, ActiveGradientRunsFromBlackToTheCaptionColour)
{
    CCaptionPainter painter;
    const CCaptionContent empty;   // no texts, no icon
    const CCaptionColours colours = TestColours();
    const wxImage image = DrawCaption(painter, true, wxSize(768, 24), empty, colours);
    // Gradient over 640 pixels (five sixths) in bands of 10.
    EXPECT_EQ(PixelAt(image, 0, 12), *wxBLACK);
    // The second argument is the distance left to the gradient's end, not x itself. At x 320 both
    // are 320, but at x 630 it is 640 - 630 = 10.
    EXPECT_EQ(PixelAt(image, 320, 12), CCaptionPainter::GetBandColour(colours.m_active, 320, 640));
    EXPECT_EQ(PixelAt(image, 325, 12), PixelAt(image, 320, 12));   // one band
    // Each channel loses the same quarter: 200 becomes 150, 120 becomes 90 and 60 becomes 45. At x
    // 0 the share is (640/640)² = 1, which gives black.
    EXPECT_EQ(PixelAt(image, 320, 12), wxColour(150, 90, 45));      // reduced by (320/640)² = 1/4
    EXPECT_EQ(PixelAt(image, 630, 2), CCaptionPainter::GetBandColour(colours.m_active, 10, 640));
    EXPECT_EQ(PixelAt(image, 641, 2), colours.m_active);
    EXPECT_EQ(PixelAt(image, 700, 2), colours.m_active);

    // A narrow caption still gets one-pixel bands.
    const wxImage narrow = DrawCaption(painter, true, wxSize(100, 10), empty, colours);
    EXPECT_EQ(PixelAt(narrow, 0, 5), *wxBLACK);
    // Five sixths of 100 is 83 in whole pixels, so 43 pixels are left at x 40.
    EXPECT_EQ(PixelAt(narrow, 40, 5), CCaptionPainter::GetBandColour(colours.m_active, 43, 83));
    // Neighbours differ because the share falls from (43/83)² to (42/83)², which is about 2.5
    // levels of the red channel's 200.
    EXPECT_NE(PixelAt(narrow, 40, 5), PixelAt(narrow, 41, 5));
}

TEST(CaptionPainter, InactiveIsOneSolidColour)
{
    CCaptionPainter painter;
    const CCaptionColours colours = TestColours();
    const wxImage image = DrawCaption(painter, false, wxSize(300, 20), CCaptionContent(), colours);
    for (int x : {0, 100, 200, 240})
        EXPECT_EQ(PixelAt(image, x, 10), colours.m_inactive);
}

TEST(CaptionPainter, PathColourFollowsStateAndLightness)
{
    struct CCase {
        wxColour text;
        bool bActive;
        wxColour expected;
    };
    // Declared before the table, since the inactive case takes its expected colour from here.
    CCaptionColours colours = TestColours();
    // The limit is tested from both sides. Black in the inactive case would turn white under the
    // active rule, so that row shows that the lightness test is skipped there.
    const CCase cases[] = {
        {wxColour(250, 250, 0), true, wxColour(250, 250, 0)},     // light: as it is
        {wxColour(46, 52, 54), true, *wxWHITE},                   // lightness 47: white
        {wxColour(96, 96, 96), true, wxColour(96, 96, 96)},       // lightness 90 exactly: kept
        {wxColour(95, 95, 95), true, *wxWHITE},                   // 89
        {wxColour(0, 0, 0), false, colours.m_inactiveText},       // inactive: its own colour
    };
    for (const CCase& c : cases) {
        colours.m_text = c.text;
        EXPECT_EQ(CCaptionPainter::GetPathTextColour(c.bActive, colours), c.expected) << c.text.GetAsString();
    }
    // Lightness runs from 0 to 240, as half the sum of the largest and smallest channel scaled
    // down from 255. Grey 96 gives 90.35 and is kept, grey 95 gives 89.4 and is replaced, and pure
    // red gives 127.5 * 240 / 255 = 120.
    EXPECT_EQ(CCaptionPainter::GetLightness(wxColour(255, 255, 255)), 240);
    EXPECT_EQ(CCaptionPainter::GetLightness(wxColour(255, 0, 0)), 120);

    // Drawn: a dark text colour on an active caption comes out white in the path's place.
    CCaptionPainter painter;
    colours.m_text = wxColour(20, 10, 30);
    // A grey caption keeps its three channels equal along the whole gradient and stays below
    // white. Neither white nor the uneven colour (20, 10, 30) can therefore come from the
    // background.
    colours.m_active = wxColour(120, 120, 120);
    CCaptionContent content;
    content.m_strTitle = "QMR";
    content.m_strPath = "MMMMMMMMMMMMMMMM";
    const wxImage image = DrawCaption(painter, true, wxSize(700, 26), content, colours);
    const wxRect pathArea(300, 0, 250, 26);   // right of the title, left of the buttons
    EXPECT_FALSE(HasPixel(image, wxRect(600, 0, 40, 26), *wxWHITE));
    EXPECT_TRUE(HasPixel(image, wxRect(60, 0, 200, 26), *wxWHITE));
    EXPECT_FALSE(HasPixel(image, pathArea, colours.m_text));
}

TEST(CaptionPainter, TitleThenPathShortenedBeforeTheButtons)
{
    CCaptionPainter painter;
    CCaptionColours colours = TestColours();
    CCaptionContent content;
    content.m_strTitle = "QMR";
    // 400 wide letters cannot fit into 400 pixels, so the path has to be shortened.
    content.m_strPath = wxString('W', 400);
    const wxSize size(400, 24);
    const wxImage image = DrawCaption(painter, true, size, content, colours);
    const wxRect minimize = CCaptionPainter::GetButtonRect(wxRect(size), ECaptionButton::MINIMIZE, content);
    const wxRect close = CCaptionPainter::GetButtonRect(wxRect(size), ECaptionButton::CLOSE, content);
    // The strip below is computed from this rectangle, so an empty one ends the test here.
    ASSERT_FALSE(minimize.IsEmpty());
    EXPECT_LT(minimize.GetRight(), close.x);
    // The long path stops before the buttons: no text colour on the buttons' strip or between.
    EXPECT_FALSE(HasPixel(image, wxRect(minimize.x - 1, 0, size.x - minimize.x + 1, size.y), colours.m_text));
    EXPECT_TRUE(HasPixel(image, wxRect(150, 0, 150, size.y), colours.m_text));
    // Without a maximise box the minimise button moves next to close.
    content.m_bHasMaximize = false;
    EXPECT_TRUE(CCaptionPainter::GetButtonRect(wxRect(size), ECaptionButton::MAXIMIZE, content).IsEmpty());
    EXPECT_GT(CCaptionPainter::GetButtonRect(wxRect(size), ECaptionButton::MINIMIZE, content).x, minimize.x);
    // The close rectangle was taken while the maximise box was still there. Hitting it now also
    // shows that close did not move.
    EXPECT_EQ(CCaptionPainter::HitTest(wxRect(size), close.GetPosition() + wxPoint(2, 2), content),
              ECaptionButton::CLOSE);
    EXPECT_EQ(CCaptionPainter::HitTest(wxRect(size), wxPoint(50, 10), content), ECaptionButton::NONE);
}

TEST(CaptionPainter, ImagesAreCachedPerStateUntilSizeOrTitleChanges)
{
    CCaptionPainter painter;
    const CCaptionContent content;
    const CCaptionColours colours = TestColours();
    painter.GetImage(true, wxSize(200, 20), content, colours);
    painter.GetImage(true, wxSize(200, 20), content, colours);
    EXPECT_EQ(painter.GetDrawCount(), 1);
    painter.GetImage(false, wxSize(200, 20), content, colours);
    // The active image must survive the drawing of the inactive one, so three requests after the
    // first add just one drawing.
    painter.GetImage(true, wxSize(200, 20), content, colours);
    EXPECT_EQ(painter.GetDrawCount(), 2);
    painter.GetImage(true, wxSize(210, 20), content, colours);   // new size: both discarded
    painter.GetImage(false, wxSize(210, 20), content, colours);
    // Two more drawings on top of 2. An inactive image kept from the old size would leave the
    // count at 3.
    EXPECT_EQ(painter.GetDrawCount(), 4);
    painter.Invalidate();
    painter.GetImage(false, wxSize(210, 20), content, colours);
    EXPECT_EQ(painter.GetDrawCount(), 5);
    painter.ResetFonts();
    painter.GetImage(false, wxSize(210, 20), content, colours);
    EXPECT_EQ(painter.GetDrawCount(), 6);
}

TEST_F(CAppTest, CaptionStripRedrawsOnActivationAndTitleOnly)
{
    OpenFrame();
    CFrameCaption* pCaption = m_pFrame->GetCaption();
    EXPECT_GT(pCaption->GetSize().y, 16);
    EXPECT_EQ(pCaption->GetPosition().y, 0);   // across the top of the client area
    EXPECT_EQ(pCaption->GetSize().x, m_pFrame->GetClientSize().x);
    // Paints into a bitmap of the strip's present size, so the test decides when a paint happens.
    // The DC is declared last and so is destroyed before the bitmap it draws on.
    auto paint = [&] {
        wxBitmap bitmap(pCaption->GetClientSize(), 24);
        wxMemoryDC dc(bitmap);
        pCaption->PaintTo(dc);
    };
    pCaption->SetActive(true);
    pCaption->GetPainter().Invalidate();
    // Taken after Invalidate, so that an image left from opening the frame cannot serve the first
    // paint and spoil the differences below.
    const int nDrawn = pCaption->GetPainter().GetDrawCount();
    paint();
    paint();
    pCaption->SetActive(true);   // the same state: nothing new
    paint();
    EXPECT_EQ(pCaption->GetPainter().GetDrawCount(), nDrawn + 1);
    EXPECT_TRUE(pCaption->IsDrawnActive());

    pCaption->SetActive(false);
    paint();
    pCaption->SetActive(true);   // both images cached now
    paint();
    // Only the first inactive paint added a drawing; going back to active used the image kept from
    // before.
    EXPECT_EQ(pCaption->GetPainter().GetDrawCount(), nDrawn + 2);

    // A disabled frame (a modal dialog above it) is drawn inactive, and active again afterwards.
    m_pFrame->Enable(false);
    EXPECT_FALSE(pCaption->IsDrawnActive());
    // Activation alone must not win over the disabled state. Once the frame is enabled again, the
    // strip is active without another SetActive.
    pCaption->SetActive(true);
    EXPECT_FALSE(pCaption->IsDrawnActive());
    m_pFrame->Enable(true);
    EXPECT_TRUE(pCaption->IsDrawnActive());

    // A new path draws new images.
    std::string strError;
    ASSERT_TRUE(m_doc.OnOpenDocument(GetExampleBatchPath(), strError));
    paint();
    // One more and not two, because only the active image is asked for after the path has changed.
    EXPECT_EQ(pCaption->GetPainter().GetDrawCount(), nDrawn + 3);
}
