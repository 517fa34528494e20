#pragma once
// The schedules of batch files on this system: a systemd user timer and service pair in the user's
// unit folder ($XDG_CONFIG_HOME/systemd/user) where a systemd user instance runs, else a marked line
// of the user's crontab. Reads, makes, changes and removes the one schedule of a batch file through
// the system's own tools (systemctl --user, crontab), reached through IScheduleSystem so that tests
// give a stand-in. User-interface thread (or the command line's main thread); each call waits for
// the tools it starts.
#include "app/CSchedule.h"
#include "app/IScheduleSystem.h"

#include <ctime>
#include <string>
#include <vector>

enum class EScheduleBackend { NONE, SYSTEMD, CRON };

// The schedule of one batch file as the system holds it.
struct CScheduleState {
    EScheduleBackend m_nBackend = EScheduleBackend::NONE;   // where it lives; NONE: not scheduled
    bool m_bKnown = false;          // m_schedule holds it; false for a schedule changed by hand
    CSchedule m_schedule;
    std::string m_strAsWritten;     // the trigger as it stands (timer line or crontab fields)
    std::string m_strNextRun;       // the next run as text, or empty when none is known
    std::vector<std::string> m_lstPlaces;   // the unit files, or "crontab"

    bool IsScheduled() const { return m_nBackend != EScheduleBackend::NONE; }
};

class CScheduler {
public:
    // `strUnitFolder`: the user's systemd unit folder; `strProgram`: the absolute path of the program
    // that the schedule starts.
    CScheduler(IScheduleSystem& system, std::string strUnitFolder, std::string strProgram);

    // Where a new schedule would go: systemd when its user instance answers, else cron when the
    // crontab program is there, else NONE.
    EScheduleBackend GetAvailableBackend();

    // The batch file's schedule (a timer pair first, then a marked crontab line). False with one line
    // in strError when the crontab cannot be read.
    bool Read(const std::string& strBatchPath, CScheduleState& state, std::string& strError);

    // Makes or changes the batch file's schedule. False with one line in strError on failure;
    // bUnavailable is then true when no backend can take this schedule (the command line's exit 2).
    bool Set(const std::string& strBatchPath, const CSchedule& schedule, std::string& strError, bool& bUnavailable);

    // Removes the batch file's schedule wherever it is. bRemoved says whether there was one.
    bool Remove(const std::string& strBatchPath, bool& bRemoved, std::string& strError);

    std::string GetTimerPath(const std::string& strBatchPath) const;
    std::string GetServicePath(const std::string& strBatchPath) const;

    // "systemd user timer", "crontab", "none".
    static const char* GetBackendName(EScheduleBackend nBackend);

private:
    bool ReadCrontab(std::string& strText, std::string& strError);
    bool WriteCrontab(const std::string& strText, std::string& strError);
    bool Systemctl(const std::vector<std::string>& lstArgs, std::string& strError);
    bool SetTimer(const std::string& strBatchPath, const CSchedule& schedule, std::string& strError);
    bool SetCronLine(const std::string& strBatchPath, const std::string& strLine, std::string& strError);

    IScheduleSystem& m_system;
    std::string m_strUnitFolder;
    std::string m_strProgram;
    int m_nSystemd = -1;   // whether the user instance answered; -1 not asked yet
};

// The unit folder of this user: $XDG_CONFIG_HOME/systemd/user.
std::string GetUserUnitFolder();

// A time as the dialog and the listing show it ("Tue 2027-01-05 02:00", local time).
std::string FormatRunTime(std::time_t t);
