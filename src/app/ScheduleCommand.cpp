/*
 * Carries out one schedule action from the command line and reports it on the console.
 * RunScheduleCommand builds a scheduler over the given system and picks the branch for the action;
 * results go to standard output through PrintState, failures to standard error through Fail.
 * Setting and listing both print what the scheduler reads back.
 */
#include "app/ScheduleCommand.h"

#include "app/CCommandLine.h"
#include "app/CScheduler.h"
#include "model/CBatch.h"
#include "platform/Paths.h"

#include <cstdio>

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_UNAVAILABLE = 2;

// Returns the code it is given, so that a branch can report and leave in one statement.
int Fail(const std::string& strText, int nExitCode)
{
    std::fprintf(stderr, "tarvex: %s\n", strText.c_str());
    return nExitCode;
}

void PrintState(const std::string& strBatchPath, const CScheduleState& state)
{
    if (!state.IsScheduled()) {
        std::printf("%s: no schedule\n", strBatchPath.c_str());
        return;
    }
    // A schedule that is not recognised has no words of its own, so its stored text is shown
    // instead.
    const std::string strWhen = state.m_bKnown ? state.m_schedule.ToWords() : "changed by hand: " + state.m_strAsWritten;
    std::printf("%s: %s\n", strBatchPath.c_str(), strWhen.c_str());
    std::printf("  next run: %s\n", state.m_strNextRun.empty() ? "not known" : state.m_strNextRun.c_str());
    std::printf("  kept in: %s", CScheduler::GetBackendName(state.m_nBackend));
    for (const std::string& strPlace : state.m_lstPlaces)
        if (strPlace != "crontab")
            std::printf(" %s", strPlace.c_str());
    std::printf("\n");
}

} // namespace

int RunScheduleCommand(const CCommandLine& commandLine, IScheduleSystem& system)
{
    const std::string& strBatchPath = commandLine.m_strBatchFile;
    CScheduler scheduler(system, GetUserUnitFolder(), platform::GetExecutablePath());
    std::string strError;
    switch (commandLine.m_nAction) {
    case CCommandLine::EAction::SCHEDULE: {
        // A schedule of a file that cannot run would fail every night: the file must open now.
        CBatch batch;
        if (!batch.OnOpenDocument(strBatchPath, strError))
            return Fail(strError, EXIT_FAILED);
        CSchedule schedule;
        ParseScheduleWords(commandLine.m_strScheduleWords, schedule, strError);
        bool bUnavailable = false;
        // The flag starts as false, so a failure gives exit code 1 unless Set raises it to report
        // that no backend is available.
        if (!scheduler.Set(strBatchPath, schedule, strError, bUnavailable))
            return Fail(strError, bUnavailable ? EXIT_UNAVAILABLE : EXIT_FAILED);
        CScheduleState state;
        // Reading back shows the stored state with its next run, not the request. A failure here
        // still ends with 1, although Set has already succeeded.
        if (!scheduler.Read(strBatchPath, state, strError))
            return Fail(strError, EXIT_FAILED);
        PrintState(strBatchPath, state);
        return 0;
    }
    case CCommandLine::EAction::UNSCHEDULE: {
        bool bRemoved = false;
        if (!scheduler.Remove(strBatchPath, bRemoved, strError))
            return Fail(strError, EXIT_FAILED);
        // Having nothing to remove counts as success: the text differs, the exit code is 0 in both
        // cases.
        std::printf("%s: %s\n", strBatchPath.c_str(), bRemoved ? "schedule removed" : "no schedule");
        return 0;
    }
    case CCommandLine::EAction::LIST_SCHEDULES: {
        CScheduleState state;
        if (!scheduler.Read(strBatchPath, state, strError))
            return Fail(strError, EXIT_FAILED);
        PrintState(strBatchPath, state);
        return 0;
    }
    // Naming these values instead of using a default lets a compiler warn when a new action is not
    // handled here.
    case CCommandLine::EAction::RUN:
    case CCommandLine::EAction::HELP:
    case CCommandLine::EAction::VERSION:
    case CCommandLine::EAction::USAGE_ERROR:
        break;   // not schedule commands: the caller handles them
    }
    return EXIT_FAILED;
}
