/*
 * Decides whether a finished run deserves a desktop notice, composes its text and sends it.
 * NotifyRunEnd checks the setting and the session bus first, so the log is not read for a notice
 * that would not be sent. BuildRunNotice then makes title and body from the summary or the given
 * reason. File names and log lines are arbitrary bytes, so they are converted to UTF-8 before they
 * go in.
 */
#include "app/RunNotice.h"

#include "app/ScheduleUnits.h"
#include "platform/DesktopNotice.h"
#include "runner/LogViewer.h"
#include "settings/CSettings.h"

namespace {

// One pass over the input, so the "&" of a replacement is not escaped again: "a<b" becomes
// "a&lt;b".
std::string EscapeMarkup(const std::string& strText)
{
    std::string strOut;
    for (const char c : strText) {
        switch (c) {
        case '&': strOut += "&amp;"; break;
        case '<': strOut += "&lt;"; break;
        case '>': strOut += "&gt;"; break;
        default: strOut += c; break;
        }
    }
    return strOut;
}

std::string BaseName(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

} // namespace

bool IsNoticeDue(int nNotify, int nExitCode)
{
    if (nNotify == NOTIFY_NEVER)
        return false;
    if (nNotify == NOTIFY_ALWAYS)
        return true;
    return nExitCode != 0;
}

std::string ToShownUtf8(const std::string& strBytes)
{
    // The choice is made for the whole string: a single invalid byte makes valid multi-byte
    // characters in it be read as Latin-1 too.
    if (schedule::IsUtf8(strBytes))
        return strBytes;
    std::string strOut;
    for (const char c : strBytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            strOut += c;
        } else {
            // The upper two bits go into the first byte and the lower six into the second: 0xE9
            // becomes 0xC3 0xA9.
            strOut += static_cast<char>(0xC0 | (b >> 6));
            strOut += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return strOut;
}

CRunNoticeText BuildRunNotice(const std::string& strBatchPath, int nExitCode, const CLastRunSummary& summary,
                              const std::string& strReason)
{
    CRunNoticeText text;
    text.m_bFailed = nExitCode != 0;
    const std::string strName = strBatchPath.empty() ? std::string("Untitled") : ToShownUtf8(BaseName(strBatchPath));
    text.m_strTitle = "Tarvex: " + strName + (text.m_bFailed ? " failed" : " done");
    std::string strBody = ToShownUtf8(strBatchPath);
    // A reason takes precedence over the summary, and a log without a complete summary gives a
    // plain sentence, because its zero counts would otherwise read as "0 errors".
    if (!strReason.empty()) {
        strBody += "\n" + ToShownUtf8(strReason);
    } else if (!summary.m_bRead || !summary.m_bComplete) {
        strBody += "\nThe run's log has no summary.";
    } else {
        strBody += "\n" + std::to_string(summary.m_nErrors) + (summary.m_nErrors == 1 ? " error" : " errors");
        if (!summary.m_strStopLine.empty())
            strBody += "; " + ToShownUtf8(summary.m_strStopLine);
        if (!summary.m_strFirstError.empty())
            strBody += "\nFirst error: " + ToShownUtf8(summary.m_strFirstError);
    }
    text.m_strBody = EscapeMarkup(strBody);
    return text;
}

void NotifyRunEnd(const CSettings& settings, const std::string& strBatchPath, const std::string& strLogPath,
                  int nExitCode, const std::string& strReason)
{
    if (!IsNoticeDue(settings.GetProfileInt(PROFILE_NOTIFY), nExitCode) || !platform::HasSessionBus())
        return;
    // With a reason the summary stays at its defaults, so m_bRead is false and the notice gets no
    // "Open Log" label.
    const CLastRunSummary summary = strReason.empty() ? ReadLastRunSummary(strLogPath) : CLastRunSummary();
    const CRunNoticeText text = BuildRunNotice(strBatchPath, nExitCode, summary, strReason);
    platform::CDesktopNotice notice;
    notice.m_strIcon = text.m_bFailed ? "dialog-error" : "dialog-information";
    notice.m_strTitle = text.m_strTitle;
    notice.m_strBody = text.m_strBody;
    notice.m_bUrgent = text.m_bFailed;
    if (summary.m_bRead)
        notice.m_strActionLabel = "Open Log";
    // The path is captured by value, so the action does not depend on the caller's string.
    platform::ShowDesktopNotice(notice, [strLogPath] { StartLogViewer(strLogPath); });
}
