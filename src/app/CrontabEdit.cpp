/*
 * Turns a schedule into a crontab line and back, and edits crontab text in memory; reading and
 * installing the crontab is left to the caller. BuildLine makes the line, SetLine puts it into the
 * text, FindLine gets it back and ReadLine turns its time fields into a schedule again. The marker
 * ties these steps together: BuildLine, SetLine and FindLine need the same name, or the line is
 * not found again. GetNextRun works from the schedule alone.
 */
#include "app/CrontabEdit.h"

#include "platform/AsciiText.h"

#include <vector>

namespace crontab {

namespace {

constexpr char MARKER_PREFIX[] = " # tarvex:";

// Single quotes for the shell cron starts; "%" is cron's line break unless escaped, wherever it is.
std::string QuoteForCron(std::string_view strWord)
{
    std::string strOut = "'";
    for (const char c : strWord) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds \' and
        // opens a new string: it's becomes 'it'\''s'.
        if (c == '\'')
            strOut += "'\\''";
        else if (c == '%')
            strOut += "\\%";
        else
            strOut += c;
    }
    strOut += '\'';
    return strOut;
}

// The text is a view into the string given to SplitLines, which has to outlive the lines.
struct CLine {
    std::string_view m_strText;   // without the line end
    bool m_bEnded;                // a line end followed it
};

// "a\nb" gives "a" (ended) and "b" (not ended); "a\n" gives one line, without an empty one after
// it; empty text gives none.
std::vector<CLine> SplitLines(std::string_view strText)
{
    std::vector<CLine> lstLines;
    size_t nStart = 0;
    while (nStart < strText.size()) {
        const size_t nEnd = strText.find('\n', nStart);
        if (nEnd == std::string_view::npos) {
            lstLines.push_back({strText.substr(nStart), false});
            break;
        }
        lstLines.push_back({strText.substr(nStart, nEnd - nStart), true});
        nStart = nEnd + 1;
    }
    return lstLines;
}

// Trailing blanks and a carriage return are ignored, so an editor that adds them does not hide the
// line. The marker includes its prefix, so the name has to match whole: "ab" does not match a line
// marked for "cab".
bool IsMarked(std::string_view strLine, const std::string& strMarker)
{
    while (!strLine.empty() && (strLine.back() == ' ' || strLine.back() == '\t' || strLine.back() == '\r'))
        strLine.remove_suffix(1);
    return strLine.ends_with(strMarker);
}

std::vector<std::string_view> SplitBlanks(std::string_view strText)
{
    std::vector<std::string_view> lstWords;
    size_t i = 0;
    while (i < strText.size()) {
        while (i < strText.size() && (strText[i] == ' ' || strText[i] == '\t'))
            ++i;
        const size_t nStart = i;
        while (i < strText.size() && strText[i] != ' ' && strText[i] != '\t')
            ++i;
        if (i > nStart)
            lstWords.push_back(strText.substr(nStart, i - nStart));
    }
    return lstWords;
}

// One or two decimal digits, at most nMax.
bool ParseNumber(std::string_view strText, int nMax, int& nValue)
{
    return ParseAsciiDecimal(strText, 2, nValue) && nValue <= nMax;
}

// Whether the schedule runs in the minute of `tm`.
bool RunsAt(const CSchedule& schedule, const std::tm& tm)
{
    switch (schedule.m_nKind) {
    case EScheduleKind::DAILY:
        return tm.tm_hour == schedule.m_nHour && tm.tm_min == schedule.m_nMinute;
    case EScheduleKind::WEEKLY: {
        // tm_wday counts from Sunday 0, so Sunday becomes (0 + 6) % 7 = 6 and Monday 0, the bit
        // numbers of m_nDays.
        const int nDay = (tm.tm_wday + 6) % 7;   // Monday 0
        return (schedule.m_nDays & (1u << nDay)) && tm.tm_hour == schedule.m_nHour && tm.tm_min == schedule.m_nMinute;
    }
    case EScheduleKind::HOURLY:
        return tm.tm_min == 0 && tm.tm_hour % schedule.m_nEveryHours == 0;
    case EScheduleKind::LOGIN:
        break;
    }
    return false;
}

} // namespace

std::string GetMarker(std::string_view strName) { return MARKER_PREFIX + std::string(strName); }

bool BuildLine(const CSchedule& schedule, std::string_view strProgram, std::string_view strBatchPath,
               std::string_view strName, std::string& strLine, std::string& strError)
{
    const std::string strFields = schedule.GetCronFields();
    if (strFields.empty()) {
        strError = "cron cannot start a batch file at log-in; that needs a systemd user instance";
        return false;
    }
    // A crontab entry is one line, so a break inside a path would cut it in two, and quoting does
    // not help.
    for (const std::string_view strPath : {strProgram, strBatchPath}) {
        if (strPath.find('\n') != std::string_view::npos || strPath.find('\r') != std::string_view::npos) {
            strError = "a path with a line break cannot stand in a crontab line";
            return false;
        }
    }
    // The marker can stand behind the command because the shell that cron starts takes " #" and
    // what follows as a comment.
    strLine = strFields + " " + QuoteForCron(strProgram) + " " + QuoteForCron(strBatchPath) + " /I" + GetMarker(strName);
    return true;
}

std::string FindLine(std::string_view strCrontab, std::string_view strName)
{
    const std::string strMarker = GetMarker(strName);
    for (const CLine& line : SplitLines(strCrontab))
        if (IsMarked(line.m_strText, strMarker))
            return std::string(line.m_strText);
    return {};
}

std::string SetLine(std::string_view strCrontab, std::string_view strName, std::string_view strLine)
{
    const std::string strMarker = GetMarker(strName);
    std::string strOut;
    // An empty line counts as placed from the start, so the loop below drops each marked line and
    // nothing is added at the end.
    bool bPlaced = strLine.empty();
    for (const CLine& line : SplitLines(strCrontab)) {
        if (IsMarked(line.m_strText, strMarker)) {
            if (bPlaced)
                continue;
            strOut.append(strLine);
            strOut += '\n';
            bPlaced = true;
            continue;
        }
        strOut.append(line.m_strText);
        // An unended last line gets its line end only while the new line is still to be appended;
        // otherwise the two would run together.
        if (line.m_bEnded || !bPlaced)
            strOut += '\n';
    }
    if (!bPlaced) {
        strOut.append(strLine);
        strOut += '\n';
    }
    return strOut;
}

bool ReadLine(std::string_view strLine, CSchedule& schedule)
{
    const std::vector<std::string_view> lstWords = SplitBlanks(strLine);
    // Anything after the fifth word is ignored here, so the command and the marker are not
    // checked.
    if (lstWords.size() < 5 || lstWords[2] != "*" || lstWords[3] != "*")
        return false;
    CSchedule result;
    const std::string_view strMinute = lstWords[0], strHour = lstWords[1], strDays = lstWords[4];
    if (strMinute == "0" && strHour == "*" && strDays == "*") {
        result.m_nKind = EScheduleKind::HOURLY;
        result.m_nEveryHours = 1;
    } else if (strMinute == "0" && strHour.starts_with("*/") && strDays == "*") {
        result.m_nKind = EScheduleKind::HOURLY;
        if (!ParseNumber(strHour.substr(2), 23, result.m_nEveryHours) || result.m_nEveryHours < 1)
            return false;
    } else {
        // "0 5 * * *" passes both hourly tests above and arrives here as a daily run at 05:00.
        if (!ParseNumber(strMinute, 59, result.m_nMinute) || !ParseNumber(strHour, 23, result.m_nHour))
            return false;
        if (strDays == "*") {
            result.m_nKind = EScheduleKind::DAILY;
        } else {
            result.m_nKind = EScheduleKind::WEEKLY;
            result.m_nDays = 0;
            size_t nStart = 0;
            // The bound includes the end so that an empty item after a last comma still goes to
            // ParseNumber instead of being skipped.
            while (nStart <= strDays.size()) {
                size_t nComma = strDays.find(',', nStart);
                if (nComma == std::string_view::npos)
                    nComma = strDays.size();
                int nCronDay = 0;
                if (!ParseNumber(strDays.substr(nStart, nComma - nStart), 7, nCronDay))
                    return false;
                // Cron's Monday 1 becomes bit 0; its Sunday, written 0 or 7, becomes bit 6 both
                // times. A repeated day sets the same bit again.
                result.m_nDays |= static_cast<uint8_t>(1u << ((nCronDay + 6) % 7));
                nStart = nComma + 1;
            }
        }
    }
    // Assigned only here, so the caller's schedule is untouched when a field is refused.
    schedule = result;
    return true;
}

std::time_t GetNextRun(const CSchedule& schedule, std::time_t tNow)
{
    if (schedule.m_nKind == EScheduleKind::LOGIN)
        return -1;
    // Minute by minute over eight days, in local time as cron keeps it.
    std::time_t t = tNow - tNow % 60 + 60;
    // The start is the next full minute, never the current one: 125 gives 180, and so does 120.
    // Eight days leave room for a weekly run whose minute has just passed and which comes again in
    // seven.
    for (int i = 0; i < 8 * 24 * 60; ++i, t += 60) {
        std::tm tm{};
        localtime_r(&t, &tm);
        if (RunsAt(schedule, tm))
            return t;
    }
    return -1;
}

} // namespace crontab
