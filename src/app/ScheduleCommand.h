#pragma once
// The command line's "--schedule=WORDS", "--unschedule" and "--schedules": the schedule of the named
// batch file made, removed or shown, for servers without a display. Main thread.
class CCommandLine;
class IScheduleSystem;

// Returns the exit code: 0 on success; 2, with one line on standard error, when neither a systemd
// user instance nor the crontab program can keep the schedule; 1 for any other failure (a batch
// file that cannot be opened, a tool that fails), said in one line on standard error.
int RunScheduleCommand(const CCommandLine& commandLine, IScheduleSystem& system);
