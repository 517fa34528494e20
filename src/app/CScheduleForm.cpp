/*
 * Holds the state behind the schedule dialog: the fields the user edits, the schedule as last
 * read, and which backend could keep a new one. Open must run first, since the enabling rules and
 * status texts are worked out from what it loads. Save and Remove act through the scheduler and
 * then call Open again, so the dialog shows what is really stored and not what was typed.
 */
#include "app/CScheduleForm.h"

#include <utility>

CScheduleForm::CScheduleForm(CScheduler& scheduler, std::string strBatchPath)
    : m_scheduler(scheduler)
    , m_strBatchPath(std::move(strBatchPath))
{
}

bool CScheduleForm::Open(std::string& strError)
{
    // The backend and the default fields are set before the read, so they are valid even when Read
    // fails.
    m_nAvailable = m_scheduler.GetAvailableBackend();
    m_schedule = CSchedule();
    if (!m_scheduler.Read(m_strBatchPath, m_state, strError))
        return false;
    if (m_state.IsScheduled() && m_state.m_bKnown)
        m_schedule = m_state.m_schedule;
    return true;
}

bool CScheduleForm::Save(std::string& strError)
{
    // The mask drops bit 7, so a value such as 0x80 counts as no day. Without this check DayList
    // would give an empty list and a malformed time expression.
    if (m_schedule.m_nKind == EScheduleKind::WEEKLY && (m_schedule.m_nDays & SCHEDULE_ALL_DAYS) == 0) {
        strError = "Choose at least one day for a weekly run.";
        return false;
    }
    // The flag is cleared in a copy. If Set fails, the dialog's own field keeps the user's choice,
    // which counts again when the kind or backend allows it.
    CSchedule schedule = m_schedule;
    if (!IsPersistentEnabled())
        schedule.m_bPersistent = false;
    bool bUnavailable = false;
    if (!m_scheduler.Set(m_strBatchPath, schedule, strError, bUnavailable))
        return false;
    // False here can also mean that the schedule was stored but could not be read back.
    return Open(strError);
}

bool CScheduleForm::Remove(std::string& strError)
{
    // Required by the call but not used: removing a schedule that is not there counts as success.
    bool bRemoved = false;
    if (!m_scheduler.Remove(m_strBatchPath, bRemoved, strError))
        return false;
    return Open(strError);
}

bool CScheduleForm::IsTimeEnabled() const
{
    return m_schedule.m_nKind == EScheduleKind::DAILY || m_schedule.m_nKind == EScheduleKind::WEEKLY;
}

bool CScheduleForm::AreDaysEnabled() const { return m_schedule.m_nKind == EScheduleKind::WEEKLY; }

bool CScheduleForm::IsEveryHoursEnabled() const { return m_schedule.m_nKind == EScheduleKind::HOURLY; }

bool CScheduleForm::IsPersistentEnabled() const
{
    // The time fields of a crontab line have no place for making up missed runs, and a run at
    // log-in has no set time to miss.
    return m_nAvailable == EScheduleBackend::SYSTEMD && m_schedule.m_nKind != EScheduleKind::LOGIN;
}

bool CScheduleForm::IsLoginEnabled() const { return m_nAvailable == EScheduleBackend::SYSTEMD; }

std::string CScheduleForm::GetStatusText() const
{
    if (m_state.IsScheduled()) {
        std::string strText = "Scheduled: ";
        strText += m_state.m_bKnown ? m_state.m_schedule.ToWords() : "changed by hand (" + m_state.m_strAsWritten + ")";
        strText += std::string(", kept in ") + (m_state.m_nBackend == EScheduleBackend::SYSTEMD ? "a " : "the ")
            + CScheduler::GetBackendName(m_state.m_nBackend);
        // Read puts the timer's path first in the list, so the text names that file and not the
        // service.
        if (m_state.m_nBackend == EScheduleBackend::SYSTEMD && !m_state.m_lstPlaces.empty())
            strText += " (" + m_state.m_lstPlaces.front() + ")";
        return strText;
    }
    switch (m_nAvailable) {
    case EScheduleBackend::SYSTEMD:
        return "Not scheduled. A schedule is kept in a systemd user timer.";
    case EScheduleBackend::CRON:
        return "Not scheduled. There is no systemd user instance: a schedule is kept in the crontab.";
    case EScheduleBackend::NONE:
        break;
    }
    return "Not scheduled. Neither a systemd user instance nor the crontab program is there to keep a schedule.";
}

std::string CScheduleForm::GetNextRunText() const
{
    if (!m_state.IsScheduled())
        return {};
    // An empty text means that systemctl gave no time or that none could be worked out, for
    // instance for a crontab line changed by hand.
    return "Next run: " + (m_state.m_strNextRun.empty() ? std::string("not known") : m_state.m_strNextRun);
}
