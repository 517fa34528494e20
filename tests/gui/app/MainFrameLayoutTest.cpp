// The main window's layout: the first start, the profile's pane sizes and rectangle, and the round
// trip through closing in each window state.
#include "AppTestFixture.h"

#include "app/ui/CFlatToolBar.h"
#include "app/ui/CMainFrame.h"
#include "app/FrameLayout.h"
#include "runner/RunMode.h"
#include "model/ui/CQMRView.h"
#include "resources/CommandIds.h"

#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <functional>

namespace {

// Looks the pane up afresh on each call, so it has to be called again after the frame is reopened.
// The pane is dereferenced unchecked: a frame must be open and nKind must be a kind it has a pane
// for.
wxWindow* PaneWindow(CMainFrame* pFrame, int nKind)
{
    return pFrame->GetPane(nKind)->GetViewWindow();
}

} // namespace

// The expected numbers here (640x480 at the origin, tree 200 wide, upper row 260 high) are the
// defaults that the later tests fall back on when a profile entry is absent.
TEST_F(CAppTest, FirstStartWithAnEmptyProfile)
{
    OpenFrame();
    EXPECT_EQ(m_pFrame->GetRect(), wxRect(0, 0, 640, 480));
    wxWindow* pTree = PaneWindow(m_pFrame, VIEW_DRIVE_TREE);
    wxWindow* pFiles = PaneWindow(m_pFrame, VIEW_FILE_LIST);
    wxWindow* pEntries = PaneWindow(m_pFrame, VIEW_ENTRY_LIST);
    EXPECT_EQ(pTree->GetSize().x, 200);
    EXPECT_EQ(pTree->GetSize().y, 260);
    EXPECT_EQ(m_pFrame->GetOuterSplitter()->GetSashPosition(), 260);

    // Tree and file list side by side in the upper row, the entry list across the lower one.
    const wxRect tree = pTree->GetScreenRect();
    const wxRect files = pFiles->GetScreenRect();
    const wxRect entries = pEntries->GetScreenRect();
    EXPECT_EQ(files.y, tree.y);
    // GetRight and GetBottom name the last pixel inside a wxRect, so "greater than" means no
    // shared pixel: a tree at x 0 with width 200 ends at 199, and the file list may start at 200.
    EXPECT_GT(files.x, tree.GetRight());
    EXPECT_GT(entries.y, tree.GetBottom());
    EXPECT_EQ(entries.width, m_pFrame->GetOuterSplitter()->GetClientSize().x);
    EXPECT_GT(entries.height, 20);

    // The document's views in creation order, the tree active.
    ASSERT_EQ(m_doc.GetViews().size(), 3u);
    // The order of creation differs from the order on screen: the file list comes first although
    // the tree stands left of it. Indexing is covered by the size assertion before it, which ends
    // the test if a view is absent.
    EXPECT_EQ(m_doc.GetViews()[0]->GetViewKind(), VIEW_FILE_LIST);
    EXPECT_EQ(m_doc.GetViews()[1]->GetViewKind(), VIEW_DRIVE_TREE);
    EXPECT_EQ(m_doc.GetViews()[2]->GetViewKind(), VIEW_ENTRY_LIST);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pFrame->GetPane(VIEW_DRIVE_TREE));
    EXPECT_EQ(m_context.m_nScreenWidth, 1280);
}

// Each case writes its entries into an emptied profile, opens a frame from it and compares the
// geometry. Entries a case leaves out take the first-start defaults, so {"FrameX", 5000} with
// FrameSizeX 700 still expects a height of 480.
TEST_F(CAppTest, StoredProfileShapesTheWindow)
{
    struct CCase {
        const char* pszName;
        std::vector<std::pair<const char*, int>> lstValues;
        wxRect frame;
        int nTreeWidth;
        int nUpperHeight;
        bool bMaximized;
    };
    // The two corner cases show that the axes are corrected separately: FrameX 5000 becomes 0
    // while FrameY 10 stays, and FrameY 1005 becomes 0 while FrameX 10 stays.
    const CCase cases[] = {
        {"stored rectangle and panes",
         {{"FrameX", 20}, {"FrameY", 30}, {"FrameSizeX", 800}, {"FrameSizeY", 600}, {"WindowState", 2},
          {"DriveViewSizeX", 240}, {"DriveViewSizeY", 300}},
         wxRect(20, 30, 800, 600), 240, 300, false},
        {"upper row below 50 becomes 200", {{"DriveViewSizeX", 150}, {"DriveViewSizeY", 30}},
         wxRect(0, 0, 640, 480), 150, 200, false},
        {"corner beyond the right edge moves to 0", {{"FrameX", 5000}, {"FrameY", 10}, {"FrameSizeX", 700}},
         wxRect(0, 10, 700, 480), 200, 260, false},
        {"corner below the bottom edge moves to 0", {{"FrameX", 10}, {"FrameY", 1005}}, wxRect(10, 0, 640, 480),
         200, 260, false},
        {"state 0 opens maximised", {{"WindowState", 0}}, wxRect(0, 0, 640, 480), 200, 260, true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Entries from the previous case would otherwise leak into this one. The values must also
        // be stored before OpenFrame, since the opening frame is what takes its shape from them.
        ClearProfile();
        for (const auto& [pszEntry, nValue] : c.lstValues)
            SetStartupInt(pszEntry, nValue);
        OpenFrame();
        EXPECT_EQ(m_pFrame->IsFrameMaximized(), c.bMaximized);
        // The frame member of a maximised case is not compared, as the window then has the size
        // the maximising gives it.
        if (!c.bMaximized) {
            EXPECT_EQ(m_pFrame->GetRect(), c.frame);
        }
        EXPECT_EQ(PaneWindow(m_pFrame, VIEW_DRIVE_TREE)->GetSize().x, c.nTreeWidth);
        EXPECT_EQ(m_pFrame->GetOuterSplitter()->GetSashPosition(), c.nUpperHeight);
        DestroyTopLevel(m_pFrame);
        m_pFrame = nullptr;
    }
}

// Each case opens a frame, puts it in a state, moves both sashes and closes it, then checks which
// entries the close wrote and what a second frame makes of them. A maximised frame stores its
// panes but no rectangle; the minimised cases store neither.
TEST_F(CAppTest, LayoutRoundTripInEachState)
{
    struct CCase {
        const char* pszName;
        uint32_t nSwitches;
        std::function<void(CMainFrame*)> setState;
        int nWindowState;     // -12345: not written
        bool bRectWritten;
        bool bPanesWritten;
    };
    const CCase cases[] = {
        {"normal", 0, [](CMainFrame* p) { p->SetSize(30, 40, 700, 520); }, 2, true, true},
        {"maximised", 0, [](CMainFrame* p) { p->Maximize(); }, 0, false, true},
        {"minimised", 0, [](CMainFrame* p) { p->Iconize(); }, 1, false, false},
        {"minimised by /VS", RUN_SWITCH_VS, nullptr, -12345, false, false},
        {"minimised by /VO", RUN_SWITCH_VO, nullptr, 1, false, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        ClearProfile();
        m_context.m_nRunSwitches = c.nSwitches;
        OpenFrame(c.nSwitches != 0);
        // The /VS and /VO cases carry an empty function because the run switch sets the state, and
        // calling an empty std::function throws.
        if (c.setState)
            c.setState(m_pFrame);
        // 230 and 280 differ from the defaults 200 and 260, so a size found after reopening must
        // have come from the profile. The sashes are moved in the minimised cases too, to show
        // that the move is not stored there.
        m_pFrame->GetInnerSplitter()->SetSashPosition(230);
        m_pFrame->GetOuterSplitter()->SetSashPosition(280);
        PumpEvents(std::chrono::milliseconds(50));
        CloseFrame();

        EXPECT_EQ(GetStartupInt("WindowState"), c.nWindowState);
        EXPECT_EQ(GetStartupInt("FrameX"), c.bRectWritten ? 30 : -12345);
        EXPECT_EQ(GetStartupInt("FrameSizeY"), c.bRectWritten ? 520 : -12345);
        EXPECT_EQ(GetStartupInt("DriveViewSizeX"), c.bPanesWritten ? 230 : -12345);
        EXPECT_EQ(GetStartupInt("DriveViewSizeY"), c.bPanesWritten ? 280 : -12345);
        // Just the presence of this entry is checked, not its value.
        EXPECT_EQ(GetStartupInt("EditViewSizeX") != -12345, c.bPanesWritten);

        // The next start comes back as it was left.
        m_context.m_nRunSwitches = 0;
        // The switches are cleared first because m_context outlives the frame, and a leftover /VS
        // or /VO would apply to this start as well.
        OpenFrame();
        // Only a stored 0 reopens maximised. After 1 (minimised) or no entry at all the window is
        // expected not to be maximised.
        EXPECT_EQ(m_pFrame->IsFrameMaximized(), c.nWindowState == 0);
        if (c.bRectWritten) {
            EXPECT_EQ(m_pFrame->GetRect(), wxRect(30, 40, 700, 520));
        }
        if (c.bPanesWritten) {
            EXPECT_EQ(PaneWindow(m_pFrame, VIEW_DRIVE_TREE)->GetSize(), wxSize(230, 280));
            EXPECT_EQ(m_pFrame->GetOuterSplitter()->GetSashPosition(), 280);
        }
        DestroyTopLevel(m_pFrame);
        m_pFrame = nullptr;
    }
}

TEST_F(CAppTest, UpperRowKeepsItsMinimumWhenDragged)
{
    OpenFrame();
    // No mouse is involved: ProcessWindowEvent runs the handlers before it returns, and they
    // correct the proposed position inside the event itself, which is why the event is read back
    // afterwards.
    wxSplitterEvent event(wxEVT_SPLITTER_SASH_POS_CHANGING, m_pFrame->GetOuterSplitter());
    event.SetSashPosition(40);
    m_pFrame->GetOuterSplitter()->ProcessWindowEvent(event);
    EXPECT_EQ(event.GetSashPosition(), UPPER_ROW_MINIMUM);
    // The tree may be narrower than that.
    wxSplitterEvent inner(wxEVT_SPLITTER_SASH_POS_CHANGING, m_pFrame->GetInnerSplitter());
    inner.SetSashPosition(40);
    m_pFrame->GetInnerSplitter()->ProcessWindowEvent(inner);
    EXPECT_EQ(inner.GetSashPosition(), 40);
}

TEST_F(CAppTest, UpperRowKeepsItsMinimumWhenTheFrameShrinksAndGrows)
{
    SetStartupInt("DriveViewSizeX", 220);
    SetStartupInt("DriveViewSizeY", 280);
    OpenFrame();
    // The last size grows the frame again, so the sash is checked after recovering from the
    // squeeze as well as during it. Events are pumped after each change to let the splitters
    // follow the new size.
    for (const wxSize size : {wxSize(640, 200), wxSize(300, 120), wxSize(640, 480)}) {
        SCOPED_TRACE(wxString::Format("%dx%d", size.x, size.y).utf8_string());
        m_pFrame->SetSize(size);
        PumpEvents(std::chrono::milliseconds(60));
        EXPECT_GE(m_pFrame->GetOuterSplitter()->GetSashPosition(), UPPER_ROW_MINIMUM);
    }
    CloseFrame();
    // The minimum has to hold in the stored value too, not just on the screen.
    EXPECT_GE(GetStartupInt("DriveViewSizeY"), UPPER_ROW_MINIMUM);

    // A height saved below the minimum (by an older build) comes back as the minimum.
    SetStartupInt("DriveViewSizeY", 63);
    OpenFrame();
    // 63 is raised to the minimum, unlike the 30 in StoredProfileShapesTheWindow, which is below
    // 50 and is replaced by 200.
    EXPECT_EQ(m_pFrame->GetOuterSplitter()->GetSashPosition(), UPPER_ROW_MINIMUM);
    EXPECT_EQ(PaneWindow(m_pFrame, VIEW_DRIVE_TREE)->GetSize().y, UPPER_ROW_MINIMUM);
}

TEST_F(CAppTest, SmallestFrameShowsMenuToolbarPanesAndStatusBar)
{
    OpenFrame();
    // 60x60 is far too small for the contents, so the frame's own minimum size decides what it
    // really gets.
    m_pFrame->SetSize(60, 60);
    PumpEvents(std::chrono::milliseconds(60));
    const wxRect toolBar = m_pFrame->GetFrameToolBar()->GetScreenRect();
    // The client area is converted to screen coordinates to be comparable with the rectangles from
    // GetScreenRect.
    const wxRect client(m_pFrame->ClientToScreen(wxPoint(0, 0)), m_pFrame->GetClientSize());
    // Every button is inside the window, the status bar below the panes, the panes below the toolbar.
    EXPECT_GE(m_pFrame->GetClientSize().x, m_pFrame->GetFrameToolBar()->GetBestSize().x);
    EXPECT_TRUE(client.Contains(toolBar)) << toolBar.width << " in " << client.width;
    const wxRect status = m_pFrame->GetStatusBar()->GetScreenRect();
    const wxRect entries = PaneWindow(m_pFrame, VIEW_ENTRY_LIST)->GetScreenRect();
    const wxRect tree = PaneWindow(m_pFrame, VIEW_DRIVE_TREE)->GetScreenRect();
    EXPECT_GT(status.y, toolBar.GetBottom());
    EXPECT_GE(status.y, entries.GetBottom());
    EXPECT_GT(tree.y, toolBar.GetBottom());
    EXPECT_GE(tree.height, UPPER_ROW_MINIMUM);
    EXPECT_GE(entries.height, LOWER_ROW_MINIMUM - 4);
    EXPECT_GT(m_pFrame->GetMenuBar()->GetSize().y, 0);

    // Hiding the toolbar lets the frame be lower, and showing it again makes room for it.
    const int nMinimum = m_pFrame->GetMinClientSize().y;
    // The command toggles the toolbar: the first call hides it and lowers the minimum height, the
    // second must restore exactly the height noted before, so repeated toggling cannot make the
    // minimum drift.
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_VIEW_TOOLBAR));
    EXPECT_LT(m_pFrame->GetMinClientSize().y, nMinimum);
    EXPECT_TRUE(m_pFrame->RouteCommand(ID_VIEW_TOOLBAR));
    EXPECT_EQ(m_pFrame->GetMinClientSize().y, nMinimum);
}
