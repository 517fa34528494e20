#pragma once
// The desktop notice after an unattended run: when one is due (the "Notify" setting against the
// run's exit code) and what it says (the batch, the error count, the first error), with the action
// that opens the log. Main thread, after the run's threads have ended.
#include "app/LastRunSummary.h"
#include "settings/ProfileValues.h"

#include <string>

class CSettings;

// "Notify" of section "Options": 0 on failure (the default), 1 always, 2 never.
inline constexpr CProfileInt PROFILE_NOTIFY{profile::SECTION_OPTIONS, "Notify", 0};
inline constexpr int NOTIFY_ON_FAILURE = 0;
inline constexpr int NOTIFY_ALWAYS = 1;
inline constexpr int NOTIFY_NEVER = 2;

// Whether a run that ended with nExitCode gets a notice under the setting (an unknown value counts
// as the default).
bool IsNoticeDue(int nNotify, int nExitCode);

struct CRunNoticeText {
    std::string m_strTitle;   // UTF-8
    std::string m_strBody;    // UTF-8, markup characters escaped
    bool m_bFailed = false;
};

// The notice of a run of strBatchPath that ended with nExitCode, from its log's summary; strReason
// is the one line said instead when the run could not start (a batch file that cannot be opened).
CRunNoticeText BuildRunNotice(const std::string& strBatchPath, int nExitCode, const CLastRunSummary& summary,
                              const std::string& strReason);

// Bytes made UTF-8 for showing: valid UTF-8 as it is, anything else read as Latin-1.
std::string ToShownUtf8(const std::string& strBytes);

// Sends the notice when the setting asks for one, with "Open Log" opening strLogPath in the log
// viewer. Nothing happens without a session bus or notification service.
void NotifyRunEnd(const CSettings& settings, const std::string& strBatchPath, const std::string& strLogPath,
                  int nExitCode, const std::string& strReason);
