#include "app/ui/RunWindowApp.h"

#include "app/ui/CQMRApp.h"
#include "app/ui/DisplayCheck.h"

#include <cstdio>

#include <wx/init.h>

int RunWindowApp(const CCommandLine& commandLine)
{
    if (!CanOpenDisplay()) {
        std::fputs("tarvex: the window needs a display (DISPLAY is not set or cannot be opened); "
                   "run a batch file unattended with: tarvex FILE.qmr /I\n", stderr);
        return 2;
    }
    int nResult = 0;
    // wx takes over the application object and deletes it at the end of wxEntry.
    wxApp::SetInstance(new CQMRApp(commandLine, &nResult));
    // The command line is already parsed; GTK gets the program's name only.
    char szName[] = "tarvex";
    char* argv[] = {szName, nullptr};
    int argc = 1;
    wxEntry(argc, argv);
    return nResult;
}
