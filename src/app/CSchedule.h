#pragma once
// One schedule of a batch file, as the "Schedule..." dialog offers it and the command line writes it
// in words: "daily HH:MM", "weekly Mon,Thu HH:MM", "hourly N" (every N hours from midnight, 1 to 23),
// "login"; a trailing word "persistent" asks for runs missed while the computer was off to be made up
// after start-up (systemd's Persistent=true). Plain data and its rules; no system is touched.
#include <cstdint>
#include <string>

enum class EScheduleKind { DAILY, WEEKLY, HOURLY, LOGIN };

// Day bits of a weekly schedule, Monday first.
inline constexpr uint8_t SCHEDULE_DAY_MON = 0x01;
inline constexpr uint8_t SCHEDULE_ALL_DAYS = 0x7F;

struct CSchedule {
    EScheduleKind m_nKind = EScheduleKind::DAILY;
    int m_nHour = 2;            // DAILY, WEEKLY: 0 to 23
    int m_nMinute = 0;          // DAILY, WEEKLY: 0 to 59
    uint8_t m_nDays = SCHEDULE_DAY_MON;   // WEEKLY: bit 0 Monday .. bit 6 Sunday; never 0
    int m_nEveryHours = 1;      // HOURLY: 1 to 23
    bool m_bPersistent = false;

    bool operator==(const CSchedule&) const = default;

    // The words ("weekly Mon,Thu 02:00 persistent"); days in week order, whatever order they came in.
    std::string ToWords() const;
    // systemd's calendar expression ("*-*-* 02:00:00", "Mon,Thu *-*-* 02:00:00", "*-*-* 00/6:00:00");
    // empty for LOGIN, which has none.
    std::string GetCalendar() const;
    // The five time fields of a crontab line ("0 2 * * *", "0 2 * * 1,4", "0 */6 * * *"); empty for
    // LOGIN, which cron cannot express.
    std::string GetCronFields() const;
};

// Parses the words; false with one line in strError for anything else (an hour of 24, "weekly"
// without days, "hourly 0", an unknown day). Words are separated by blanks and ignore ASCII case.
bool ParseScheduleWords(const std::string& strWords, CSchedule& schedule, std::string& strError);

// The three-letter English name of day 0 (Monday) to 6 (Sunday).
const char* GetScheduleDayName(int nDay);
