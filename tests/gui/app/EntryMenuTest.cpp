// The entry list's context menu in the frame: while it is open, the rows it will act on keep their
// highlight on the screen (the menu takes the keyboard focus from the list). The pixels are read
// from the X server.
#include "AppTestFixture.h"

#include "app/ui/CMainFrame.h"
#include "editing/ui/CQMREditView.h"

#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>

namespace {

// wxGTK keeps the GtkMenu of a wxMenu public; closing a popup from inside its loop needs it.
extern "C" void gtk_menu_popdown(void* pMenu);

// How many pixels of a strip of the screen have the colour.
int CountOnScreen(Display* pDisplay, const wxRect& strip, const wxColour& colour)
{
    XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), strip.x, strip.y, static_cast<unsigned>(strip.width),
                               static_cast<unsigned>(strip.height), AllPlanes, ZPixmap);
    if (pImage == nullptr)
        return 0;
    int nCount = 0;
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            // A 24-bit TrueColor screen, as the tests' Xvfb is started.
            const unsigned long nPixel = XGetPixel(pImage, x, y);
            nCount += wxColour((nPixel >> 16) & 0xFF, (nPixel >> 8) & 0xFF, nPixel & 0xFF) == colour ? 1 : 0;
        }
    }
    XDestroyImage(pImage);
    return nCount;
}

} // namespace

TEST_F(CAppTest, EntryMenuKeepsTheHighlightOfItsRows)
{
    OpenFrame();
    std::string strError;
    ASSERT_TRUE(m_doc.OnOpenDocument(GetExampleBatchPath(), strError)) << strError;
    auto* pEntries = dynamic_cast<CQMREditView*>(m_pFrame->GetPane(VIEW_ENTRY_LIST));
    ASSERT_NE(pEntries, nullptr);
    Display* pDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(pDisplay, nullptr);

    const wxRect row = pEntries->GetRowRect(1);
    // The menu opens at the pointer, right of the strips looked at (the first column's label).
    const wxPoint inRow = pEntries->ClientToScreen(wxPoint(row.x + 150, row.y + row.height / 2));
    const wxRect strip(pEntries->ClientToScreen(wxPoint(row.x + 20, row.y + row.height / 2 - 2)), wxSize(100, 4));
    wxRect otherStrip = strip;
    otherStrip.Offset(0, pEntries->GetRowRect(0).y - row.y);
    const wxColour crHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);

    // A right click on the second row selects it and opens the menu; the pointer stays there.
    wxUIActionSimulator sim;
    sim.MouseMove(inRow);
    PumpEvents(std::chrono::milliseconds(50));
    pEntries->SetFocus();
    PumpEvents(std::chrono::milliseconds(50));
    int nSeen = 0;
    int nSeenOther = 0;
    bool bLooked = false;
    // A timer looks (a chain of CallAfter would keep the loop from ever reaching the click).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    wxTimer timer;
    std::function<void()> look = [&] {
        wxMenu* pMenu = pEntries->GetContextMenu();
        if ((pMenu == nullptr || !pMenu->m_popupShown) && std::chrono::steady_clock::now() < deadline)
            return;
        timer.Stop();
        PumpEvents(std::chrono::milliseconds(150));   // the list repaints as the focus goes
        nSeen = CountOnScreen(pDisplay, strip, crHighlight);
        nSeenOther = CountOnScreen(pDisplay, otherStrip, crHighlight);
        bLooked = true;
        if (pMenu != nullptr && pMenu->m_popupShown)
            gtk_menu_popdown(pMenu->m_menu);
    };
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { look(); });
    timer.Start(20);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return bLooked; }, std::chrono::milliseconds(5000)));
    PumpEvents(std::chrono::milliseconds(50));
    EXPECT_TRUE(pEntries->IsSelected(1));
    EXPECT_GT(nSeen, 40);
    EXPECT_EQ(nSeenOther, 0);
    // Closed, the list is as it was: the selection shows while the list has the focus only.
    EXPECT_FALSE(pEntries->IsShowSelectionAlways());
    XCloseDisplay(pDisplay);
}
