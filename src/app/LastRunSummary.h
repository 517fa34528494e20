#pragma once
// What the log of a batch file's last run says: which batch wrote it, the summary's counts, the
// first error and whether the run was stopped, with the log's time. Read by the window's status
// bar (how the night went) and by the notice after an unattended run. Any thread.
#include <cstdint>
#include <ctime>
#include <string>

struct CLastRunSummary {
    bool m_bRead = false;          // the log was there and readable
    bool m_bComplete = false;      // it ends with the summary (a run still going, or killed, has none)
    std::string m_strBatchPath;    // from the first line, "Tarvex   File name: "
    std::time_t m_tWritten = 0;    // the log's last-write time: when the run ended
    int64_t m_nErrors = 0;         // "Error Count: "
    int64_t m_nCopies = 0;         // "Copy Count: "
    int64_t m_nSyncs = 0;          // "Sync Count: "
    int64_t m_nBackups = 0;        // "Backup Count: "
    int64_t m_nDeletes = 0;        // "Delete Count: "
    std::string m_strFirstError;   // the text of the first "ERROR: " line, without its line end
    std::string m_strStopLine;     // the stop line without its stars ("Stopped by signal SIGTERM."), or empty
};

// Reads the log at the path (the first 16 MiB and the last 4 KiB of a larger one are enough for the
// header, the first error and the summary).
CLastRunSummary ReadLastRunSummary(const std::string& strLogPath);

// The log text read as above; `tWritten` is taken as the log's time.
CLastRunSummary ParseRunLog(const std::string& strLog, std::time_t tWritten);

// The status bar's text for the batch at strBatchPath ("Last run Tue 2027-01-05 02:00: 3 errors,
// 120 copied"), or empty when the log is missing or was written by another batch file of the same
// name (two batches in different folders share one log name).
std::string FormatLastRunStatus(const CLastRunSummary& summary, const std::string& strBatchPath);

// The status bar's last-run text for the open batch file, read again only when the batch, the log
// path or the log's time or size changed, so that polling it costs a stat.
class CLastRunWatch {
public:
    // True when the text changed.
    bool Update(const std::string& strBatchPath, const std::string& strLogPath);
    const std::string& GetText() const { return m_strText; }

private:
    std::string m_strBatchPath;
    std::string m_strLogPath;
    int64_t m_nTime = -1;   // nanoseconds of the log's last-write time; -1 none
    int64_t m_nSize = -1;
    std::string m_strText;
};
