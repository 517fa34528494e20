#pragma once
// The systemd user units of a schedule: the name derived from the batch file's path and the texts of
// the service, which runs `tarvex "JOB.qmr" /I`, and of its timer. Plain text rules; nothing is
// written here (CScheduler does that).
#include "app/CSchedule.h"

#include <string>
#include <string_view>

namespace schedule {

// The longest unit file name systemd takes.
inline constexpr size_t UNIT_NAME_MAX = 255;

// A path escaped as `systemd-escape --path` does: repeated and outer "/" dropped, "/" becomes "-",
// bytes other than ASCII letters, digits, ":", "_" and "." (but for a leading ".") become "\xNN";
// the root folder gives "-".
std::string EscapeUnitPath(std::string_view strPath);

// The schedule's name, "tarvex-" and the escaped batch file path, so that two batch files of one
// name in different folders never share one. A name whose ".service" file name would pass
// UNIT_NAME_MAX is cut (never inside an escape) and ends in "-" and 16 hexadecimal digits of a hash
// of the whole path, so it stays stable and unique.
std::string GetScheduleName(std::string_view strBatchPath);

// The text of one argument of an ExecStart line, in double quotes, with systemd's escapes:
// backslash and quote escaped, "%" and "$" doubled, control characters and bytes that are not UTF-8
// as "\xNN".
std::string QuoteExecWord(std::string_view strWord);

// `strText` made fit for a Description= line: "%" doubled, control characters and bytes that are
// not UTF-8 as "\xNN".
std::string DescriptionText(std::string_view strText);

// The service unit: runs the program on the batch file with "/I", once per start.
std::string BuildServiceUnit(std::string_view strProgram, std::string_view strBatchPath);

// The timer unit of the schedule; it starts the service of its own name (systemd's default). Its
// first line is a comment with the schedule's words ("# Schedule: daily 02:00"), which
// ReadTimerSchedule reads back.
std::string BuildTimerUnit(const CSchedule& schedule, std::string_view strBatchPath);

// The schedule a timer made by BuildTimerUnit holds. False when the words line is missing or the
// timer's trigger no longer says what the words say (a timer changed by hand); `strTrigger` is then
// the trigger line as it stands ("OnCalendar=..."), for showing.
bool ReadTimerSchedule(std::string_view strTimer, CSchedule& schedule, std::string& strTrigger);

// True when the bytes are valid UTF-8.
bool IsUtf8(std::string_view strText);

} // namespace schedule
