#pragma once
// The run log's lines and the display fields that go with them, so the screen and the log always say
// the same thing. All run on the worker.
#include <cstdint>
#include <string_view>

class RunContext;

// Writes the texts and a line end to the log. A failed write shows "Error writing to the logfile."
// once; the line is lost and the run goes on.
void WriteLog(RunContext& ctx, std::string_view strText, std::string_view strMore = {});
// Writes the buffered log out now (at every error and at the end).
void FlushLog(RunContext& ctx);

// Shows the action text in "File Status:" and logs an empty line and "Action: " + text. A text that
// holds "Searching for Files" does nothing.
void ShowStatus(RunContext& ctx, std::string_view strText);
void ShowCurrentFile(RunContext& ctx, std::string_view strPath, bool bWriteLog, bool bShow);
void ShowDestinationFile(RunContext& ctx, std::string_view strPath, bool bWriteLog, bool bShow);
void ShowFileSize(RunContext& ctx, uint64_t qwSize, bool bWriteLog, bool bShow);

// The size in KB as the log shows it: below 1024 bytes 1 KB; else size / 1024, plus 1 when
// |10 * KB - size / 100| is 5 or more. Applied to the full 64-bit size.
uint64_t SizeInKB(uint64_t qwSize);

// The header (file name line and the search hints), the stop line and the summary.
void WriteLogHeader(RunContext& ctx);
void WriteStopLine(RunContext& ctx);
void WriteSummary(RunContext& ctx, std::string_view strElapsed);
