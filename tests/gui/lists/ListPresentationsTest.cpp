// CListViewEx's icon, small-icon and list presentations: the grid of cells, hit tests on the icon
// and the label only, scrolling by lines of cells (sideways for the list), the arrows across the
// grid, and the label's highlight.
#include "GuiTest.h"

#include "browser/ui/CListViewEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <map>

namespace {

// A list with fixed contents: any row has a text and image 0. The using-declaration lets the tests
// call the cell geometry, from which they work out their points.
class CGridList : public CListViewEx {
public:
    explicit CGridList(wxWindow* pParent) : CListViewEx(pParent) {}
    using CListViewEx::GetPresentationCell;

    // Texts for chosen rows; a row without one here shows "item" and its number.
    std::map<int, wxString> m_mapTexts;

protected:
    wxString GetItemText(int nRow, int) const override
    {
        auto it = m_mapTexts.find(nRow);
        return it != m_mapTexts.end() ? it->second : wxString::Format("item %d", nRow);
    }
    int GetItemImage(int) const override { return 0; }
};

wxImageList* MakeImages(int nSize, const wxColour& colour)
{
    auto* pList = new wxImageList(nSize, nSize, false);
    wxBitmap bitmap(nSize, nSize);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(colour));
        dc.Clear();
    }
    pList->Add(bitmap);
    return pList;
}

} // namespace

class ListPresentationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(600, 400));
        m_pList = new CGridList(m_pFrame);
        m_pList->InsertColumn(0, "Name", wxALIGN_LEFT, 150);
        // Small images are red and large ones blue, each in one plain colour, so a single pixel
        // tells whether an icon was drawn unchanged.
        m_pList->AssignImageList(MakeImages(16, *wxRED), EListImages::SMALL);
        m_pList->AssignImageList(MakeImages(32, *wxBLUE), EListImages::NORMAL);
        // Enough items to overflow the window in each presentation, which the scrolling tests
        // need.
        m_pList->SetItemCount(500);
        m_pFrame->Show();
        m_pFrame->SendSizeEvent();
        PumpEvents(std::chrono::milliseconds(50));
    }
    void TearDown() override { DestroyTopLevel(m_pFrame); }

    // Draws the row area into a bitmap instead of reading the screen, so other windows cannot
    // disturb it. Pixel positions are the same as the coordinates of GetPresentationCell.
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
    static wxColour PixelAt(const wxImage& image, const wxPoint& pt)
    {
        return wxColour(image.GetRed(pt.x, pt.y), image.GetGreen(pt.x, pt.y), image.GetBlue(pt.x, pt.y));
    }
    // A point of the row area in the list's client coordinates.
    wxPoint InList(const wxPoint& ptArea) const { return m_pList->GetRowWindow()->GetPosition() + ptArea; }

    wxFrame* m_pFrame = nullptr;
    CGridList* m_pList = nullptr;
};

TEST_F(ListPresentationsTest, GridsPlaceAndFindTheItems)
{
    for (EListViewType nType : {EListViewType::ICON, EListViewType::SMALL_ICON, EListViewType::LIST}) {
        m_pList->SetViewType(nType);
        PumpEvents(std::chrono::milliseconds(20));
        const wxRect rc0 = m_pList->GetPresentationCell(0);
        const wxRect rc1 = m_pList->GetPresentationCell(1);
        if (nType == EListViewType::LIST) {
            EXPECT_EQ(rc1.GetLeft(), rc0.GetLeft()) << "the list goes down first";
            // GetBottom is the last row of pixels inside the rectangle, so a cell from 0 to 19 is
            // followed by one starting at 20, with no gap. GetRight works the same way.
            EXPECT_EQ(rc1.GetTop(), rc0.GetBottom() + 1);
        } else {
            EXPECT_EQ(rc1.GetTop(), rc0.GetTop()) << "icons go across first";
            EXPECT_EQ(rc1.GetLeft(), rc0.GetRight() + 1);
        }
        // Each item is found at its icon; a point of the cell beside the label finds nothing.
        for (int nRow : {0, 1, 7}) {
            const wxRect rc = m_pList->GetPresentationCell(nRow);
            // Both points lie on the icon. The large one starts 4 below the cell's top, so 20 is
            // its middle; the small one covers 16 pixels from 2 on, so 8 is inside it.
            const wxPoint ptIcon = nType == EListViewType::ICON ? wxPoint(rc.GetLeft() + rc.GetWidth() / 2, rc.GetTop() + 20)
                                                                 : wxPoint(rc.GetLeft() + 8, rc.GetTop() + rc.GetHeight() / 2);
            EXPECT_EQ(m_pList->HitTest(InList(ptIcon)), nRow) << static_cast<int>(nType);
        }
        Render(); // the labels are measured
        const wxRect rc = m_pList->GetPresentationCell(0);
        // The corner at the top right is within the cell but beyond the short text "item 0", so it
        // must not count as the item.
        EXPECT_EQ(m_pList->HitTest(InList(wxPoint(rc.GetRight() - 1, rc.GetTop() + 1))), -1) << static_cast<int>(nType);
    }
}

TEST_F(ListPresentationsTest, ScrollingByLinesAndEnsureVisible)
{
    m_pList->SetViewType(EListViewType::SMALL_ICON);
    PumpEvents(std::chrono::milliseconds(20));
    m_pList->EnsureVisible(499);
    // Cell positions take the scrolling into account, so a cell lying between 0 and the area's
    // height is fully in view.
    const wxRect rcLast = m_pList->GetPresentationCell(499);
    const wxSize area = m_pList->GetRowWindow()->GetClientSize();
    EXPECT_GE(rcLast.GetTop(), 0);
    EXPECT_LE(rcLast.GetBottom(), area.GetHeight());
    EXPECT_GT(m_pList->GetTopItem(), 0);
    // The list scrolls sideways: its last item comes into view from the right.
    m_pList->SetViewType(EListViewType::LIST);
    PumpEvents(std::chrono::milliseconds(20));
    // The small icons were scrolled down just before, so this shows that changing the presentation
    // goes back to the start.
    EXPECT_EQ(m_pList->GetTopItem(), 0);
    m_pList->EnsureVisible(499);
    const wxRect rcList = m_pList->GetPresentationCell(499);
    EXPECT_GE(rcList.GetLeft(), 0);
    EXPECT_LE(rcList.GetRight(), m_pList->GetRowWindow()->GetClientSize().GetWidth());
    // Hit testing has to apply the sideways scrolling too, or this point would find an item from
    // the first columns.
    EXPECT_EQ(m_pList->HitTest(InList(wxPoint(rcList.GetLeft() + 8, rcList.GetTop() + 4))), 499);
}

TEST_F(ListPresentationsTest, ArrowsMoveAcrossTheGrid)
{
    m_pList->SetViewType(EListViewType::ICON);
    PumpEvents(std::chrono::milliseconds(20));
    // Item 1 with a left edge above 0 stands beside item 0, and the number per line is the width
    // divided by the cell's: 600 / 100 gives 6. Otherwise there is one item per line.
    const int nPerLine = m_pList->GetPresentationCell(1).GetLeft() > 0
                             ? m_pList->GetRowWindow()->GetClientSize().GetWidth() / m_pList->GetPresentationCell(0).GetWidth()
                             : 1;
    m_pList->SetFocus();
    // Simulated keys go to whichever window has the focus, so the list must have it before the
    // first one.
    PumpUntil([&] { return m_pList->HasListFocus(); }, std::chrono::milliseconds(2000));
    m_pList->SetFocusedItem(0);
    wxUIActionSimulator sim;
    struct {
        int nKey;
        int nExpected;
    } const steps[] = {{WXK_RIGHT, 1}, {WXK_DOWN, 1 + nPerLine}, {WXK_LEFT, nPerLine}, {WXK_UP, 0}, {WXK_UP, 0}};
    for (const auto& step : steps) {
        sim.Char(step.nKey);
        PumpEvents(std::chrono::milliseconds(30));
        EXPECT_EQ(m_pList->GetFocusedItem(), step.nExpected) << step.nKey;
        EXPECT_TRUE(m_pList->IsSelected(step.nExpected));
    }
}

TEST_F(ListPresentationsTest, SelectedLabelIsHighlightedWithTheFocus)
{
    m_pList->SetViewType(EListViewType::SMALL_ICON);
    // Keeps the selection drawn even if the window did not get the keyboard focus, so the pixels
    // do not depend on it.
    m_pList->SetShowSelectionAlways(true);
    m_pList->Select(2);
    const wxImage image = Render();
    // Across the cell there are 2 pixels of margin and 16 of icon. An offset of 2 + 16 + 4 = 22 is
    // thus in the label, and 2 + 8 = 10 is the middle of the icon.
    const wxRect rc = m_pList->GetPresentationCell(2);
    // Just right of the icon, in the label's margin: the highlight colour; the icon is blended.
    EXPECT_EQ(PixelAt(image, wxPoint(rc.GetLeft() + 2 + 16 + 4, rc.GetTop() + rc.GetHeight() / 2)),
              wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    EXPECT_NE(PixelAt(image, wxPoint(rc.GetLeft() + 2 + 8, rc.GetTop() + rc.GetHeight() / 2)), *wxRED);
    // The unselected neighbour is the control: its icon stays pure red, so the change in item 2
    // comes from the selection.
    const wxRect rcOther = m_pList->GetPresentationCell(3);
    EXPECT_EQ(PixelAt(image, wxPoint(rcOther.GetLeft() + 2 + 8, rcOther.GetTop() + rcOther.GetHeight() / 2)), *wxRED);
}

TEST_F(ListPresentationsTest, LargeIconLabelsTakeTwoLines)
{
    m_pList->m_mapTexts[0] = "short";
    m_pList->m_mapTexts[1] = "annual report draft";                           // breaks at a blank
    m_pList->m_mapTexts[2] = "averyveryverylongnamewithoutanyblanksatall.txt"; // too long for two lines
    m_pList->SetViewType(EListViewType::ICON);
    m_pList->SetShowSelectionAlways(true);
    m_pList->Select(0);
    m_pList->Select(1);
    m_pList->Select(2);
    PumpEvents(std::chrono::milliseconds(20));
    const wxImage image = Render();
    const wxColour crHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const int nCharHeight = m_pList->GetRowWindow()->GetCharHeight();
    for (int nRow = 0; nRow < 3; ++nRow) {
        const wxRect rc = m_pList->GetPresentationCell(nRow);
        // Down the cell come 4 pixels of margin, 32 of icon and 4 of gap, then the text. With
        // characters 16 high the first line's middle is at 48 and the second's at 64.
        const int nFirstLine = rc.GetTop() + 4 + 32 + 4 + nCharHeight / 2;
        const int nSecondLine = nFirstLine + nCharHeight;
        // The label's highlight covers its lines: one for a short label, two for the long ones.
        bool bSecondHighlighted = false;
        // The whole width is searched because label widths differ and letters cover some of the
        // highlight; one matching pixel is enough.
        for (int x = rc.GetLeft(); x < rc.GetRight(); ++x)
            bSecondHighlighted = bSecondHighlighted || PixelAt(image, wxPoint(x, nSecondLine)) == crHighlight;
        EXPECT_EQ(bSecondHighlighted, nRow != 0) << nRow;
        // The second line belongs to the item.
        EXPECT_EQ(m_pList->HitTest(InList(wxPoint(rc.GetLeft() + rc.GetWidth() / 2, nSecondLine))), nRow == 0 ? -1 : nRow)
            << nRow;
    }
}
