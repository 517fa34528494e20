#pragma once
// The run log's lines and the display fields that go with them, so the screen and the log always say
// the same thing. All run on the worker.
#include <cstdint>
#include <string>
#include <string_view>

class RunContext;

// Writes the texts and a line end to the log. The first failed write of a run shows "Error writing
// to the logfile." with the log's path and the reason, once for the whole run (the exit code of an
// unattended run becomes 1); the line is lost and the run goes on.
void WriteLog(RunContext& ctx, std::string_view strText, std::string_view strMore = {});
// Writes the buffered log out now (at every error and at the end).
void FlushLog(RunContext& ctx);
// Closes the log at the end of the run, reporting a failure not reported yet.
void CloseLog(RunContext& ctx);
// Shows the log's failure if one has not been shown yet (after a write of the caller's own).
void ReportLogFailure(RunContext& ctx);

// A name or path as the log writes it: CR, LF and TAB as the two characters \r, \n and \t, every
// other control byte (below 0x20, and 0x7F) as \xHH, so that no name can begin a line of its own or
// reach the terminal of whoever reads the log; every other byte as it is. Returns `strName` itself
// when it holds no control byte, else the escaped text, kept in `strBuffer`.
std::string_view LogText(std::string_view strName, std::string& strBuffer);

// Shows the action text in "File Status:" and logs an empty line and "Action: " + text. A text that
// holds "Searching for Files" does nothing.
void ShowStatus(RunContext& ctx, std::string_view strText);
void ShowCurrentFile(RunContext& ctx, std::string_view strPath, bool bWriteLog, bool bShow);
void ShowDestinationFile(RunContext& ctx, std::string_view strPath, bool bWriteLog, bool bShow);
void ShowFileSize(RunContext& ctx, uint64_t qwSize, bool bWriteLog, bool bShow);

// The size in KB as the log shows it: below 1024 bytes 1 KB; else size / 1024, plus 1 when
// |10 * KB - size / 100| is 5 or more. Applied to the full 64-bit size.
uint64_t SizeInKB(uint64_t qwSize);

// The header (file name line and the search hints), the stop line and the summary. The stop line
// of a run ended by a signal names it ("**** Stopped by signal SIGTERM. ****").
void WriteLogHeader(RunContext& ctx);
void WriteStopLine(RunContext& ctx);
void WriteSummary(RunContext& ctx, std::string_view strElapsed);
