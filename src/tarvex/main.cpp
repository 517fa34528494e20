// tarvex: runs batch files; "/I" runs one unattended without a display, every other start opens the
// window (when the window is built).
#include "app/UnattendedRun.h"

#ifdef TARVEX_WITH_WINDOW
#include "app/ui/RunWindowApp.h"
#endif

int main(int argc, char** argv)
{
#ifdef TARVEX_WITH_WINDOW
    return RunProgram(argc, argv, RunWindowApp);
#else
    return RunProgram(argc, argv, StartWindowNotBuilt);
#endif
}
