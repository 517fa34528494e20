/*
 * Moves the options between the profile and plain fields that the dialog shows and edits. Open
 * fills the fields, CheckRunValues judges the two typed numbers, and Ok writes everything back; Ok
 * returns nothing, so a number out of range has to be caught by the check before it. OpenDefaults
 * and SaveDefaults are a separate pair for the default file configuration: they work on the
 * profile directly and leave the form's fields alone.
 */
#include "app/COptionsForm.h"

#include "model/CDirCopy.h"
#include "model/CEntryCommands.h"
#include "model/EntryFlags.h"

#include "settings/CSettings.h"
#include "settings/ProfileValues.h"
#include "app/RunNotice.h"
#include "platform/AsciiText.h"
#include "runner/LogViewer.h"
#include "settings/DlgTemplate.h"

#include <algorithm>

void COptionsForm::Open()
{
    m_nOptFlags = m_settings.GetProfileInt(profile::OPT_FLAGS);
    m_strFolder = m_settings.GetQmrFilePath();
    m_bSuppressErrors = (static_cast<unsigned>(m_nOptFlags) & profile::OPT_SUPPRESS_ERRORS) != 0;
    m_bRefreshAfterRun = (static_cast<unsigned>(m_nOptFlags) & profile::OPT_REFRESH_AFTER_RUN) != 0;
    // A missing value (no run yet) reads as empty and is shown so.
    m_strLogFile = m_settings.ReadInstallValue(EInstallValue::LOG_FILE);
    OpenRunValues();
    // Notices after unattended runs.
    m_nNotify = m_settings.GetProfileInt(PROFILE_NOTIFY);
    // Ok writes this field back, so an unknown stored value is replaced by NOTIFY_ON_FAILURE once
    // the user confirms the dialog.
    if (m_nNotify != NOTIFY_ALWAYS && m_nNotify != NOTIFY_NEVER)
        m_nNotify = NOTIFY_ON_FAILURE;
}

void COptionsForm::Ok()
{
    // Built from the two boxes alone, not from the number Open read: both ticked give 0x1 | 0x2 =
    // 3.
    m_nOptFlags = static_cast<int>((m_bSuppressErrors ? profile::OPT_SUPPRESS_ERRORS : 0u) |
                                   (m_bRefreshAfterRun ? profile::OPT_REFRESH_AFTER_RUN : 0u));
    m_settings.WriteProfileInt(profile::OPT_FLAGS, m_nOptFlags);
    m_settings.WriteProfileString(profile::SECTION_OPTIONS, profile::QMR_FILE_PATH, m_strFolder);
    OkRunValues();
    m_settings.WriteProfileInt(PROFILE_NOTIFY, m_nNotify);
}

// --- the run's values ---

namespace {

constexpr int MAX_THREADS = 64;            // as --threads=N takes
constexpr int MAX_TIME_TOLERANCE = 86400;  // seconds, as --time-tolerance=N takes

// A whole number from 0 to nMaximum, blanks around it allowed.
bool ParseRunValue(const std::string& strText, int nMaximum, int& nValue)
{
    // Six digits are enough for 86400, and the largest such number, 999999, still fits an int.
    // With nMaximum 64, " 64 " passes and "65" parses but fails the range.
    return ParseAsciiDecimal(TrimAscii(strText), 6, nValue) && nValue <= nMaximum;
}

} // namespace

void COptionsForm::OpenRunValues()
{
    // A negative stored number shows as 0. One above the maximum is shown as it is, so a stored
    // 100 appears as "100" and CheckRunValues then refuses it.
    m_strThreads = std::to_string(std::max(0, m_settings.GetProfileInt(profile::THREADS)));
    m_strTimeTolerance = std::to_string(std::max(0, m_settings.GetProfileInt(profile::TIME_TOLERANCE)));
    m_strEditor = DescribeLogViewer();
}

bool COptionsForm::CheckRunValues(CDlgMessage& message) const
{
    // Serves only as the parser's output; the check keeps nothing, and OkRunValues parses the
    // texts again.
    int nValue = 0;
    if (!ParseRunValue(m_strThreads, MAX_THREADS, nValue)) {
        message = {"threads", THREADS_RANGE_TEXT, "Set Options", CDlgMessage::EIcon::WARNING};
        return false;
    }
    if (!ParseRunValue(m_strTimeTolerance, MAX_TIME_TOLERANCE, nValue)) {
        message = {"time-tolerance", TIME_TOLERANCE_RANGE_TEXT, "Set Options", CDlgMessage::EIcon::WARNING};
        return false;
    }
    return true;
}

void COptionsForm::OkRunValues()
{
    int nValue = 0;
    // The two values stand alone: one that does not parse leaves its stored value as it was, while
    // the other is still written.
    if (ParseRunValue(m_strThreads, MAX_THREADS, nValue))
        m_settings.WriteProfileInt(profile::THREADS, nValue);
    if (ParseRunValue(m_strTimeTolerance, MAX_TIME_TOLERANCE, nValue))
        m_settings.WriteProfileInt(profile::TIME_TOLERANCE, nValue);
}

// --- the default file configuration ---

CDirCopy COptionsForm::OpenDefaults() const
{
    // The profile holds the flags as a signed int; the casts here and in SaveDefaults carry the
    // same 32 bits both ways.
    CDirCopy entry("", "", static_cast<uint32_t>(m_settings.GetProfileInt(profile::FILE_BITS)), 0, 0);
    entry.m_lstProcess = ParseDefaultFileTypes(m_settings.GetProfileString(profile::FILE_TYPES));
    return entry;
}

bool COptionsForm::SaveDefaults(uint32_t dwFlags, const std::vector<std::string>& lstTypes, CDlgMessage& message)
{
    std::string strText;
    // "*.*" counts as all types only when it stands alone. Beside another type it reaches the loop
    // below and is refused for the "*" in its extension.
    if ((dwFlags & EF_ALL_TYPES) != 0 || (lstTypes.size() == 1 && lstTypes.front() == "*.*")) {
        strText = "*.*";
    } else {
        for (const std::string& strType : lstTypes) {
            // Only what the command reads back: "*." and an extension without "*" or ".".
            const bool bReadable = strType.size() > 2 && strType.compare(0, 2, "*.") == 0 &&
                                   strType.find_first_of("*.", 2) == std::string::npos;
            if (!bReadable) {
                message = {"default-type",
                           "The default configuration keeps file types of the form *.ext only (an extension "
                           "without \"*\" or \".\"); this one cannot be kept: " + strType,
                           "Default File Configuration", CDlgMessage::EIcon::WARNING};
                return false;
            }
            // Types are joined without a separator: "*.txt" and "*.doc" become "*.txt*.doc". The
            // next "*." is what marks a new type, which is why an extension may hold neither
            // character. An empty list saves an empty text.
            strText += strType;
        }
    }
    // Both writes wait until the whole list has passed, so a refused type leaves the stored
    // configuration as it was.
    m_settings.WriteProfileInt(profile::FILE_BITS, static_cast<int>(dwFlags));
    m_settings.WriteProfileString(profile::FILE_TYPES, strText);
    return true;
}
