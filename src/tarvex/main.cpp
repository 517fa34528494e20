// tarvex: runs batch files; "/I" runs one unattended without a display, every other start opens the
// window (when the window is built).
#include "app/UnattendedRun.h"
#include "platform/FileSystem.h"

#ifdef TARVEX_WITH_WINDOW
#include "app/ui/RunWindowApp.h"
#endif

int main(int argc, char** argv)
{
    // A write past the file-size limit (ulimit -f) is then an error the run reports, not the end.
    platform::IgnoreFileSizeLimitSignal();
#ifdef TARVEX_WITH_WINDOW
    return RunProgram(argc, argv, RunWindowApp);
#else
    return RunProgram(argc, argv, StartWindowNotBuilt);
#endif
}
