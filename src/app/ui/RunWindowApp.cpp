#include "app/ui/RunWindowApp.h"

#include "app/ui/CQMRApp.h"

#include <wx/init.h>

int RunWindowApp(const CCommandLine& commandLine)
{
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
