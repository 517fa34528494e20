#include "app/COptionsForm.h"

#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

void COptionsForm::Open()
{
    m_nOptFlags = m_settings.GetProfileInt(profile::OPT_FLAGS);
    m_strFolder = m_settings.GetQmrFilePath();
    m_bSuppressErrors = (static_cast<unsigned>(m_nOptFlags) & profile::OPT_SUPPRESS_ERRORS) != 0;
    m_bRefreshAfterRun = (static_cast<unsigned>(m_nOptFlags) & profile::OPT_REFRESH_AFTER_RUN) != 0;
    // A missing value (no run yet) reads as empty and is shown so.
    m_strLogFile = m_settings.ReadInstallValue(EInstallValue::LOG_FILE);
}

void COptionsForm::Ok()
{
    m_nOptFlags = static_cast<int>((m_bSuppressErrors ? profile::OPT_SUPPRESS_ERRORS : 0u) |
                                   (m_bRefreshAfterRun ? profile::OPT_REFRESH_AFTER_RUN : 0u));
    m_settings.WriteProfileInt(profile::OPT_FLAGS, m_nOptFlags);
    m_settings.WriteProfileString(profile::SECTION_OPTIONS, profile::QMR_FILE_PATH, m_strFolder);
}

bool COptionsForm::CheckRunValues(CDlgMessage&) const { return true; }
