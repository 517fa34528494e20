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

TEST(CaptionPainter, TextColourByTheLightnessOfWhatItStandsOn)
{
    struct CCase {
        wxColour preferred;
        bool bDarkBackground;
        wxColour expected;
    };
    const CCase cases[] = {
        {wxColour(250, 250, 160), true, wxColour(250, 250, 160)}, // light on dark: as it is
        {wxColour(46, 52, 54), true, *wxWHITE},                  // dark on dark (lightness 47): white
        {wxColour(95, 95, 95), true, *wxWHITE},                  // the Part's case: below 90 on a dark caption
        {wxColour(46, 52, 54), false, wxColour(46, 52, 54)},     // dark on light: as it is
        {*wxWHITE, false, *wxBLACK},                             // white on light: black
        {wxColour(128, 128, 128), false, *wxBLACK},              // lightness 120 counts as light
        {wxColour(126, 126, 126), false, wxColour(126, 126, 126)}, // 119: dark
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(CCaptionPainter::GetTextColour(c.preferred, c.bDarkBackground), c.expected)
            << c.preferred.GetAsString() << (c.bDarkBackground ? " on dark" : " on light");
    }
    EXPECT_EQ(CCaptionPainter::GetLightness(wxColour(255, 255, 255)), 240);
    EXPECT_EQ(CCaptionPainter::GetLightness(wxColour(255, 0, 0)), 120);

    // Where the background turns light: never on a dark caption, at once on a light inactive one,
    // part of the way along the gradient to a light caption colour.
    CCaptionColours colours = TestColours();
    const wxRect rect(0, 0, 600, 24);
    colours.m_active = wxColour(0, 0, 128);
    colours.m_inactive = wxColour(40, 40, 40);
    EXPECT_EQ(CCaptionPainter::GetLightStart(rect, true, colours), 600);
    EXPECT_EQ(CCaptionPainter::GetLightStart(rect, false, colours), 600);
    colours.m_active = wxColour(222, 221, 218);
    colours.m_inactive = wxColour(246, 245, 244);
    EXPECT_EQ(CCaptionPainter::GetLightStart(rect, false, colours), 0);
    const int nLight = CCaptionPainter::GetLightStart(rect, true, colours);
    EXPECT_GT(nLight, 100);
    EXPECT_LT(nLight, 500);
    EXPECT_FALSE(CCaptionPainter::IsDark(CCaptionPainter::GetBandColour(colours.m_active, 500 - nLight, 500)));
}

TEST(CaptionPainter, TextsReadOnLightCaptions)
{
    // A light theme: light grey captions, white caption text (as GTK's light themes give them).
    CCaptionColours colours;
    colours.m_active = wxColour(222, 221, 218);
    colours.m_inactive = wxColour(246, 245, 244);
    colours.m_text = *wxWHITE;
    colours.m_inactiveText = wxColour(146, 149, 149);
    CCaptionContent content;
    content.m_strTitle = "QMR";
    content.m_strPath = "/home/user/jobs/a/rather/long/path/to/the/nightly/backup/job/that/runs.qmr";
    const wxSize size(700, 26);
    CCaptionPainter painter;

    // Inactive: nothing white on the light fill, the title dark.
    const wxImage inactive = DrawCaption(painter, false, size, content, colours);
    const wxRect title(2, 0, 80, size.y);
    EXPECT_FALSE(HasPixel(inactive, wxRect(0, 0, 600, size.y), *wxWHITE));
    EXPECT_TRUE(HasPixel(inactive, title, *wxBLACK));

    // Active: the path is white over the dark part of the gradient and black over the light end.
    const wxImage active = DrawCaption(painter, true, size, content, colours);
    const int nLight = CCaptionPainter::GetLightStart(wxRect(size), true, colours);
    ASSERT_GT(nLight, 150);
    EXPECT_TRUE(HasPixel(active, wxRect(110, 0, nLight - 110, size.y), *wxWHITE));
    EXPECT_FALSE(HasPixel(active, wxRect(nLight, 0, 600 - nLight, size.y), *wxWHITE));
    EXPECT_TRUE(HasPixel(active, wxRect(nLight, 0, 600 - nLight, size.y), *wxBLACK));
    // The title stands on the black end: white.
    EXPECT_TRUE(HasPixel(active, title, *wxWHITE));

    // The classic dark caption keeps the Part's look: white title, a dark text colour turned white.
    colours.m_active = wxColour(0, 0, 128);
    colours.m_text = wxColour(20, 10, 30);
    const wxImage dark = DrawCaption(painter, true, size, content, colours);
    EXPECT_TRUE(HasPixel(dark, title, *wxWHITE));
    EXPECT_TRUE(HasPixel(dark, wxRect(400, 0, 200, size.y), *wxWHITE));
    EXPECT_FALSE(HasPixel(dark, wxRect(100, 0, 500, size.y), colours.m_text));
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
