// tarvex: runs batch files; "/I" runs one unattended without a display, every other start opens the
// window (when the window is built), from the module tarvex-window.so.
#include "app/UnattendedRun.h"
#include "platform/SafeReplace.h"
#include "platform/LoadedModule.h"
#include "platform/Paths.h"

#include <cstdio>
#include <string>

namespace {

#ifdef TARVEX_WITH_WINDOW
// The exit code of a start whose window cannot start.
constexpr int EXIT_NO_WINDOW = 2;

// Loads the window module, beside the program (the build tree) or in lib/tarvex/modules under the prefix
// the program is installed in, and starts the window. Runs on the main thread.
int StartWindowModule(const CCommandLine& commandLine)
{
    const std::string strFolder = platform::GetFolderOf(platform::GetExecutablePath());
    std::string strModule = strFolder + "/tarvex-window.so";
    if (!platform::PathEntryExists(strModule))
        strModule = strFolder + "/../lib/tarvex/modules/tarvex-window.so";
    std::string strError;
    auto* fnRun = reinterpret_cast<WindowStarter>(platform::LoadModuleSymbol(strModule, "TarvexRunWindowApp", strError));
    if (fnRun == nullptr) {
        std::fprintf(stderr, "tarvex: the window could not start: %s\n", strError.c_str());
        return EXIT_NO_WINDOW;
    }
    return fnRun(commandLine);
}
#endif

} // namespace

int main(int argc, char** argv)
{
    // A write past the file-size limit (ulimit -f) is then an error the run reports, not the end.
    platform::IgnoreFileSizeLimitSignal();
#ifdef TARVEX_WITH_WINDOW
    return RunProgram(argc, argv, StartWindowModule);
#else
    return RunProgram(argc, argv, StartWindowNotBuilt);
#endif
}
