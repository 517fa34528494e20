#include "app/ui/RunWindowApp.h"

#include "app/ui/CDisplayCheck.h"
#include "app/ui/CQMRApp.h"

#include <cstdio>

#include <wx/init.h>
#include <wx/log.h>

namespace {

// The exit code of a start without a usable display or toolkit.
constexpr int EXIT_NO_WINDOW = 2;

} // namespace

int RunWindowApp(const CCommandLine& commandLine)
{
    // Held until the program ends, so the display never sees its last client leave before the
    // toolkit has connected.
    CDisplayCheck display;
    if (!display.Open()) {
        std::fputs("tarvex: the window needs a display (DISPLAY is not set or cannot be opened); "
                   "run a batch file unattended with: tarvex FILE.qmr /I\n", stderr);
        return EXIT_NO_WINDOW;
    }
    // Until the application is up, wx's own messages (why the toolkit could not start) go to
    // standard error: a message box would need the toolkit that failed, and aborts the process.
    wxLog::DisableTimestamp();
    delete wxLog::SetActiveTarget(new wxLogStderr);

    // CQMRApp sets it (0 on, or its exit code) once the toolkit has started.
    int nResult = -1;
    // wx takes over the application object and deletes it at the end of wxEntry.
    wxApp::SetInstance(new CQMRApp(commandLine, &nResult));
    // The command line is already parsed; GTK gets the program's name only.
    char szName[] = "tarvex";
    char* argv[] = {szName, nullptr};
    int argc = 1;
    wxEntry(argc, argv);
    if (nResult < 0) {
        std::fputs("tarvex: the window could not start (the toolkit's reason is above)\n", stderr);
        return EXIT_NO_WINDOW;
    }
    return nResult;
}
