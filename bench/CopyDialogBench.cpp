// The Copy File Property Setup dialog opened on many dropped names (a drop of a whole large folder's
// selection): the time from the drop's names to the dialog shown, and from Cancel to the dialog gone.
// Not a test: run it with bench/run-copydialog-bench.sh (under Xvfb when there is no display).
//   copydialog_bench [--names N] [FOLDER]   (default 20000 names in /tmp/tarvex-copydialog-bench)
#include "editing/forms/CFileDlgForm.h"
#include "editing/ui/CFileDlg.h"
#include "model/IBrowserState.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Fractions of a millisecond are kept, and the steady clock ignores changes to the system time.
double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

int g_nNames = 20000;
std::string g_strFolder = "/tmp/tarvex-copydialog-bench";

// The drop of the names from the folder, as the tree keeps it.
class CDropState : public IBrowserState {
public:
    std::string GetCurrentPath() const override { return g_strFolder; }
    std::string GetSourcePath() override { return g_strFolder; }
    std::string GetTargetPath() override { return "/tmp"; }
    std::string GetMenuOrSelectedPath() override { return g_strFolder; }
    // Returned by value, so each call copies the whole name list; calls made while the clock runs
    // count in the figures.
    CDrop GetDrop() const override { return m_drop; }
    bool IsTreeDeleteMode() const override { return false; }
    bool IsListDeleteMode() const override { return false; }
    int GetSelKind() const override { return SEL_FILES; }
    std::vector<std::string> GetSelectedNames() override { return m_drop.lstNames; }
    CDrop m_drop;
};

// Appends a name for every file, whether it was there already or is created now; number 42 gives
// "file000042.txt". On false the list ends with the name that failed.
bool MakeFolder(std::vector<std::string>& lstNames)
{
    mkdir(g_strFolder.c_str(), 0755);
    for (int n = 0; n < g_nNames; ++n) {
        char szName[64];
        std::snprintf(szName, sizeof szName, "file%06d.txt", n);
        lstNames.emplace_back(szName);
        const std::string strPath = g_strFolder + "/" + szName;
        if (access(strPath.c_str(), F_OK) == 0)
            continue;
        const int fd = open(strPath.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) {
            std::perror(strPath.c_str());
            return false;
        }
        close(fd);
    }
    return true;
}

// Twenty rounds with a 5 ms sleep each, so at least 100 ms pass for late events to arrive.
// Dispatch would wait on an empty queue, hence the Pending test before it.
void Pump()
{
    for (int n = 0; n < 20; ++n) {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

class CBenchApp : public wxApp {
public:
    bool OnInit() override
    {
        for (int n = 1; n < argc; ++n) {
            const std::string strArg = argv[n].utf8_string();
            if (strArg == "--names" && n + 1 < argc)
                g_nNames = std::atoi(argv[++n].utf8_str());
            else
                g_strFolder = strArg;
        }
        // Deferred until the main loop runs, because Run1 dispatches events and ends by leaving
        // that loop.
        CallAfter([this] { Run1(); });
        return true;
    }

    void Run1()
    {
        CDropState state;
        state.m_drop.nKind = IBrowserState::EDropKind::NAMES;
        state.m_drop.strFolder = g_strFolder;
        // The files are made before the clock starts, so creating them is not part of any figure.
        if (!MakeFolder(state.m_drop.lstNames)) {
            ExitMainLoop();
            return;
        }
        auto* pFrame = new wxFrame(nullptr, wxID_ANY, "QMR");
        pFrame->Show();
        // The frame's own first events are handled here, outside the timing.
        Pump();
        CFileDlgForm form;
        Clock::time_point start = Clock::now();
        form.RunSetupOpen(&state, true, nullptr, false);
        // An intermediate reading: the clock is not restarted, so the "dialog shown" figure
        // includes the form's time.
        const double dForm = Ms(start);
        auto* pDlg = new CFileDlg(pFrame, form, {});
        pDlg->Show();
        // Drained without Pump, whose sleeps alone would add 100 ms to the figure.
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        const double dShown = Ms(start);
        Pump();
        start = Clock::now();
        pDlg->Hide();
        // wx deletes a top-level window later, in idle processing, so the ProcessIdle below must
        // come before the time is read.
        pDlg->Destroy();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        const double dGone = Ms(start);
        std::printf("copy dialog on %d dropped names: form %.0f ms, dialog shown %.0f ms, cancel to gone %.0f ms\n",
                    g_nNames, dForm, dShown, dGone);
        pFrame->Destroy();
        ExitMainLoop();
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CBenchApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
