/*
 * Extracts the outcome of a run from its log and words it as a short status text.
 * ReadLastRunSummary loads the file, or just its two ends when it is large, and hands the text to
 * ParseRunLog, which goes through it line by line. FormatLastRunStatus then turns the summary into
 * text, provided the log belongs to the batch asked about. CLastRunWatch sits on top and remembers
 * what it last saw, so that an unchanged log is not read again.
 */
#include "app/LastRunSummary.h"

#include "app/CScheduler.h"
#include "platform/CUniqueFd.h"

#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr char FIRST_LINE[] = "Tarvex   File name: ";
constexpr char ERROR_PREFIX[] = "ERROR: ";
constexpr size_t HEAD_BYTES = 16u << 20;
constexpr size_t TAIL_BYTES = 4096;

std::string_view StripEnd(std::string_view strLine)
{
    while (!strLine.empty() && (strLine.back() == '\r' || strLine.back() == '\n' || strLine.back() == ' '))
        strLine.remove_suffix(1);
    return strLine;
}

// Accepts the line only when nothing but digits follows the label, and leaves nValue alone
// otherwise. "Copy Count: 12" stores 12, while "Copy Count: 12 files" changes nothing, so the five
// calls in ParseRunLog can be tried on the same line one after another.
bool ReadCount(std::string_view strLine, std::string_view strLabel, int64_t& nValue)
{
    if (!strLine.starts_with(strLabel))
        return false;
    int64_t n = 0;
    const std::string_view strDigits = strLine.substr(strLabel.size());
    if (strDigits.empty())
        return false;
    for (const char c : strDigits) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    nValue = n;
    return true;
}

// pread may deliver less than asked, so it is repeated from where it stopped. At end of file or on
// an error the loop ends and strOut is cut to the bytes that arrived, since the file can shrink
// after its size was taken.
bool ReadAt(int fd, off_t nOffset, size_t nBytes, std::string& strOut)
{
    strOut.resize(nBytes);
    size_t nDone = 0;
    while (nDone < nBytes) {
        const ssize_t n = pread(fd, strOut.data() + nDone, nBytes - nDone, nOffset + static_cast<off_t>(nDone));
        if (n <= 0)
            break;
        nDone += static_cast<size_t>(n);
    }
    strOut.resize(nDone);
    return true;
}

std::string Plural(int64_t n, const char* pszOne, const char* pszMany)
{
    return std::to_string(n) + " " + (n == 1 ? pszOne : pszMany);
}

} // namespace

CLastRunSummary ParseRunLog(const std::string& strLog, std::time_t tWritten)
{
    CLastRunSummary summary;
    summary.m_bRead = true;
    summary.m_tWritten = tWritten;
    size_t nStart = 0;
    bool bFirst = true;
    bool bSawErrorCount = false;
    while (nStart < strLog.size()) {
        size_t nEnd = strLog.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strLog.size();
        const std::string_view strLine = StripEnd(std::string_view(strLog).substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
        // The header is looked for on the first line alone. If that line is something else, it
        // goes through the checks below like the rest and the batch path stays empty.
        if (bFirst) {
            bFirst = false;
            if (strLine.starts_with(FIRST_LINE)) {
                // The path is bytes; only the line end goes.
                std::string_view strPath = std::string_view(strLog).substr(sizeof FIRST_LINE - 1, nEnd - (sizeof FIRST_LINE - 1));
                if (!strPath.empty() && strPath.back() == '\r')
                    strPath.remove_suffix(1);
                summary.m_strBatchPath = strPath;
                continue;
            }
        }
        if (strLine.starts_with(ERROR_PREFIX)) {
            if (summary.m_strFirstError.empty())
                summary.m_strFirstError = strLine.substr(sizeof ERROR_PREFIX - 1);
            continue;
        }
        // Stars and blanks go from both ends: "**** Stopped by signal SIGTERM. ****" leaves
        // "Stopped by signal SIGTERM.". A later line of this kind replaces an earlier one, whereas
        // for errors the first is kept.
        if (strLine.starts_with("****")) {
            std::string_view strStop = strLine;
            while (!strStop.empty() && (strStop.front() == '*' || strStop.front() == ' '))
                strStop.remove_prefix(1);
            while (!strStop.empty() && (strStop.back() == '*' || strStop.back() == ' '))
                strStop.remove_suffix(1);
            summary.m_strStopLine = strStop;
            continue;
        }
        ReadCount(strLine, "Delete Count: ", summary.m_nDeletes);
        ReadCount(strLine, "Sync Count: ", summary.m_nSyncs);
        ReadCount(strLine, "Copy Count: ", summary.m_nCopies);
        ReadCount(strLine, "Backup Count: ", summary.m_nBackups);
        // The error count doubles as the mark of a finished run; the other counts alone do not
        // make the summary complete.
        if (ReadCount(strLine, "Error Count: ", summary.m_nErrors))
            bSawErrorCount = true;
    }
    summary.m_bComplete = bSawErrorCount;
    return summary;
}

CLastRunSummary ReadLastRunSummary(const std::string& strLogPath)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path names a FIFO. The type is
    // then checked on the open descriptor, so the check and the reads concern the same file.
    platform::CUniqueFd fd(::open(strLogPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    std::string strLog;
    const auto nSize = static_cast<size_t>(st.st_size);
    ReadAt(fd.Get(), 0, nSize < HEAD_BYTES ? nSize : HEAD_BYTES, strLog);
    // Just above the limit the two pieces overlap: a log of 16 MiB and 100 bytes has 3996 bytes in
    // both. Lines seen twice only set the same counts again.
    if (nSize > HEAD_BYTES) {
        // The summary is at the end: the part between is left out (a partial line there is dropped).
        std::string strTail;
        ReadAt(fd.Get(), static_cast<off_t>(nSize - TAIL_BYTES), TAIL_BYTES, strTail);
        if (const size_t nLine = strTail.find('\n'); nLine != std::string::npos)
            strTail.erase(0, nLine + 1);
        // The head is cut after its last complete line, or emptied when it has none, so that the
        // tail starts on a line of its own and its labels are found at the line start.
        strLog.resize(strLog.rfind('\n') == std::string::npos ? 0 : strLog.rfind('\n') + 1);
        strLog += strTail;
    }
    return ParseRunLog(strLog, st.st_mtim.tv_sec);
}

std::string FormatLastRunStatus(const CLastRunSummary& summary, const std::string& strBatchPath)
{
    // The paths are compared byte for byte, so another spelling of the same file also gives an
    // empty text.
    if (!summary.m_bRead || summary.m_strBatchPath != strBatchPath)
        return {};
    std::string strText = "Last run " + FormatRunTime(summary.m_tWritten) + ": ";
    if (!summary.m_bComplete)
        return strText + "did not finish";
    strText += Plural(summary.m_nErrors, "error", "errors");
    if (!summary.m_strStopLine.empty())
        strText += ", " + summary.m_strStopLine;
    const struct {
        int64_t nCount;
        const char* pszWord;
    } COUNTS[] = {{summary.m_nCopies, "copied"}, {summary.m_nSyncs, "synced"}, {summary.m_nBackups, "backed up"},
                  {summary.m_nDeletes, "deleted"}};
    // Zero counts are left out: 1 error, 5 copied and 2 deleted reads "1 error, 5 copied, 2
    // deleted".
    for (const auto& c : COUNTS)
        if (c.nCount > 0)
            strText += ", " + std::to_string(c.nCount) + " " + c.pszWord;
    return strText;
}

bool CLastRunWatch::Update(const std::string& strBatchPath, const std::string& strLogPath)
{
    struct stat st {};
    const bool bThere = !strLogPath.empty() && ::stat(strLogPath.c_str(), &st) == 0;
    // Seconds and nanoseconds are joined in one number so that two writes within the same second
    // can still be told apart.
    const int64_t nTime = bThere ? static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : -1;
    const int64_t nSize = bThere ? static_cast<int64_t>(st.st_size) : -1;
    if (strBatchPath == m_strBatchPath && strLogPath == m_strLogPath && nTime == m_nTime && nSize == m_nSize)
        return false;
    // The time and size kept are those from before the read. A log that grows while it is read
    // therefore differs at the next call and is read again.
    m_strBatchPath = strBatchPath;
    m_strLogPath = strLogPath;
    m_nTime = nTime;
    m_nSize = nSize;
    std::string strText = bThere && !strBatchPath.empty() ? FormatLastRunStatus(ReadLastRunSummary(strLogPath), strBatchPath) : std::string();
    if (strText == m_strText)
        return false;
    m_strText = std::move(strText);
    return true;
}
