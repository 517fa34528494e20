/*
 * Exports the result of a preview, either chosen rows as CSV or the preview's log as a copy. Both
 * savers gather the whole content in memory first and then hand it to WriteFileAtomically. A false
 * return comes with the reason in strError.
 */
#include "runner/PreviewExport.h"

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/LastError.h"
#include "runner/CPreviewRows.h"

#include <ctime>

std::string FormatDecisionTime(int64_t nTime)
{
    // An unknown time gives an empty text, and so an empty CSV field instead of a made-up date.
    if (nTime == NO_TIME)
        return {};
    const time_t tTime = static_cast<time_t>(nTime);
    struct tm local {};
    // Gives local time, so the same value can read differently under another time zone. It fails
    // when the year does not fit the struct.
    if (::localtime_r(&tTime, &local) == nullptr)
        return {};
    char szBuffer[32];
    const size_t n = std::strftime(szBuffer, sizeof szBuffer, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(szBuffer, n);
}

namespace {

void AppendField(std::string& strOut, std::string_view strField)
{
    // Only a field with a comma, quote, CR or LF is quoted, and quotes inside it are doubled: a
    // "b",c is written as "a ""b"",c".
    if (strField.find_first_of(",\"\r\n") == std::string_view::npos) {
        strOut.append(strField);
        return;
    }
    strOut.push_back('"');
    for (const char ch : strField) {
        if (ch == '"')
            strOut.push_back('"');
        strOut.push_back(ch);
    }
    strOut.push_back('"');
}

// An error text without its line end (the log's "ERROR: " texts end with CR LF).
std::string_view Trimmed(std::string_view strText)
{
    // Cut off before AppendField sees the text; otherwise the line end alone would force quotes
    // and put a line break inside the field.
    while (!strText.empty() && (strText.back() == '\n' || strText.back() == '\r'))
        strText.remove_suffix(1);
    return strText;
}

} // namespace

// lstRows decides which rows are written and in what order. Its numbers must be valid rows of
// `rows`, as they are not checked here.
std::string BuildPreviewCsv(const CPreviewRows& rows, const std::vector<uint32_t>& lstRows)
{
    std::string strOut = "Entry,Action,Source,Destination,Size,Source time,Destination time,Backup name,Error\r\n";
    for (const uint32_t nRow : lstRows) {
        const CPreviewRow row = rows.GetRow(nRow);
        // Entries count from 0 inside and from 1 in the export. A negative entry leaves the field
        // empty.
        strOut.append(row.m_nEntry >= 0 ? std::to_string(row.m_nEntry + 1) : std::string()).push_back(',');
        AppendField(strOut, DecisionActionName(row.m_nAction));
        strOut.push_back(',');
        AppendField(strOut, row.Source());
        strOut.push_back(',');
        AppendField(strOut, row.Dest());
        strOut.push_back(',');
        // A size that is not known stays empty, so it cannot be confused with a size of 0.
        if (row.m_bHasSize)
            strOut.append(std::to_string(row.m_qwSize));
        strOut.push_back(',');
        strOut.append(FormatDecisionTime(row.m_nSourceTime)).push_back(',');
        strOut.append(FormatDecisionTime(row.m_nDestTime)).push_back(',');
        AppendField(strOut, row.m_strBackup);
        strOut.push_back(',');
        AppendField(strOut, Trimmed(row.m_strError));
        strOut.append("\r\n");
    }
    return strOut;
}

bool SavePreviewCsv(const CPreviewRows& rows, const std::vector<uint32_t>& lstRows, const std::string& strPath,
                    std::string& strError)
{
    return platform::WriteFileAtomically(strPath, BuildPreviewCsv(rows, lstRows), strError);
}

bool SavePreviewLog(const std::string& strLogPath, const std::string& strPath, std::string& strError)
{
    std::string strBytes;
    // A nonzero result is the error code. Returning here leaves the target path untouched.
    if (const int nError = platform::ReadWholeFile(strLogPath, strBytes)) {
        strError = "cannot read the preview's log \"" + strLogPath + "\": " + platform::ErrorText(nError);
        return false;
    }
    return platform::WriteFileAtomically(strPath, strBytes, strError);
}
