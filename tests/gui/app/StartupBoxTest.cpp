// Start-up's message boxes stand in the middle of the splash while it is up, else in the middle of
// the screen, never at the screen's corner.
#include "AppTestFixture.h"

#include "app/ui/CWxMessageSink.h"
#include "app/ui/CentredMessageBox.h"
#include "app/ui/SplashScreen.h"
#include "model/ui/CDocumentPrompts.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/generic/msgdlgg.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <functional>

namespace {

// Shows what fnShow shows for real and, from inside its modal loop, notes where the box stands and
// what it says, then closes it with OK. A native box would never be found and fails the test.
void LookAtBox(const std::function<void()>& fnShow, wxRect& rect, std::string& strText)
{
    rect = wxRect();
    strText.clear();
    int nTries = 0;
    std::function<void()> look = [&] {
        for (wxWindow* pWindow : wxTopLevelWindows) {
            auto* pDialog = dynamic_cast<wxDialog*>(pWindow);
            if (pDialog == nullptr || !pDialog->IsModal())
                continue;
            // Any other box (a native one) is closed too, so that the test fails instead of hanging.
            if (auto* pBox = dynamic_cast<wxGenericMessageDialog*>(pDialog)) {
                rect = pBox->GetScreenRect();
                strText = pBox->GetMessage().utf8_string();
            }
            pDialog->EndModal(wxID_OK);
            return;
        }
        if (++nTries < 200)
            wxTheApp->CallAfter(look);
    };
    wxTheApp->CallAfter(look);
    fnShow();
    ASSERT_FALSE(strText.empty()) << "no box of ours was shown";
}

void ExpectCentredOn(const wxRect& box, const wxRect& on)
{
    const wxPoint centre = box.GetPosition() + wxPoint(box.width / 2, box.height / 2);
    const wxPoint wanted = on.GetPosition() + wxPoint(on.width / 2, on.height / 2);
    EXPECT_NEAR(centre.x, wanted.x, 2) << "box at " << box.x << "," << box.y;
    EXPECT_NEAR(centre.y, wanted.y, 2) << "box at " << box.x << "," << box.y;
    EXPECT_GT(box.width, 0);
}

} // namespace

TEST(StartupBox, StandsOnTheSplashOrTheScreensMiddle)
{
    const wxRect screen = wxDisplay(0u).GetGeometry();
    wxRect box;
    std::string strText;
    // No owner, and an owner not shown yet (the frame before it is shown): the screen's middle.
    LookAtBox([] { ShowCentredMessage(nullptr, "No owner", "Tarvex", wxOK | wxICON_ERROR); }, box, strText);
    EXPECT_EQ(strText, "No owner");
    ExpectCentredOn(box, screen);
    auto* pHidden = new wxFrame(nullptr, wxID_ANY, "hidden", wxPoint(10, 10), wxSize(300, 200));
    LookAtBox([&] { ShowCentredMessage(pHidden, "Hidden owner", "Tarvex", wxOK); }, box, strText);
    ExpectCentredOn(box, screen);
    DestroyTopLevel(pHidden);

    // The splash, as start-up shows it, away from the middle so that the two cannot be confused.
    wxWindow* pSplash = ShowSplashScreen(0);
    pSplash->Move(100, 80);
    PumpEvents(std::chrono::milliseconds(100));
    ASSERT_TRUE(pSplash->IsShownOnScreen());
    // The settings' boxes (the registry message) through the window program's sink.
    CWxMessageSink sink;
    sink.SetOwnerFinder([&] { return pSplash; });
    LookAtBox([&] { sink.ShowMessage("Error reading or writing from the registy.", "Tarvex", IMessageSink::EIcon::STOP); },
              box, strText);
    EXPECT_EQ(strText, "Error reading or writing from the registy.");
    ExpectCentredOn(box, pSplash->GetScreenRect());
    DestroyTopLevel(pSplash);
}

TEST(StartupBox, SplashWaitsForTheBoxThatStandsOnIt)
{
    // The splash's time runs out while a start-up box stands on it: it goes only after the answer.
    wxWindow* pSplash = ShowSplashScreen(300);
    bool bGone = false;
    pSplash->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == pSplash)
            bGone = true;
        event.Skip();
    });
    PumpEvents(std::chrono::milliseconds(50));
    CWxMessageSink sink;
    sink.SetOwnerFinder([&] { return bGone ? nullptr : pSplash; });
    bool bSplashDuringBox = false;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* pWindow : wxTopLevelWindows) {
            auto* pBox = dynamic_cast<wxGenericMessageDialog*>(pWindow);
            if (pBox != nullptr && pBox->IsModal()) {
                bSplashDuringBox = !bGone && pSplash->IsShownOnScreen();
                pBox->EndModal(wxID_OK);
            }
        }
    });
    answer.StartOnce(900);
    sink.ShowMessage("The box outlives the splash's time.", "Tarvex", IMessageSink::EIcon::STOP);
    EXPECT_TRUE(bSplashDuringBox);
    EXPECT_TRUE(PumpUntil([&] { return bGone; }, std::chrono::milliseconds(2000)));
}

// The box of a batch file that cannot be opened is drawn by us, as start-up's are, so its stop icon
// shows (GTK's own boxes show no icon).
TEST(StartupBox, TheFileErrorBoxShowsItsStopIcon)
{
    class CLookAtBox : public wxModalDialogHook {
    public:
        CLookAtBox() { Register(); }
        ~CLookAtBox() override { Unregister(); }
        bool m_bOurs = false;
        long m_nStyle = 0;

    protected:
        int Enter(wxDialog* pDialog) override
        {
            if (auto* pBox = dynamic_cast<wxGenericMessageDialog*>(pDialog)) {
                m_bOurs = true;
                m_nStyle = pBox->GetMessageDialogStyle();
            }
            return wxID_OK;
        }
        void Exit(wxDialog*) override {}
    };
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "Tarvex");
    pFrame->Show();
    CLookAtBox look;
    CDocumentPrompts().ShowFileError(pFrame, "/jobs/bad.qmr is not a batch file.");
    EXPECT_TRUE(look.m_bOurs);
    EXPECT_NE(look.m_nStyle & wxICON_ERROR, 0);
    DestroyTopLevel(pFrame);
}
