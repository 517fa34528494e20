/*
 * Generates the names and texts of systemd service and timer units for a batch file, and
 * recognises a timer text it generated. Paths pass through one of several escapers, depending on
 * whether they end up in a unit name, a command line or a description. BuildTimerUnit stores the
 * schedule's words in a comment line; ReadTimerSchedule parses them and accepts them only if the
 * trigger they produce matches the one in the text. Both use TriggerLine, so a change to it makes
 * timers written earlier look edited.
 */
#include "app/ScheduleUnits.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace schedule {

namespace {

constexpr char NAME_PREFIX[] = "tarvex-";
constexpr char SERVICE_SUFFIX[] = ".service";
constexpr char WORDS_LINE[] = "# Schedule: ";
// Systemd user managers start at a user's first log-in; the run waits a minute for the session.
constexpr char LOGIN_TRIGGER[] = "OnStartupSec=1min";

// The result is four characters, such as "\x20" for a blank.
std::string Hex2(unsigned char c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    return buf;
}

// The length of the UTF-8 sequence that starts at `i`, or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view strText, size_t i)
{
    const auto c = static_cast<unsigned char>(strText[i]);
    size_t nLength = 0;
    uint32_t nCode = 0;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0) {
        nLength = 2;
        nCode = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        nLength = 3;
        nCode = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        nLength = 4;
        nCode = c & 0x07;
    } else {
        return 0;
    }
    if (i + nLength > strText.size())
        return 0;
    // Each following byte adds six bits: for 0xC3 0xA9 the code starts as 3 and becomes 0xE9. The
    // length check above keeps this loop inside the text when a sequence is cut off.
    for (size_t k = 1; k < nLength; ++k) {
        const auto d = static_cast<unsigned char>(strText[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        nCode = (nCode << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    static constexpr uint32_t MINIMUM[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length. 0xC0 0x80 decodes to 0, below the 0x80 that two
    // bytes must reach, and is refused.
    if (nCode < MINIMUM[nLength] || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF))
        return 0;
    return nLength;
}

// Escapes control characters and bytes outside UTF-8 as "\xNN"; `fnOther` may escape more.
template <typename Other>
std::string EscapeText(std::string_view strText, Other fnOther)
{
    std::string strOut;
    for (size_t i = 0; i < strText.size();) {
        const auto c = static_cast<unsigned char>(strText[i]);
        const size_t nLength = Utf8Length(strText, i);
        if (nLength == 0 || c < 0x20 || c == 0x7F) {
            strOut += Hex2(c);
            // Only one byte is skipped, so decoding resumes at the very next byte and a valid
            // character after a bad one is kept.
            ++i;
            continue;
        }
        // fnOther sees single-byte characters only. It returns true once it has written its own
        // replacement; on false the character is copied as it is.
        if (nLength == 1 && fnOther(static_cast<char>(c), strOut)) {
            ++i;
            continue;
        }
        strOut.append(strText.substr(i, nLength));
        i += nLength;
    }
    return strOut;
}

uint64_t HashPath(std::string_view strPath)
{
    uint64_t nHash = 14695981039346656037ull;   // FNV-1a, 64 bits
    for (const char c : strPath) {
        // The cast prevents sign extension: a byte above 0x7F would otherwise flip the upper bits
        // of the hash where char is signed, and the name would depend on the platform.
        nHash ^= static_cast<unsigned char>(c);
        nHash *= 1099511628211ull;
    }
    return nHash;
}

// The views point into strText, which must outlive them. Empty lines in the middle are kept, but a
// final line end adds no extra line.
std::vector<std::string_view> SplitLines(std::string_view strText)
{
    std::vector<std::string_view> lstLines;
    size_t nStart = 0;
    while (nStart < strText.size()) {
        size_t nEnd = strText.find('\n', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = strText.size();
        lstLines.push_back(strText.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return lstLines;
}

std::string TriggerLine(const CSchedule& schedule)
{
    if (schedule.m_nKind == EScheduleKind::LOGIN)
        return LOGIN_TRIGGER;
    return "OnCalendar=" + schedule.GetCalendar();
}

} // namespace

bool IsUtf8(std::string_view strText)
{
    for (size_t i = 0; i < strText.size();) {
        const size_t nLength = Utf8Length(strText, i);
        if (nLength == 0)
            return false;
        i += nLength;
    }
    return true;
}

std::string EscapeUnitPath(std::string_view strPath)
{
    // Components without empty ones: "//a//b/" is "a/b".
    std::string strSimple;
    size_t nStart = 0;
    while (nStart <= strPath.size()) {
        size_t nEnd = strPath.find('/', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = strPath.size();
        if (nEnd > nStart) {
            if (!strSimple.empty())
                strSimple += '/';
            strSimple.append(strPath.substr(nStart, nEnd - nStart));
        }
        nStart = nEnd + 1;
    }
    // The root folder has no components left, and systemd writes it as a single dash.
    if (strSimple.empty())
        return "-";
    std::string strOut;
    for (size_t i = 0; i < strSimple.size(); ++i) {
        const char c = strSimple[i];
        // A dash in the path is not plain and becomes "\x2d", which keeps it distinct from the "-"
        // that stands for a slash. A dot is escaped only as the very first character: "/home/a
        // b/.x" becomes "home-a\x20b-.x".
        const bool bPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':'
            || c == '_' || (c == '.' && i > 0);
        if (c == '/')
            strOut += '-';
        else if (bPlain)
            strOut += c;
        else
            strOut += Hex2(static_cast<unsigned char>(c));
    }
    return strOut;
}

std::string GetScheduleName(std::string_view strBatchPath)
{
    // The limit is checked with ".service", the longer of the two unit suffixes, so the same name
    // also fits with ".timer".
    std::string strName = NAME_PREFIX + EscapeUnitPath(strBatchPath);
    const size_t nSuffix = sizeof SERVICE_SUFFIX - 1;
    if (strName.size() + nSuffix <= UNIT_NAME_MAX)
        return strName;
    constexpr size_t HASH_LENGTH = 17;   // "-" and 16 hexadecimal digits
    char hash[HASH_LENGTH + 1];
    // The hash covers the whole path, not the shortened name, so that long paths with the same
    // beginning still get different names. It must stay stable, or existing units would no longer
    // be found under their name.
    std::snprintf(hash, sizeof hash, "-%016llx", static_cast<unsigned long long>(HashPath(strBatchPath)));
    size_t nKeep = UNIT_NAME_MAX - nSuffix - HASH_LENGTH;
    // Never end inside a "\xNN": back up to its backslash when one of the last three bytes is one.
    for (size_t k = 1; k <= 3 && k <= nKeep; ++k) {
        // A tail such as "\x2" has its backslash third from the end and is dropped. A complete
        // "\x20" has it fourth from the end and stays.
        if (strName[nKeep - k] == '\\') {
            nKeep -= k;
            break;
        }
    }
    strName.resize(nKeep);
    return strName + hash;
}

std::string QuoteExecWord(std::string_view strWord)
{
    std::string strOut = "\"";
    // Within the quotes systemd still interprets these four: backslash starts an escape, a quote
    // ends the word, "%" starts a specifier and "$" a variable. Doubling or escaping keeps them
    // literal: a$b 5% becomes "a$$b 5%%".
    strOut += EscapeText(strWord, [](char c, std::string& strTo) {
        switch (c) {
        case '\\': strTo += "\\\\"; return true;
        case '"': strTo += "\\\""; return true;
        case '%': strTo += "%%"; return true;
        case '$': strTo += "$$"; return true;
        default: return false;
        }
    });
    strOut += '"';
    return strOut;
}

std::string DescriptionText(std::string_view strText)
{
    // Specifiers are expanded here too, but quotes and dollars have no meaning. A line break in
    // the path comes out as "\x0a" and so cannot start a new line in the unit.
    return EscapeText(strText, [](char c, std::string& strTo) {
        if (c != '%')
            return false;
        strTo += "%%";
        return true;
    });
}

std::string BuildServiceUnit(std::string_view strProgram, std::string_view strBatchPath)
{
    std::string strText;
    strText += "# Made by Tarvex's \"Schedule...\"; its dialog or \"tarvex BATCH --unschedule\" removes it.\n";
    strText += "[Unit]\n";
    strText += "Description=Tarvex batch file " + DescriptionText(strBatchPath) + "\n";
    strText += "\n[Service]\n";
    strText += "Type=oneshot\n";
    // Program and batch path are quoted separately, so blanks in either do not split it into
    // several arguments.
    strText += "ExecStart=" + QuoteExecWord(strProgram) + " " + QuoteExecWord(strBatchPath) + " /I\n";
    strText += "# The notice of a failed run stays after it, to open the log when asked.\n";
    strText += "KillMode=process\n";
    return strText;
}

std::string BuildTimerUnit(const CSchedule& schedule, std::string_view strBatchPath)
{
    std::string strText;
    strText += WORDS_LINE + schedule.ToWords() + "\n";
    strText += "[Unit]\n";
    strText += "Description=Schedule of Tarvex batch file " + DescriptionText(strBatchPath) + "\n";
    strText += "\n[Timer]\n";
    strText += TriggerLine(schedule) + "\n";
    // systemd applies Persistent= to calendar triggers only, so it is left out for a log-in
    // schedule.
    if (schedule.m_bPersistent && schedule.m_nKind != EScheduleKind::LOGIN)
        strText += "Persistent=true\n";
    strText += "\n[Install]\n";
    strText += "WantedBy=timers.target\n";
    return strText;
}

// True only for a timer that still says what its words line says. strTrigger is filled in either
// case, so a caller can show the trigger of an edited timer; schedule is assigned on success
// alone.
bool ReadTimerSchedule(std::string_view strTimer, CSchedule& schedule, std::string& strTrigger)
{
    std::string strWords;
    strTrigger.clear();
    bool bPersistent = false;
    for (std::string_view strLine : SplitLines(strTimer)) {
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.remove_suffix(1);
        // Several triggers are joined with "; ", so a timer with an added second one no longer
        // equals the single line TriggerLine gives.
        if (strLine.starts_with(WORDS_LINE))
            strWords = strLine.substr(sizeof WORDS_LINE - 1);
        else if (strLine.starts_with("OnCalendar=") || strLine.starts_with("OnStartupSec=")
                 || strLine.starts_with("OnBootSec=") || strLine.starts_with("OnUnitActiveSec="))
            strTrigger += (strTrigger.empty() ? "" : "; ") + std::string(strLine);
        else if (strLine == "Persistent=true" || strLine == "Persistent=yes")
            bPersistent = true;
    }
    CSchedule words;
    std::string strError;
    if (strWords.empty() || !ParseScheduleWords(strWords, words, strError))
        return false;
    // The setting has no effect on a log-in trigger, so its presence there does not count as a
    // change.
    if (words.m_nKind == EScheduleKind::LOGIN)
        bPersistent = false;
    if (TriggerLine(words) != strTrigger || words.m_bPersistent != bPersistent)
        return false;
    schedule = words;
    return true;
}

} // namespace schedule
