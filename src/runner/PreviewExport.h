#pragma once
// What the "Preview" window writes: the rows shown as CSV, and the preview's own log file copied.
// Both replace the target whole (a failed write leaves it as it was). Any thread.
#include <cstdint>
#include <string>
#include <vector>

class CPreviewRows;

// A last-write time as the window shows it, local time "2024-01-31 17:05:09"; "" for NO_TIME.
std::string FormatDecisionTime(int64_t nTime);

// One CSV line per row of `lstRows` (indexes into `rows`), after a header line; fields that hold a
// comma, a quote or a line break are quoted, quotes doubled; lines end with CR LF.
std::string BuildPreviewCsv(const CPreviewRows& rows, const std::vector<uint32_t>& lstRows);
bool SavePreviewCsv(const CPreviewRows& rows, const std::vector<uint32_t>& lstRows, const std::string& strPath,
                    std::string& strError);
// Copies the preview's log to `strPath`.
bool SavePreviewLog(const std::string& strLogPath, const std::string& strPath, std::string& strError);
