// The window module's one entry, looked up by name by the tarvex program (main.cpp).
#include "app/ui/RunWindowApp.h"

extern "C" __attribute__((visibility("default"))) int TarvexRunWindowApp(const CCommandLine& commandLine)
{
    return RunWindowApp(commandLine);
}
