#include "app/UnattendedRun.h"

#include "app/CCommandLine.h"
#include "settings/CSettingsStore.h"
#include "settings/CStderrMessageSink.h"
#include "app/FirstStart.h"
#include "app/CScheduler.h"
#include "app/CSystemScheduleSystem.h"
#include "app/ScheduleCommand.h"
#include "model/CBatch.h"
#include "platform/Paths.h"
#include "app/RunNotice.h"
#include "runner/RunBatchThread.h"
#include "runner/RunHeadless.h"
#include "runner/RunSettings.h"

#include <cstdio>

namespace {

void PrintError(const std::string& strText) { std::fprintf(stderr, "tarvex: %s\n", strText.c_str()); }

// Damaged settings files that were kept aside, one line each.
void PrintDamageNotes(CSettingsStore& store)
{
    for (const std::string& strNote : store.TakeDamageNotes())
        PrintError(strNote);
}

} // namespace

std::string GetInstalledHelpFile()
{
    const std::string strProgram = platform::GetExecutablePath();
    if (strProgram.empty())
        return {};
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
    const CRunOptions options =
        ReadRunOptions(settings, commandLine.m_nRunSwitches, commandLine.m_nTimeTolerance, commandLine.m_nThreads);
    PrintDamageNotes(store);

    CBatch batch;
    if (!commandLine.m_strBatchFile.empty() && !batch.OnOpenDocument(commandLine.m_strBatchFile, strError)) {
        PrintError(strError);
        if (!options.IsPreview())
            NotifyRunEnd(settings, commandLine.m_strBatchFile, {}, 1, strError);
        return 1;
    }
    const int nExitCode = RunHeadless(batch, options);
    PrintDamageNotes(store);
    // After the run's threads have ended: the notice forks.
    if (!options.IsPreview())
        NotifyRunEnd(settings, batch.m_strFilePath, BuildLogPath(options.m_strInstallPath, batch.m_strFilePath), nExitCode, {});
    return nExitCode;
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
    case CCommandLine::EAction::SCHEDULE:
    case CCommandLine::EAction::UNSCHEDULE:
    case CCommandLine::EAction::LIST_SCHEDULES: {
        CSystemScheduleSystem system;
        return RunScheduleCommand(commandLine, system);
    }
    case CCommandLine::EAction::RUN:
        break;
    }
    if (commandLine.IsInvisibleRun())
        return RunUnattended(commandLine);
    return fnStartWindow(commandLine);
}
