// The program's own images carry an alpha channel, so anti-aliased edges blend with what they are
// drawn on: no mask colour, transparent corners, soft edges, and no magenta tint anywhere they show
// (toolbar and menu Start, the caption icon, the splash, the About box).
#include "AppTestFixture.h"

#include "app/ui/CAboutDlg.h"
#include "app/ui/CFrameCaption.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandArt.h"
#include "resources/AppImages.h"
#include "resources/CommandIds.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/statbmp.h>

#include <functional>

namespace {

// A pixel that a magenta mask colour left behind: red and blue well above green.
bool IsMagentaTinted(unsigned char r, unsigned char g, unsigned char b)
{
    return r > 120 && b > 120 && r > g + 70 && b > g + 70;
}

void ExpectAlphaImage(const wxBitmap& bitmap, const char* pszName)
{
    SCOPED_TRACE(pszName);
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetMask(), nullptr);
    const wxImage image = bitmap.ConvertToImage();
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_FALSE(image.HasMask());
    const int nWidth = image.GetWidth();
    const int nHeight = image.GetHeight();
    EXPECT_EQ(image.GetAlpha(nWidth - 1, 0), 0);   // a corner the drawing leaves clear
    int nSoft = 0;
    int nOpaque = 0;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const unsigned char nAlpha = image.GetAlpha(x, y);
            nSoft += nAlpha > 0 && nAlpha < 255 ? 1 : 0;
            nOpaque += nAlpha == 255 ? 1 : 0;
            if (nAlpha > 0) {
                EXPECT_FALSE(IsMagentaTinted(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                    << "at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(nSoft, 0);     // anti-aliased edges
    EXPECT_GT(nOpaque, 0);
}

int CountMagentaTinted(const wxImage& image, const wxRect& area)
{
    int nCount = 0;
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        for (int x = area.x; x <= area.GetRight(); ++x)
            nCount += IsMagentaTinted(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) ? 1 : 0;
    }
    return nCount;
}

} // namespace

TEST(AppImages, DrawnWithAlphaNotAMaskColour)
{
    for (int nSize : {16, 32, 48, 64})
        ExpectAlphaImage(CreateAppIconBitmap(nSize), ("icon " + std::to_string(nSize)).c_str());
    for (int nSize : {16, 24})
        ExpectAlphaImage(CreateRunBitmap(nSize), ("run arrow " + std::to_string(nSize)).c_str());
    // What the toolbar and the menus show for Start.
    ExpectAlphaImage(GetCommandBitmap(ID_START_BATCH, wxSize(24, 24)), "toolbar Start");
    ExpectAlphaImage(GetCommandBitmap(ID_START_BATCH, wxSize(16, 16)), "menu Start");
    ExpectAlphaImage(GetCommandBitmap(ID_START_BATCH, wxSize(24, 24)).ConvertToDisabled(), "disabled Start");
}

TEST(AppImages, SplashShowsTheIconWithoutFringes)
{
    const wxImage splash = CreateSplashBitmap().ConvertToImage();
    // The icon stands at 30,50 at 64 pixels on the dark blue gradient.
    EXPECT_EQ(CountMagentaTinted(splash, wxRect(26, 46, 72, 72)), 0);
}

TEST_F(CAppTest, CaptionIconAndAboutBoxUseTheAlphaImages)
{
    OpenFrame();
    ExpectAlphaImage(m_pFrame->GetCaption()->GetContent().m_icon, "caption icon");
    // The caption as drawn: no tint around the icon on the gradient.
    wxBitmap bitmap(m_pFrame->GetCaption()->GetClientSize(), 24);
    {
        wxMemoryDC dc(bitmap);
        m_pFrame->GetCaption()->PaintTo(dc);
    }
    EXPECT_EQ(CountMagentaTinted(bitmap.ConvertToImage(), wxRect(0, 0, 24, bitmap.GetHeight())), 0);

    CAboutDlg* pAbout = new CAboutDlg(m_pFrame);
    EXPECT_EQ(pAbout->GetTitle(), "About Tarvex");   // the program's own box; the menu item keeps its text
    wxStaticBitmap* pIcon = nullptr;
    for (wxWindow* pChild : pAbout->GetChildren()) {
        if (auto* pBitmap = dynamic_cast<wxStaticBitmap*>(pChild))
            pIcon = pBitmap;
    }
    ASSERT_NE(pIcon, nullptr);
    ExpectAlphaImage(pIcon->GetBitmap(), "About icon");
    pAbout->Destroy();
}
