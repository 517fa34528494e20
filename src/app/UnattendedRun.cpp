#include "app/UnattendedRun.h"

#include "app/CCommandLine.h"
#include "settings/CSettingsStore.h"
#include "settings/CStderrMessageSink.h"
#include "app/FirstStart.h"
#include "model/CBatch.h"
#include "platform/Paths.h"
#include "runner/RunHeadless.h"
#include "runner/RunSettings.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

void PrintError(const std::string& strText) { std::fprintf(stderr, "tarvex: %s\n", strText.c_str()); }

} // namespace

std::string GetInstalledHelpFile()
{
    std::vector<char> buffer(4096);
    const ssize_t nLength = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (nLength <= 0)
        return {};
    const std::string strProgram(buffer.data(), static_cast<size_t>(nLength));
    return platform::NormalizeAbsolute(platform::GetFolderOf(strProgram) + "/../share/tarvex/tarvex-help.zip");
}

int RunUnattended(const CCommandLine& commandLine)
{
    CStderrMessageSink messages;
    CSettingsStore store(&messages);
    std::string strError;
    if (!EnsureInstallation(store.GetMachineHive(), GetInstalledHelpFile(), strError)) {
        PrintError(strError);
        return 1;
    }
    CSettings& settings = store.GetSettings();
    // A missing installation key ends the program here, with its message.
    const CRunOptions options = ReadRunOptions(settings, commandLine.m_nRunSwitches);

    CBatch batch;
    if (!commandLine.m_strBatchFile.empty() && !batch.OnOpenDocument(commandLine.m_strBatchFile, strError)) {
        PrintError(strError);
        return 1;
    }
    return RunHeadless(batch, options);
}

int StartWindowNotBuilt(const CCommandLine&)
{
    PrintError("the window is not built yet; run a batch file unattended with: tarvex FILE.qmr /I");
    return 2;
}

int RunProgram(int argc, const char* const* argv, WindowStarter fnStartWindow)
{
    CCommandLine commandLine;
    commandLine.Parse(argc, argv);
    switch (commandLine.m_nAction) {
    case CCommandLine::EAction::HELP:
        std::fputs(CCommandLine::GetUsage().c_str(), stdout);
        return 0;
    case CCommandLine::EAction::VERSION:
        std::fputs(CCommandLine::GetVersion().c_str(), stdout);
        return 0;
    case CCommandLine::EAction::USAGE_ERROR:
        PrintError(commandLine.m_strError);
        std::fputs("Try 'tarvex --help'.\n", stderr);
        return 2;
    case CCommandLine::EAction::RUN:
        break;
    }
    if (commandLine.IsInvisibleRun())
        return RunUnattended(commandLine);
    return fnStartWindow(commandLine);
}
