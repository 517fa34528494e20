#include "settings/CSettings.h"

#include "settings/CRegKey.h"
#include "settings/CStderrMessageSink.h"
#include "settings/ProfileValues.h"
#include "settings/StringTable.h"
#include "platform/IRegistryHive.h"
#include "platform/Paths.h"

#include <cstdlib>
#include <vector>

struct CSettings::CImpl {
    IRegistryHive& m_userHive;
    IRegistryHive& m_machineHive;
    IMessageSink* m_pMessages;
    std::function<void(int)> m_ender;
    InstallKeyAdvice m_fnAdvice;

    std::string Advice(bool bWriteFailed, int nError) const
    {
        return m_fnAdvice ? m_fnAdvice(bWriteFailed, nError) : std::string();
    }

    // Steps 1 to 4 of every installation key access: opens the first sub key of the installation
    // key. False (after the ending error box, should the ender return) when there is none.
    bool OpenInstallSubKey(CSettings& settings, CRegKey& key);
};

CSettings::CSettings(IRegistryHive& userHive, IRegistryHive& machineHive, IMessageSink* pMessages)
    : m_pImpl(new CImpl{userHive, machineHive, pMessages, [](int nCode) { std::exit(nCode); }, {}})
{
}

CSettings::~CSettings() = default;

std::string CSettings::GetProfileKeyPath(const std::string& strSection)
{
    std::string strKey = "Software\\" + LoadString(IDS_COMPANY) + "\\" + LoadString(IDS_APP_TITLE);
    if (!strSection.empty())
        strKey += "\\" + strSection;
    return strKey;
}

std::string CSettings::GetInstallKeyPath()
{
    return "Software\\" + LoadString(IDS_COMPANY) + "\\" + LoadString(IDS_PRODUCT);
}

int CSettings::GetProfileInt(const std::string& strSection, const std::string& strEntry, int nDefault) const
{
    CRegKey key;
    uint32_t dwValue = 0;
    if (key.Open(m_pImpl->m_userHive, GetProfileKeyPath(strSection)) != 0 || key.QueryDWordValue(strEntry, dwValue) != 0)
        return nDefault;
    return static_cast<int>(dwValue);
}

std::string CSettings::GetProfileString(const std::string& strSection, const std::string& strEntry,
                                        const std::string& strDefault) const
{
    CRegKey key;
    std::string strValue;
    if (key.Open(m_pImpl->m_userHive, GetProfileKeyPath(strSection)) != 0 || key.QueryStringValue(strEntry, strValue) != 0)
        return strDefault;
    return strValue;
}

bool CSettings::WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue)
{
    CRegKey key;
    return key.Create(m_pImpl->m_userHive, GetProfileKeyPath(strSection), REG_OPTION_NON_VOLATILE) == 0
        && key.SetDWordValue(strEntry, static_cast<uint32_t>(nValue)) == 0;
}

bool CSettings::WriteProfileString(const std::string& strSection, const std::string& strEntry,
                                   const std::string& strValue)
{
    CRegKey key;
    return key.Create(m_pImpl->m_userHive, GetProfileKeyPath(strSection), REG_OPTION_NON_VOLATILE) == 0
        && key.SetStringValue(strEntry, strValue) == 0;
}

int CSettings::GetProfileInt(const CProfileInt& value) const
{
    return GetProfileInt(value.m_pszSection, value.m_pszEntry, value.m_nDefault);
}

std::string CSettings::GetProfileString(const CProfileString& value) const
{
    return GetProfileString(value.m_pszSection, value.m_pszEntry, value.m_pszDefault);
}

bool CSettings::WriteProfileInt(const CProfileInt& value, int nValue)
{
    return WriteProfileInt(value.m_pszSection, value.m_pszEntry, nValue);
}

bool CSettings::WriteProfileString(const CProfileString& value, const std::string& strValue)
{
    return WriteProfileString(value.m_pszSection, value.m_pszEntry, strValue);
}

std::string CSettings::GetQmrFilePath() const
{
    return GetProfileString(profile::SECTION_OPTIONS, profile::QMR_FILE_PATH, ReadInstallPathForOpen());
}

bool CSettings::CImpl::OpenInstallSubKey(CSettings& settings, CRegKey& key)
{
    CRegKey parent;
    std::string strSubKey;
    if (parent.Open(m_machineHive, GetInstallKeyPath()) != 0 || parent.EnumKey(0, strSubKey) != 0
        || key.Open(m_machineHive, parent.GetKeyPath() + "\\" + strSubKey) != 0) {
        settings.ShowErrorBox(IDS_REGISTRY_ERROR, true, Advice(false, 0));
        return false;
    }
    return true;
}

std::string CSettings::ReadInstallValue(EInstallValue nWhich)
{
    CRegKey key;
    if (!m_pImpl->OpenInstallSubKey(*this, key))
        return {};
    const char* pszName = nWhich == EInstallValue::LOG_FILE ? VALUE_LOG_FILE
        : nWhich == EInstallValue::INSTALL_PATH           ? VALUE_INSTALL_PATH
                                                          : VALUE_HELP_FILE;
    // A missing "Log File" (no run has written it yet) reads as empty like the others: the
    // options dialog and View Log then show no path instead of ending the program.
    std::string strValue;
    if (key.QueryStringValue(pszName, strValue) != 0)
        return {};
    return strValue;
}

bool CSettings::WriteInstallValue(const std::string& strName, const std::string& strText, uint32_t dwNumber, bool bText)
{
    CRegKey key;
    if (!m_pImpl->OpenInstallSubKey(*this, key))
        return false;
    long nResult = bText ? key.SetStringValue(strName, strText) : key.SetDWordValue(strName, dwNumber);
    if (nResult != 0) {
        ShowErrorBox(IDS_REGISTRY_ERROR, true, m_pImpl->Advice(true, static_cast<int>(nResult)));
        return false;
    }
    return true;
}

std::string CSettings::ReadInstallPathForOpen() const
{
    // Opened, never created: reading must not leave a key behind.
    std::string strPath = platform::GetHomeFolder();
    CRegKey key;
    if (key.Open(m_pImpl->m_machineHive, INSTALL_KEY_FOR_OPEN) == 0)
        key.QueryStringValue(VALUE_INSTALL_PATH, strPath);
    return strPath;
}

void CSettings::ShowErrorBox(int nStringId, bool bEnd, const std::string& strExtra)
{
    std::string strText = LoadString(nStringId);
    if (!strExtra.empty())
        strText += " " + strExtra;
    if (m_pImpl->m_pMessages) {
        m_pImpl->m_pMessages->ShowMessage(strText, LoadString(IDS_APP_TITLE), IMessageSink::EIcon::STOP);
    } else {
        CStderrMessageSink sink;
        sink.ShowMessage(strText, LoadString(IDS_APP_TITLE), IMessageSink::EIcon::STOP);
    }
    // The program ends because it cannot go on: a failure, so the exit code is 1.
    if (bEnd)
        m_pImpl->m_ender(1);
}

void CSettings::SetEnder(std::function<void(int)> ender)
{
    m_pImpl->m_ender = ender ? std::move(ender) : [](int nCode) { std::exit(nCode); };
}

void CSettings::SetInstallKeyAdvice(InstallKeyAdvice fnAdvice) { m_pImpl->m_fnAdvice = std::move(fnAdvice); }
