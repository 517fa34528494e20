/*
 * Translates a CSchedule to and from text. ParseScheduleWords reads the command line's words into
 * one, and the struct's methods write it out as the same words, as a systemd calendar expression
 * or as cron time fields. The writers do not check ranges; they rely on the parser or the dialog
 * to have kept them. Weekdays travel as a bit mask with Monday at bit 0, and DayList turns that
 * mask into names or cron numbers.
 */
#include "app/CSchedule.h"

#include "platform/AsciiText.h"

#include <cstdio>
#include <vector>

namespace {

// The index is the bit number in m_nDays, so the order must stay: "Thu" at index 3 is bit 0x08.
// The names also go into systemd's calendar expression, which expects English ones, so they cannot
// be translated.
constexpr const char* DAY_NAMES[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Does not depend on the locale, unlike std::tolower, so the words match the same way everywhere.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(const std::string& strText)
{
    std::string strLower = strText;
    for (char& c : strLower)
        c = LowerAscii(c);
    return strLower;
}

// A run of blanks ends one word and adds no empty ones, so "daily   02:00" still gives two words
// and passes the exact word counts in ParseScheduleWords.
std::vector<std::string> SplitBlanks(const std::string& strText)
{
    std::vector<std::string> lstWords;
    std::string strWord;
    for (const char c : strText) {
        if (c == ' ' || c == '\t') {
            if (!strWord.empty())
                lstWords.push_back(strWord);
            strWord.clear();
        } else {
            strWord += c;
        }
    }
    if (!strWord.empty())
        lstWords.push_back(strWord);
    return lstWords;
}

// Decimal digits only, at most nMaxDigits of them.
bool ParseNumber(const std::string& strText, size_t nMaxDigits, int& nValue)
{
    return ParseAsciiDecimal(strText, nMaxDigits, nValue);
}

// "HH:MM" (one or two digits for the hour, two for the minute).
bool ParseTime(const std::string& strText, int& nHour, int& nMinute)
{
    // Exactly two characters must follow the colon: "2:00" passes, "2:0" does not, and "24:00"
    // parses but fails the range. The outputs may already be changed when this returns false.
    const size_t nColon = strText.find(':');
    if (nColon == std::string::npos || strText.size() - nColon - 1 != 2)
        return false;
    return ParseNumber(strText.substr(0, nColon), 2, nHour) && ParseNumber(strText.substr(nColon + 1), 2, nMinute)
        && nHour <= 23 && nMinute <= 59;
}

// "Mon,Thu": day names separated by commas.
bool ParseDays(const std::string& strText, uint8_t& nDays)
{
    nDays = 0;
    size_t nStart = 0;
    // With "<=" the loop takes one more pass when the text ends in a comma. "Mon," has size 4 and
    // nStart becomes 4, so an empty name is looked up and refused; "<" would accept it. An empty
    // text is refused the same way.
    while (nStart <= strText.size()) {
        size_t nComma = strText.find(',', nStart);
        if (nComma == std::string::npos)
            nComma = strText.size();
        const std::string strName = Lower(strText.substr(nStart, nComma - nStart));
        int nDay = -1;
        for (int i = 0; i < 7; ++i)
            if (strName == Lower(DAY_NAMES[i]))
                nDay = i;
        if (nDay < 0)
            return false;
        // "Mon,Thu" gives 0x01 | 0x08 = 0x09. A day named twice sets the same bit again and is
        // accepted.
        nDays |= static_cast<uint8_t>(1u << nDay);
        nStart = nComma + 1;
    }
    return nDays != 0;
}

// Walks the bits from Monday up, so the result is in week order: 0x09 gives "Mon,Thu" with
// DAY_NAMES and "1,4" with the cron numbers. pNames must hold seven entries; bit 7 is ignored.
std::string DayList(uint8_t nDays, const char* const* pNames)
{
    std::string strList;
    for (int i = 0; i < 7; ++i) {
        if (!(nDays & (1u << i)))
            continue;
        if (!strList.empty())
            strList += ',';
        strList += pNames[i];
    }
    return strList;
}

std::string TwoDigits(int nValue)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", nValue);
    return buf;
}

} // namespace

const char* GetScheduleDayName(int nDay) { return (nDay >= 0 && nDay < 7) ? DAY_NAMES[nDay] : ""; }

// ParseScheduleWords reads the words back, but fields the kind does not use are not in them: a
// daily schedule with other days set comes back with the default m_nDays and so may compare
// unequal.
std::string CSchedule::ToWords() const
{
    std::string strWords;
    const std::string strTime = TwoDigits(m_nHour) + ":" + TwoDigits(m_nMinute);
    switch (m_nKind) {
    case EScheduleKind::DAILY:
        strWords = "daily " + strTime;
        break;
    case EScheduleKind::WEEKLY:
        strWords = "weekly " + DayList(m_nDays, DAY_NAMES) + " " + strTime;
        break;
    case EScheduleKind::HOURLY:
        strWords = "hourly " + std::to_string(m_nEveryHours);
        break;
    case EScheduleKind::LOGIN:
        strWords = "login";
        break;
    }
    if (m_bPersistent)
        strWords += " persistent";
    return strWords;
}

std::string CSchedule::GetCalendar() const
{
    const std::string strTime = TwoDigits(m_nHour) + ":" + TwoDigits(m_nMinute) + ":00";
    switch (m_nKind) {
    case EScheduleKind::DAILY:
        return "*-*-* " + strTime;
    case EScheduleKind::WEEKLY:
        return DayList(m_nDays, DAY_NAMES) + " *-*-* " + strTime;
    case EScheduleKind::HOURLY:
        // "00/6" means from hour 0 in steps of 6: 00:00, 06:00, 12:00 and 18:00. Counting begins
        // again each midnight, so with 5 the run at 20:00 is followed by one at 00:00, four hours
        // later.
        return m_nEveryHours == 1 ? std::string("*-*-* *:00:00") : "*-*-* 00/" + std::to_string(m_nEveryHours) + ":00:00";
    case EScheduleKind::LOGIN:
        break;
    }
    return {};
}

std::string CSchedule::GetCronFields() const
{
    // cron numbers the days from Sunday (0); ours begin with Monday.
    static constexpr const char* CRON_DAYS[7] = {"1", "2", "3", "4", "5", "6", "0"};
    switch (m_nKind) {
    case EScheduleKind::DAILY:
        // cron wants the minute before the hour and no padding: 02:05 becomes "5 2 * * *".
        return std::to_string(m_nMinute) + " " + std::to_string(m_nHour) + " * * *";
    case EScheduleKind::WEEKLY:
        return std::to_string(m_nMinute) + " " + std::to_string(m_nHour) + " * * " + DayList(m_nDays, CRON_DAYS);
    case EScheduleKind::HOURLY:
        return m_nEveryHours == 1 ? std::string("0 * * * *") : "0 */" + std::to_string(m_nEveryHours) + " * * *";
    case EScheduleKind::LOGIN:
        break;
    }
    return {};
}

bool ParseScheduleWords(const std::string& strWords, CSchedule& schedule, std::string& strError)
{
    std::vector<std::string> lstWords = SplitBlanks(strWords);
    // Parsing fills a local copy because ParseTime and ParseDays may write before they fail; the
    // caller's schedule changes only on success.
    CSchedule result;
    // Taken off first, so that the word counts below see only the kind and its arguments.
    // "persistent" alone leaves an empty list, which matches no kind and is refused.
    if (!lstWords.empty() && Lower(lstWords.back()) == "persistent") {
        result.m_bPersistent = true;
        lstWords.pop_back();
    }
    const std::string strKind = lstWords.empty() ? std::string() : Lower(lstWords[0]);
    bool bGood = false;
    // The counts are exact, so a surplus word such as in "daily 02:00 Mon" is an error and is not
    // silently ignored.
    if (strKind == "daily" && lstWords.size() == 2) {
        result.m_nKind = EScheduleKind::DAILY;
        bGood = ParseTime(lstWords[1], result.m_nHour, result.m_nMinute);
    } else if (strKind == "weekly" && lstWords.size() == 3) {
        result.m_nKind = EScheduleKind::WEEKLY;
        bGood = ParseDays(lstWords[1], result.m_nDays) && ParseTime(lstWords[2], result.m_nHour, result.m_nMinute);
    } else if (strKind == "hourly" && lstWords.size() == 2) {
        result.m_nKind = EScheduleKind::HOURLY;
        bGood = ParseNumber(lstWords[1], 2, result.m_nEveryHours) && result.m_nEveryHours >= 1
            && result.m_nEveryHours <= 23;
    } else if (strKind == "login" && lstWords.size() == 1) {
        result.m_nKind = EScheduleKind::LOGIN;
        result.m_bPersistent = false;   // a run at log-in has nothing to make up
        bGood = true;
    }
    if (!bGood) {
        strError = "unknown schedule \"" + strWords
            + "\" (use \"daily HH:MM\", \"weekly Mon,Thu HH:MM\", \"hourly N\" with N from 1 to 23, or \"login\";"
              " add \"persistent\" to make up missed runs)";
        return false;
    }
    schedule = result;
    return true;
}
