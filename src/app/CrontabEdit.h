#pragma once
// A schedule as one line of the user's crontab, for systems without a systemd user instance. The
// line ends with a marker comment that names the schedule ("# tarvex:NAME", NAME from
// schedule::GetScheduleName), so the program finds and changes its own line and no other: every
// other line and comment of the crontab stays byte for byte.
#include "app/CSchedule.h"

#include <ctime>
#include <string>
#include <string_view>

namespace crontab {

// The marker that ends the schedule's line: " # tarvex:" and the name.
std::string GetMarker(std::string_view strName);

// The line (no line end): the five time fields, the program and the batch file in single quotes
// ("%" escaped for cron), "/I", the marker. False with one line in strError when the schedule has no
// cron form (LOGIN) or a path holds a line break.
bool BuildLine(const CSchedule& schedule, std::string_view strProgram, std::string_view strBatchPath,
               std::string_view strName, std::string& strLine, std::string& strError);

// The marked line of the name in the crontab's text (without its line end), or empty.
std::string FindLine(std::string_view strCrontab, std::string_view strName);

// The crontab with the name's marked line replaced by `strLine`, or removed when `strLine` is empty;
// a line that was not there is added at the end (a last line without its line end gets one first,
// as cron needs). Further lines with the same marker go. Nothing else changes.
std::string SetLine(std::string_view strCrontab, std::string_view strName, std::string_view strLine);

// The schedule of a marked line, read from its time fields. False for fields that no schedule of
// ours makes (a line changed by hand).
bool ReadLine(std::string_view strLine, CSchedule& schedule);

// The first time after `tNow` (local time) at which cron runs the schedule; -1 for LOGIN.
std::time_t GetNextRun(const CSchedule& schedule, std::time_t tNow);

} // namespace crontab
