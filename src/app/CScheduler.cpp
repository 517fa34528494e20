/*
 * Keeps a batch file's schedule in one of two places, a systemd user timer with its service or a
 * line in the user's crontab, and holds no record of its own. The name derived from the batch path
 * ties the units and the line to the file. Read looks for the timer first and then in the crontab;
 * Set prefers systemd when it answers, and Remove clears both places. Outside programs run through
 * IScheduleSystem, while unit files are read and written directly.
 */
#include "app/CScheduler.h"

#include "app/CrontabEdit.h"
#include "app/ScheduleUnits.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/Paths.h"

#include <cerrno>

namespace {

// The first line of a tool's error output, for a one-line message.
std::string FirstLine(const platform::CCommandResult& result)
{
    // Standard error comes first, standard output when that is empty. With no text at all,
    // m_nStatus is worded by its meaning: an exit status if the program ran, a system error code
    // if it could not be started.
    std::string strText = result.m_strErr.empty() ? result.m_strOut : result.m_strErr;
    if (const size_t nEnd = strText.find('\n'); nEnd != std::string::npos)
        strText.resize(nEnd);
    if (strText.empty())
        strText = result.m_bStarted ? "exit status " + std::to_string(result.m_nStatus)
                                    : platform::ErrorText(result.m_nStatus);
    return strText;
}

std::string Trim(std::string strText)
{
    // Tool output ends in a newline, which would otherwise show up in the dialog's next-run line.
    while (!strText.empty() && (strText.back() == '\n' || strText.back() == '\r' || strText.back() == ' '))
        strText.pop_back();
    return strText;
}

} // namespace

std::string GetUserUnitFolder() { return platform::GetConfigHome() + "/systemd/user"; }

std::string FormatRunTime(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a %Y-%m-%d %H:%M", &tm);
    return buf;
}

CScheduler::CScheduler(IScheduleSystem& system, std::string strUnitFolder, std::string strProgram)
    : m_system(system)
    , m_strUnitFolder(std::move(strUnitFolder))
    , m_strProgram(std::move(strProgram))
{
}

const char* CScheduler::GetBackendName(EScheduleBackend nBackend)
{
    switch (nBackend) {
    case EScheduleBackend::SYSTEMD:
        return "systemd user timer";
    case EScheduleBackend::CRON:
        return "crontab";
    case EScheduleBackend::NONE:
        break;
    }
    return "none";
}

std::string CScheduler::GetTimerPath(const std::string& strBatchPath) const
{
    return m_strUnitFolder + "/" + schedule::GetScheduleName(strBatchPath) + ".timer";
}

// The service has the same stem as the timer, which is how systemd pairs the two when a timer
// names no other unit.
std::string CScheduler::GetServicePath(const std::string& strBatchPath) const
{
    return m_strUnitFolder + "/" + schedule::GetScheduleName(strBatchPath) + ".service";
}

EScheduleBackend CScheduler::GetAvailableBackend()
{
    // m_nSystemd is negative until first asked, then 1 or 0 for the life of the object, so a user
    // instance that starts later is not noticed. "show-environment" has to reach the running
    // manager, so its success shows that the instance answers and not merely that systemctl is
    // installed.
    if (m_nSystemd < 0)
        m_nSystemd = m_system.Run({"systemctl", "--user", "show-environment"}, {}).Succeeded() ? 1 : 0;
    if (m_nSystemd == 1)
        return EScheduleBackend::SYSTEMD;
    if (m_system.HasProgram("crontab"))
        return EScheduleBackend::CRON;
    return EScheduleBackend::NONE;
}

bool CScheduler::Systemctl(const std::vector<std::string>& lstArgs, std::string& strError)
{
    std::vector<std::string> argv = {"systemctl", "--user"};
    argv.insert(argv.end(), lstArgs.begin(), lstArgs.end());
    const platform::CCommandResult result = m_system.Run(argv, {});
    if (result.Succeeded())
        return true;
    // Names the subcommand through front(), so lstArgs must not be empty.
    strError = "systemctl --user " + lstArgs.front() + " failed: " + FirstLine(result);
    return false;
}

bool CScheduler::ReadCrontab(std::string& strText, std::string& strError)
{
    const platform::CCommandResult result = m_system.Run({"crontab", "-l"}, {});
    if (result.Succeeded()) {
        strText = result.m_strOut;
        return true;
    }
    // A user without a crontab: crontab says so and fails.
    if (result.m_bStarted && result.m_strErr.find("no crontab") != std::string::npos) {
        strText.clear();
        return true;
    }
    strError = "crontab -l failed: " + FirstLine(result);
    return false;
}

// "crontab -" replaces the user's whole table with its input, so strText must hold every other
// line too, not just the one being changed.
bool CScheduler::WriteCrontab(const std::string& strText, std::string& strError)
{
    const platform::CCommandResult result = m_system.Run({"crontab", "-"}, strText);
    if (result.Succeeded())
        return true;
    strError = "crontab could not be written: " + FirstLine(result);
    return false;
}

bool CScheduler::Read(const std::string& strBatchPath, CScheduleState& state, std::string& strError)
{
    // Cleared first, so true with an untouched state means that there is no schedule; false is
    // left for a crontab that could not be read.
    state = CScheduleState();
    const std::string strName = schedule::GetScheduleName(strBatchPath);
    std::string strTimer;
    if (platform::ReadWholeFile(GetTimerPath(strBatchPath), strTimer) == 0) {
        state.m_nBackend = EScheduleBackend::SYSTEMD;
        // False when the timer's text is not one that can be read as a schedule. The state still
        // counts as scheduled, and m_strAsWritten serves to show what stands there.
        state.m_bKnown = schedule::ReadTimerSchedule(strTimer, state.m_schedule, state.m_strAsWritten);
        state.m_lstPlaces = {GetTimerPath(strBatchPath), GetServicePath(strBatchPath)};
        // A run at log-in has no clock time, so systemctl is not asked for one.
        if (state.m_bKnown && state.m_schedule.m_nKind == EScheduleKind::LOGIN) {
            state.m_strNextRun = "at log-in";
        } else if (GetAvailableBackend() == EScheduleBackend::SYSTEMD) {
            const platform::CCommandResult result = m_system.Run(
                {"systemctl", "--user", "show", "--property=NextElapseUSecRealtime", "--value", strName + ".timer"}, {});
            // A failure here is no error: the schedule itself was read, and the next run just
            // stays unknown.
            if (result.Succeeded())
                state.m_strNextRun = Trim(result.m_strOut);
        }
        return true;
    }
    // Without the program there is no crontab to look in, so the answer is "not scheduled" and not
    // an error.
    if (!m_system.HasProgram("crontab"))
        return true;
    std::string strCrontab;
    if (!ReadCrontab(strCrontab, strError))
        return false;
    const std::string strLine = crontab::FindLine(strCrontab, strName);
    if (strLine.empty())
        return true;
    state.m_nBackend = EScheduleBackend::CRON;
    state.m_lstPlaces = {"crontab"};
    state.m_strAsWritten = strLine;
    state.m_bKnown = crontab::ReadLine(strLine, state.m_schedule);
    if (state.m_bKnown) {
        // The next run is worked out from the fields and the current time, as cron offers no
        // command that tells it. A negative result means none was found, and the text stays empty.
        const std::time_t tNext = crontab::GetNextRun(state.m_schedule, m_system.Now());
        if (tNext >= 0)
            state.m_strNextRun = FormatRunTime(tNext);
    }
    return true;
}

bool CScheduler::SetTimer(const std::string& strBatchPath, const CSchedule& sched, std::string& strError)
{
    const std::string strName = schedule::GetScheduleName(strBatchPath);
    // Must be asked before the units are written, since afterwards the timer is always there. It
    // decides both the clean-up on failure and the restart at the end.
    const bool bExisted = platform::PathEntryExists(GetTimerPath(strBatchPath));
    if (!platform::CreateFolderPath(m_strUnitFolder)) {
        strError = "cannot create " + m_strUnitFolder + ": " + platform::ErrorText(platform::GetLastError());
        return false;
    }
    std::string strWriteError;
    // The service goes first, and "||" stops at the first failure, so a new timer is not written
    // when its service could not be.
    if (!platform::WriteFileAtomically(GetServicePath(strBatchPath), schedule::BuildServiceUnit(m_strProgram, strBatchPath), strWriteError)
        || !platform::WriteFileAtomically(GetTimerPath(strBatchPath), schedule::BuildTimerUnit(sched, strBatchPath), strWriteError)) {
        strError = "cannot write the units in " + m_strUnitFolder + ": " + strWriteError;
        return false;
    }
    // The manager reads unit files on "daemon-reload", so that must come before "enable". "--now"
    // also starts the timer, which would otherwise wait for the next start of the user instance.
    if (!Systemctl({"daemon-reload"}, strError) || !Systemctl({"enable", "--now", strName + ".timer"}, strError)) {
        // A new schedule that did not start must not look like one.
        if (!bExisted) {
            // Done only when there was no timer before; a schedule that existed keeps its files.
            // The second reload makes the manager forget the deleted units, and its own error goes
            // to strIgnored so that strError still tells the first failure.
            platform::DeleteFile(GetTimerPath(strBatchPath));
            platform::DeleteFile(GetServicePath(strBatchPath));
            std::string strIgnored;
            Systemctl({"daemon-reload"}, strIgnored);
        }
        return false;
    }
    // A timer that ran already keeps its old trigger until it starts again.
    return !bExisted || Systemctl({"restart", strName + ".timer"}, strError);
}

bool CScheduler::SetCronLine(const std::string& strBatchPath, const std::string& strLine, std::string& strError)
{
    std::string strCrontab;
    if (!ReadCrontab(strCrontab, strError))
        return false;
    const std::string strName = schedule::GetScheduleName(strBatchPath);
    const std::string strNew = crontab::SetLine(strCrontab, strName, strLine);
    // An empty strLine takes the entry out. When the text comes out unchanged, as when there was
    // no entry to take out, the crontab is not rewritten.
    return strNew == strCrontab || WriteCrontab(strNew, strError);
}

bool CScheduler::Set(const std::string& strBatchPath, const CSchedule& sched, std::string& strError, bool& bUnavailable)
{
    // Set to true when there is no backend, or when no crontab line can be built for the schedule.
    // A failing tool or file leaves it false, so the caller can tell the two cases apart.
    bUnavailable = false;
    const EScheduleBackend nBackend = GetAvailableBackend();
    if (nBackend == EScheduleBackend::NONE) {
        bUnavailable = true;
        strError = "neither a systemd user instance nor the crontab program is there to keep the schedule";
        return false;
    }
    if (nBackend == EScheduleBackend::SYSTEMD) {
        // The timer is made before the crontab line is removed: if it fails, an old line goes on
        // working. If removing the line fails, Set returns false although the timer is already in
        // place.
        if (!SetTimer(strBatchPath, sched, strError))
            return false;
        // A schedule that moved from cron to systemd leaves no line behind.
        return !m_system.HasProgram("crontab") || SetCronLine(strBatchPath, {}, strError);
    }
    // A timer made where systemd ran would run beside a crontab line: it is changed there or removed.
    if (platform::PathEntryExists(GetTimerPath(strBatchPath))) {
        strError = "the schedule is kept in a systemd user timer, and systemd does not answer here: change it where "
                   "systemd runs for the user, or remove it first";
        return false;
    }
    std::string strLine;
    // The line is built before the crontab is read or written, so a schedule that cannot be put in
    // a line changes nothing.
    if (!crontab::BuildLine(sched, m_strProgram, strBatchPath, schedule::GetScheduleName(strBatchPath), strLine, strError)) {
        bUnavailable = true;
        return false;
    }
    return SetCronLine(strBatchPath, strLine, strError);
}

bool CScheduler::Remove(const std::string& strBatchPath, bool& bRemoved, std::string& strError)
{
    bRemoved = false;
    const std::string strName = schedule::GetScheduleName(strBatchPath);
    const std::string strTimer = GetTimerPath(strBatchPath);
    if (platform::PathEntryExists(strTimer)) {
        // Without an answering instance the files are still deleted, just without the systemctl
        // calls. That is how a timer can be removed where systemd does not run, as the message in
        // Set suggests.
        const bool bSystemd = GetAvailableBackend() == EScheduleBackend::SYSTEMD;
        // "disable" has to come while the unit file is still there; "--now" also stops the running
        // timer.
        if (bSystemd && !Systemctl({"disable", "--now", strName + ".timer"}, strError))
            return false;
        // Without the instance, "disable" did not take the enabling link away: it goes here.
        const std::string strWants = m_strUnitFolder + "/timers.target.wants/" + strName + ".timer";
        for (const std::string& strPath : {strTimer, GetServicePath(strBatchPath), strWants}) {
            // ENOENT is accepted because a file may rightly be gone: after "disable" the enabling
            // link usually is.
            if (!platform::DeleteFile(strPath) && platform::GetLastError() != ENOENT) {
                strError = "cannot remove " + strPath + ": " + platform::ErrorText(platform::GetLastError());
                return false;
            }
        }
        // Makes the manager drop the units whose files were just deleted.
        if (bSystemd && !Systemctl({"daemon-reload"}, strError))
            return false;
        bRemoved = true;
    }
    // The crontab is looked at even after a timer was removed, so a schedule that stood in both
    // places leaves neither behind.
    if (!m_system.HasProgram("crontab"))
        return true;
    std::string strCrontab;
    if (!ReadCrontab(strCrontab, strError))
        return false;
    // Leaves bRemoved as the timer's part set it and spares the crontab a needless rewrite.
    if (crontab::FindLine(strCrontab, strName).empty())
        return true;
    // Set before the write, so bRemoved tells something only when the function returns true.
    bRemoved = true;
    return WriteCrontab(crontab::SetLine(strCrontab, strName, {}), strError);
}
