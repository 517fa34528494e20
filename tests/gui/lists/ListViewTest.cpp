// The list view base in a real window: many rows, selection by mouse and keys, and the drawing rules
// checked on a memory bitmap.
#include "GuiTest.h"

#include "browser/ui/CListViewEx.h"
#include "editing/ui/FitTextToWidth.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#ifdef TARVEX_TEST_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A list whose rows are computed: "row R col C", or what a test puts in m_mapTexts.
class CTestList : public CListViewEx {
public:
    explicit CTestList(wxWindow* pParent)
        : CListViewEx(pParent)
    {
    }

    std::map<std::pair<int, int>, wxString> m_mapTexts;
    std::map<int, bool> m_mapCut;
    int m_nImage = -1;
    int m_nStateImage = 0;
    int m_nDoubleClicked = -2;
    mutable int m_nTextRequests = 0;

protected:
    wxString GetItemText(int nRow, int nColumn) const override
    {
        ++m_nTextRequests;
        auto it = m_mapTexts.find({nRow, nColumn});
        if (it != m_mapTexts.end())
            return it->second;
        return wxString::Format("row %d col %d", nRow, nColumn);
    }
    int GetItemImage(int) const override { return m_nImage; }
    int GetItemStateImage(int nRow) const override { return nRow == 0 ? m_nStateImage : 0; }
    bool IsItemCut(int nRow) const override { return m_mapCut.count(nRow) != 0; }
    void OnItemDoubleClick(int nRow) override { m_nDoubleClicked = nRow; }
};

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "lists", wxPoint(0, 0), wxSize(800, 600));
        m_pList = new CTestList(m_pFrame);
        m_pList->InsertColumn(0, "Name", wxALIGN_LEFT, 150);
        m_pList->InsertColumn(1, "Size", wxALIGN_RIGHT, 100);
        m_pList->InsertColumn(2, "Type", wxALIGN_LEFT, 120);
        m_pFrame->Show();
        m_pFrame->SendSizeEvent();
        PumpEvents(std::chrono::milliseconds(50));
    }
    void TearDown() override { DestroyTopLevel(m_pFrame); }

    void GiveFocus()
    {
        m_pFrame->Raise();
        m_pList->SetFocus();
        PumpUntil([&] { return m_pList->HasListFocus(); }, std::chrono::milliseconds(2000));
        ASSERT_TRUE(m_pList->HasListFocus());
    }

    // The row area as it paints now.
    wxImage Render()
    {
        const wxSize size = m_pList->GetRowWindow()->GetClientSize();
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            m_pList->DrawRowArea(dc, wxRect(size));
        }
        return bitmap.ConvertToImage();
    }

    static wxColour PixelAt(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    // Whether any pixel of the rectangle differs from the colour (something was drawn there).
    static bool HasInk(const wxImage& image, const wxRect& rc, const wxColour& back)
    {
        for (int y = rc.GetTop(); y <= rc.GetBottom(); ++y) {
            for (int x = rc.GetLeft(); x <= rc.GetRight(); ++x) {
                if (PixelAt(image, x, y) != back)
                    return true;
            }
        }
        return false;
    }

    // The middle line of a row in row-area coordinates.
    int RowMiddle(int nRow) const { return (nRow - m_pList->GetTopItem()) * m_pList->GetRowHeight() + m_pList->GetRowHeight() / 2; }

    // A point of a row in the list's client coordinates (what HitTest and the simulator take).
    wxPoint RowPoint(int nRow, int x = 20) const
    {
        return m_pList->GetRowWindow()->GetPosition() + wxPoint(x, RowMiddle(nRow));
    }

    void ClickRow(wxUIActionSimulator& sim, int nRow, int nModifiers = wxMOD_NONE)
    {
        sim.MouseMove(m_pList->ClientToScreen(RowPoint(nRow)));
        PumpEvents();
        if (nModifiers & wxMOD_SHIFT)
            sim.KeyDown(WXK_SHIFT);
        if (nModifiers & wxMOD_CONTROL)
            sim.KeyDown(WXK_CONTROL);
        sim.MouseClick();
        if (nModifiers & wxMOD_CONTROL)
            sim.KeyUp(WXK_CONTROL);
        if (nModifiers & wxMOD_SHIFT)
            sim.KeyUp(WXK_SHIFT);
        PumpEvents(std::chrono::milliseconds(30));
    }

    wxFrame* m_pFrame = nullptr;
    CTestList* m_pList = nullptr;
};

} // namespace

// 100,000 rows: the first paint and scrolling draw only what shows. The figures are printed for the
// record; the speed itself is a benchmark's business, not this test's.
TEST_F(ListViewTest, HundredThousandRows)
{
    int nPaints = 0;
    m_pList->GetRowWindow()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++nPaints;
        event.Skip();
    });
    PumpEvents(std::chrono::milliseconds(20));
    nPaints = 0;

    const auto start = Clock::now();
    m_pList->SetItemCount(100000);
    const double dSet = MillisecondsSince(start);
    ASSERT_TRUE(PumpUntil([&] { return nPaints > 0; }, std::chrono::milliseconds(5000)));
    const double dFirstPaint = MillisecondsSince(start);

    const wxSize size = m_pList->GetRowWindow()->GetClientSize();
    wxBitmap bitmap(size);
    const auto startMemory = Clock::now();
    {
        wxMemoryDC dc(bitmap);
        m_pList->DrawRowArea(dc, wxRect(size));
    }
    const double dMemoryPaint = MillisecondsSince(startMemory);

    // Page by page through the first 200 pages, each painted before the next.
    const int nPage = m_pList->GetCountPerPage();
    const auto startScroll = Clock::now();
    for (int n = 1; n <= 200; ++n) {
        const int nBefore = nPaints;
        m_pList->EnsureVisible(n * nPage + nPage - 1);
        ASSERT_TRUE(PumpUntil([&] { return nPaints > nBefore; }, std::chrono::milliseconds(5000)));
    }
    const double dScroll = MillisecondsSince(startScroll) / 200;
    EXPECT_EQ(m_pList->GetTopItem(), 200 * nPage);

    // Straight to the end.
    const auto startJump = Clock::now();
    const int nBefore = nPaints;
    m_pList->EnsureVisible(99999);
    ASSERT_TRUE(PumpUntil([&] { return nPaints > nBefore; }, std::chrono::milliseconds(5000)));
    const double dJump = MillisecondsSince(startJump);
    EXPECT_EQ(m_pList->GetTopItem(), 100000 - nPage);

    std::printf("[ figures  ] 100000 rows, %d a page: SetItemCount %.2f ms, shown and painted after %.2f ms, "
                "drawing the page %.2f ms, page scroll %.2f ms each (painted), jump to the end %.2f ms\n",
                nPage, dSet, dFirstPaint, dMemoryPaint, dScroll, dJump);

    // Only rows on the screen are asked for (3 columns each).
    m_pList->m_nTextRequests = 0;
    {
        wxMemoryDC dc(bitmap);
        m_pList->DrawRowArea(dc, wxRect(size));
    }
    EXPECT_LE(m_pList->m_nTextRequests, 3 * (nPage + 1));
}

TEST_F(ListViewTest, MouseAndKeys)
{
    m_pList->SetItemCount(1000);
    GiveFocus();
    wxUIActionSimulator sim;

    ClickRow(sim, 2);
    ClickRow(sim, 5, wxMOD_SHIFT);
    ClickRow(sim, 3, wxMOD_CONTROL);
    EXPECT_EQ(m_pList->GetSelectedRows(), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(m_pList->GetFocusedItem(), 3);

    sim.Char(WXK_DOWN);
    PumpEvents(std::chrono::milliseconds(30));
    EXPECT_EQ(m_pList->GetSelectedRows(), (std::vector<int>{4}));
    sim.Char(WXK_DOWN, wxMOD_SHIFT);
    sim.Char(WXK_DOWN, wxMOD_SHIFT);
    PumpEvents(std::chrono::milliseconds(30));
    EXPECT_EQ(m_pList->GetSelectedRows(), (std::vector<int>{4, 5, 6}));

    sim.Char(WXK_END);
    PumpEvents(std::chrono::milliseconds(30));
    EXPECT_EQ(m_pList->GetSelectedRows(), (std::vector<int>{999}));
    EXPECT_EQ(m_pList->GetTopItem(), 1000 - m_pList->GetCountPerPage());
    sim.Char(WXK_HOME);
    sim.Char(WXK_PAGEDOWN);
    PumpEvents(std::chrono::milliseconds(30));
    EXPECT_EQ(m_pList->GetFocusedItem(), m_pList->GetCountPerPage() - 1);
    EXPECT_EQ(m_pList->GetTopItem(), 0);
    sim.Char(WXK_PAGEDOWN);
    PumpEvents(std::chrono::milliseconds(30));
    EXPECT_EQ(m_pList->GetFocusedItem(), 2 * m_pList->GetCountPerPage() - 2);
    EXPECT_EQ(m_pList->GetSelectedCount(), 1);

    // Double click on a row reports it; below the rows or right of the columns nothing is hit.
    m_pList->EnsureVisible(0);
    sim.MouseMove(m_pList->ClientToScreen(RowPoint(1)));
    PumpEvents();
    sim.MouseDblClick();
    PumpEvents(std::chrono::milliseconds(30));
    EXPECT_EQ(m_pList->m_nDoubleClicked, 1);
    EXPECT_EQ(m_pList->HitTest(RowPoint(1, 360)), 1);
    EXPECT_EQ(m_pList->HitTest(RowPoint(1, 380)), -1);
    EXPECT_EQ(m_pList->HitTest(wxPoint(20, 5)), -1); // the header
}

TEST_F(ListViewTest, SelectedRowSpansToTheClientEdge)
{
    m_pList->SetItemCount(5);
    m_pList->Select(1);
    m_pList->SetFocusedItem(3);
    GiveFocus();
    const wxColour crHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour crRowBack = m_pList->GetTextBackgroundColour();
    ASSERT_NE(crHighlight, crRowBack);
    const int nEdge = m_pList->GetRowWindow()->GetClientSize().GetWidth() - 1;
    ASSERT_GT(nEdge, 370 + 20); // the columns end at 370

    wxImage image = Render();
    EXPECT_EQ(PixelAt(image, 300, RowMiddle(1)), crHighlight) << "inside the last column";
    EXPECT_EQ(PixelAt(image, nEdge, RowMiddle(1)), crHighlight) << "at the client edge";
    EXPECT_EQ(PixelAt(image, nEdge, RowMiddle(0)), crRowBack);
    EXPECT_EQ(PixelAt(image, nEdge, RowMiddle(2)), crRowBack);
    EXPECT_EQ(PixelAt(image, 200, RowMiddle(6)), m_pList->GetIconBackColour()) << "below the rows";
    // The focus mark of row 3 is a dotted line on its rectangle.
    const int nRowTop = 3 * m_pList->GetRowHeight();
    EXPECT_TRUE(HasInk(image, wxRect(200, nRowTop, 150, 1), crRowBack));
    EXPECT_FALSE(HasInk(image, wxRect(200, nRowTop - 1, 150, 1), crRowBack));

    // Without the stretch the highlight ends with the last column.
    m_pList->SetRowToClientEdge(false);
    image = Render();
    EXPECT_EQ(PixelAt(image, 360, RowMiddle(1)), crHighlight);
    EXPECT_EQ(PixelAt(image, 380, RowMiddle(1)), m_pList->GetIconBackColour());
    m_pList->SetRowToClientEdge(true);

    // Without full-row selection only the first column's label is highlighted.
    EXPECT_TRUE(m_pList->EnableFullRowSelection(false));
    EXPECT_FALSE(m_pList->EnableFullRowSelection(false));
    EXPECT_FALSE(m_pList->IsFullRowSelection());
    image = Render();
    const int nRowOneTop = m_pList->GetRowHeight() + 1; // above the text
    EXPECT_EQ(PixelAt(image, 3, nRowOneTop), crHighlight);
    EXPECT_EQ(PixelAt(image, 200, nRowOneTop), crRowBack);
    EXPECT_TRUE(m_pList->EnableFullRowSelection(true));
    EXPECT_TRUE(m_pList->IsFullRowSelection());

    // Focus gone: the selection is not shown, unless asked; a drop highlight always is.
    auto* pOther = new wxTextCtrl(m_pFrame, wxID_ANY, "", wxPoint(0, 500), wxSize(100, 30));
    pOther->SetFocus();
    PumpUntil([&] { return !m_pList->HasListFocus(); }, std::chrono::milliseconds(2000));
    m_pList->SetDropHighlight(2, true);
    image = Render();
    EXPECT_EQ(PixelAt(image, 300, RowMiddle(1)), crRowBack);
    EXPECT_EQ(PixelAt(image, nEdge, RowMiddle(2)), crHighlight);
    EXPECT_FALSE(HasInk(image, wxRect(200, nRowTop, 150, 1), crRowBack)) << "no focus mark without the focus";
    m_pList->SetShowSelectionAlways(true);
    image = Render();
    EXPECT_EQ(PixelAt(image, 300, RowMiddle(1)), crHighlight);
}

TEST_F(ListViewTest, CellTexts)
{
    m_pList->SetItemCount(3);
    const wxString strLong(wxString('8', 60));
    m_pList->m_mapTexts[{0, 1}] = "12";      // fits: right-aligned
    m_pList->m_mapTexts[{1, 1}] = strLong;   // shortened: drawn from the left
    m_pList->m_mapTexts[{2, 1}] = "";        // nothing at all
    m_pList->RefreshItems(0, 2);
    const wxColour crBack = m_pList->GetTextBackgroundColour();
    const wxImage image = Render();
    const int nHalf = m_pList->GetRowHeight() / 2 - 1;
    // Column 1 spans x 150 to 249, drawn 6 pixels in.
    const wxRect rcLeftHalf(150, 0, 50, 1), rcRightHalf(200, 0, 50, 1);
    auto band = [&](wxRect rc, int nRow) {
        rc.SetTop(RowMiddle(nRow) - nHalf);
        rc.SetHeight(2 * nHalf);
        return rc;
    };
    EXPECT_FALSE(HasInk(image, band(rcLeftHalf, 0), crBack));
    EXPECT_TRUE(HasInk(image, band(rcRightHalf, 0), crBack));
    EXPECT_TRUE(HasInk(image, band(rcLeftHalf, 1), crBack));
    EXPECT_FALSE(HasInk(image, band(wxRect(150, 0, 100, 1), 2), crBack));

    // The fitting limit in this font: width + margin fits exactly; one pixel less shortens.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    dc.SetFont(m_pList->GetRowWindow()->GetFont());
    const wxString strText = "Destination Folder";
    const int nWidth = dc.GetTextExtent(strText).GetWidth();
    bool bShortened = true;
    EXPECT_EQ(FitTextToWidth(dc, strText, nWidth + 12, 12, &bShortened), strText);
    EXPECT_FALSE(bShortened);
    const wxString strFitted = FitTextToWidth(dc, strText, nWidth + 11, 12, &bShortened);
    EXPECT_TRUE(bShortened);
    EXPECT_TRUE(strFitted.EndsWith("...")) << strFitted;
    EXPECT_LE(dc.GetTextExtent(strFitted).GetWidth() + 12, nWidth + 11);
    EXPECT_EQ(FitTextToWidth(dc, "W", 3, 4), "W...");
    EXPECT_EQ(FitTextToWidth(dc, "", 0, 12), "");
}

TEST_F(ListViewTest, IconsFadeWhenCutOrSelected)
{
    auto* pImages = new wxImageList(16, 16, false, 1);
    wxImage square(16, 16);
    square.SetRGB(wxRect(0, 0, 16, 16), 0, 0, 0);
    pImages->Add(wxBitmap(square));
    m_pList->AssignImageList(pImages, EListImages::SMALL);
    m_pList->m_nImage = 0;
    m_pList->SetItemCount(3);
    m_pList->m_mapCut[2] = true;
    m_pList->Select(1);
    GiveFocus();
    const wxImage image = Render();
    const wxColour crHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour crBack = m_pList->GetIconBackColour();
    const int x = 2 + 8;
    EXPECT_EQ(PixelAt(image, x, RowMiddle(0)), *wxBLACK);
    EXPECT_EQ(PixelAt(image, x, RowMiddle(1)),
              wxColour(crHighlight.Red() / 2, crHighlight.Green() / 2, crHighlight.Blue() / 2));
    EXPECT_EQ(PixelAt(image, x, RowMiddle(2)), wxColour(crBack.Red() / 2, crBack.Green() / 2, crBack.Blue() / 2));
    // The highlight starts at the label, right of the icon.
    EXPECT_EQ(PixelAt(image, 1, RowMiddle(1)), crBack);
    EXPECT_EQ(PixelAt(image, 2 + 16 + 1, RowMiddle(1)), crHighlight);

    // A state image goes first in the row; the icon and the label move right by its width.
    auto* pStates = new wxImageList(12, 16, false, 1);
    wxImage red(12, 16);
    red.SetRGB(wxRect(0, 0, 12, 16), 255, 0, 0);
    pStates->Add(wxBitmap(red));
    m_pList->AssignImageList(pStates, EListImages::STATE);
    m_pList->m_nStateImage = 1;
    m_pList->RefreshItems(0, 2);
    const wxImage withStates = Render();
    EXPECT_EQ(PixelAt(withStates, 6, RowMiddle(0)), *wxRED);
    EXPECT_EQ(PixelAt(withStates, 12 + x, RowMiddle(0)), *wxBLACK);
    EXPECT_EQ(PixelAt(withStates, 6, RowMiddle(1)), crBack) << "row 1 has no state image";
    EXPECT_EQ(PixelAt(withStates, 12 + 2 + 16 + 1, RowMiddle(1)), crHighlight);
}

TEST_F(ListViewTest, OtherPresentationsPaintTheirOwnLayout)
{
    m_pList->SetItemCount(10);
    const wxColour crBack = m_pList->GetIconBackColour();
    const int nRowHeight = m_pList->GetRowHeight();
    const int nWidth = m_pList->GetRowWindow()->GetClientSize().GetWidth();
    // The report draws its first row's texts along the top of the rows.
    EXPECT_TRUE(HasInk(Render(), wxRect(0, 0, nWidth, nRowHeight), crBack));
    m_pList->SetViewType(EListViewType::ICON);
    EXPECT_EQ(m_pList->GetViewType(), EListViewType::ICON);
    // Large icons: above the labels only the icons (none here); the first label under its icon.
    const wxImage icons = Render();
    EXPECT_FALSE(HasInk(icons, wxRect(0, 0, nWidth, nRowHeight), crBack));
    wxRect rcCell = m_pList->GetRowRect(0);
    rcCell.Offset(-m_pList->GetRowWindow()->GetPosition());
    EXPECT_TRUE(HasInk(icons, wxRect(rcCell.GetLeft(), rcCell.GetTop() + 40, rcCell.GetWidth(), rcCell.GetHeight() - 40),
                       crBack));
    EXPECT_EQ(m_pList->HitTest(RowPoint(0)), -1);
    // Full-row selection only changes the setting there.
    EXPECT_TRUE(m_pList->EnableFullRowSelection(false));
    m_pList->SetViewType(EListViewType::REPORT);
    EXPECT_FALSE(m_pList->IsFullRowSelection());
}

// The list's own scroll bars: shown only when needed, and they move the rows and the header.
TEST_F(ListViewTest, ScrollBars)
{
    auto bars = [&](long nStyle) -> wxScrollBar* {
        for (wxWindow* pChild : m_pList->GetChildren()) {
            auto* pBar = dynamic_cast<wxScrollBar*>(pChild);
            if (pBar != nullptr && pBar->HasFlag(nStyle))
                return pBar;
        }
        return nullptr;
    };
    wxScrollBar* pVertical = bars(wxSB_VERTICAL);
    wxScrollBar* pHorizontal = bars(wxSB_HORIZONTAL);
    ASSERT_NE(pVertical, nullptr);
    ASSERT_NE(pHorizontal, nullptr);

    m_pList->SetItemCount(3);
    EXPECT_FALSE(pVertical->IsShown());
    EXPECT_FALSE(pHorizontal->IsShown());
    m_pList->SetItemCount(1000);
    ASSERT_TRUE(pVertical->IsShown());
    EXPECT_EQ(pVertical->GetRange(), 1000);
    EXPECT_EQ(pVertical->GetThumbSize(), m_pList->GetCountPerPage());

    // A click low in the bar's trough moves the rows down.
    PumpEvents(std::chrono::milliseconds(30));
    wxUIActionSimulator sim;
    const wxRect rcBar = pVertical->GetScreenRect();
    sim.MouseMove(rcBar.GetLeft() + rcBar.GetWidth() / 2, rcBar.GetBottom() - 30);
    PumpEvents();
    sim.MouseClick();
    PumpUntil([&] { return m_pList->GetTopItem() > 0; }, std::chrono::milliseconds(2000));
    EXPECT_GT(m_pList->GetTopItem(), 0);
    EXPECT_EQ(pVertical->GetThumbPosition(), m_pList->GetTopItem());
    // And the keys move the bar.
    m_pList->EnsureVisible(0);
    EXPECT_EQ(pVertical->GetThumbPosition(), 0);

    // Columns wider than the list: the horizontal bar, and the rows move with it.
    m_pList->SetColumnWidth(2, 900);
    ASSERT_TRUE(pHorizontal->IsShown());
    EXPECT_EQ(pHorizontal->GetRange(), 150 + 100 + 900);
    const wxRect rcHorizontal = pHorizontal->GetScreenRect();
    sim.MouseMove(rcHorizontal.GetRight() - 30, rcHorizontal.GetTop() + rcHorizontal.GetHeight() / 2);
    PumpEvents();
    sim.MouseClick();
    PumpUntil([&] { return pHorizontal->GetThumbPosition() > 0; }, std::chrono::milliseconds(2000));
    EXPECT_GT(pHorizontal->GetThumbPosition(), 0);
    EXPECT_EQ(m_pList->GetRowRect(0).GetLeft(), -pHorizontal->GetThumbPosition());
    // Narrowing the columns again brings the rows back to the left edge.
    m_pList->SetColumnWidth(2, 120);
    EXPECT_FALSE(pHorizontal->IsShown());
    EXPECT_EQ(m_pList->GetRowRect(0).GetLeft(), 0);
}

#ifdef TARVEX_TEST_X11
// What the screen shows as the focus comes and goes: the selected row's highlight is repainted away
// and back. The pixels are read from the X server (wx's screen context gives stale ones on GTK 3).
TEST_F(ListViewTest, FocusChangesRepaintTheSelection)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(pDisplay, nullptr);
    m_pList->SetItemCount(5);
    m_pList->Select(1);
    auto* pOther = new wxTextCtrl(m_pFrame, wxID_ANY, "", wxPoint(0, 560), wxSize(100, 30));
    GiveFocus();
    auto screenPixel = [&] {
        PumpEvents(std::chrono::milliseconds(60));
        wxWindow* pRows = m_pList->GetRowWindow();
        const wxPoint pt = pRows->ClientToScreen(wxPoint(pRows->GetClientSize().GetWidth() - 3, RowMiddle(1)));
        XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), pt.x, pt.y, 1, 1, AllPlanes, ZPixmap);
        if (pImage == nullptr)
            return wxColour();
        const unsigned long nPixel = XGetPixel(pImage, 0, 0);
        XDestroyImage(pImage);
        // A 24-bit TrueColor screen, as the tests' Xvfb is started.
        return wxColour((nPixel >> 16) & 0xFF, (nPixel >> 8) & 0xFF, nPixel & 0xFF);
    };
    const wxColour crHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    EXPECT_EQ(screenPixel(), crHighlight);
    pOther->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return !m_pList->HasListFocus(); }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(screenPixel(), m_pList->GetTextBackgroundColour());
    m_pList->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return m_pList->HasListFocus(); }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(screenPixel(), crHighlight);

    // With the selection shown always, losing the focus leaves the highlight.
    m_pList->SetShowSelectionAlways(true);
    pOther->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return !m_pList->HasListFocus(); }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(screenPixel(), crHighlight);
    XCloseDisplay(pDisplay);
}
#endif
