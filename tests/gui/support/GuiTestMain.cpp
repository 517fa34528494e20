// The main of every window test program: wx is started once, every assertion of wx fails the
// running test (the default handler would open a box and hang a headless run), and the tests run
// inside the main loop so that timers, CallAfter and modal loops work as in the program.
#include "GuiTest.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

namespace {

void FailOnAssert(const wxString& strFile, int nLine, const wxString& strFunc, const wxString& strCond,
                  const wxString& strMessage)
{
    std::fprintf(stderr, "wx assertion %s:%d in %s(): %s %s\n", strFile.utf8_string().c_str(), nLine,
                 strFunc.utf8_string().c_str(), strCond.utf8_string().c_str(),
                 strMessage.utf8_string().c_str());
    ADD_FAILURE_AT(strFile.utf8_string().c_str(), nLine)
        << "wx assertion " << strCond.utf8_string() << ": " << strMessage.utf8_string();
}

class CGuiTestApp : public wxApp {
public:
    bool OnInit() override
    {
        // Tests create and destroy frames; the loop must not end when the last one goes.
        SetExitOnFrameDelete(false);
        CallAfter([this] {
            m_nResult = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return true;
    }
    int OnRun() override
    {
        wxApp::OnRun();
        return m_nResult;
    }
    int m_nResult = 1;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(FailOnAssert);
    wxApp::SetInstance(new CGuiTestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wx could not start (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    int nResult = 1;
    if (wxTheApp->CallOnInit())
        nResult = wxTheApp->OnRun();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return nResult;
}
