#pragma once
// The rules of the "Schedule" dialog over CScheduler: what it shows for the open batch file (its
// schedule, where it is kept, the next run, or where a new one would go), which controls are
// enabled, and what Save and Remove do. User-interface thread.
#include "app/CSchedule.h"
#include "app/CScheduler.h"

#include <string>

class CScheduleForm {
public:
    CScheduleForm(CScheduler& scheduler, std::string strBatchPath);

    // Reads the batch file's schedule anew and fills the fields (a daily run at 02:00 when there is
    // none, or when it was changed by hand). False with one line in strError when it cannot be read.
    bool Open(std::string& strError);

    // Makes or changes the schedule from the fields, then reads it back. False with one line in
    // strError (a weekly run with no day, no place to keep it, a failing tool).
    bool Save(std::string& strError);
    // Removes the schedule, then reads back. False with one line in strError.
    bool Remove(std::string& strError);

    CSchedule GetSchedule() const { return m_schedule; }

    bool IsTimeEnabled() const;         // daily and weekly
    bool AreDaysEnabled() const;        // weekly
    bool IsEveryHoursEnabled() const;   // every N hours
    bool IsPersistentEnabled() const;   // systemd keeps it and the run is at a time
    bool IsLoginEnabled() const;        // cron cannot run at log-in
    bool IsSaveEnabled() const { return m_nAvailable != EScheduleBackend::NONE || m_state.IsScheduled(); }
    bool IsRemoveEnabled() const { return m_state.IsScheduled(); }

    // "Daily at 02:00, kept in a systemd user timer" style texts for the dialog's information lines.
    std::string GetStatusText() const;
    std::string GetNextRunText() const;

    CSchedule m_schedule;   // the fields

private:
    CScheduler& m_scheduler;
    std::string m_strBatchPath;
    CScheduleState m_state;
    EScheduleBackend m_nAvailable = EScheduleBackend::NONE;
};
