#include "settings/CRegKey.h"

#include "platform/IRegistryHive.h"
#include "platform/LastError.h"

#include <cerrno>
#include <vector>

namespace {

long LastErrorOr(long nFallback)
{
    int nError = platform::GetLastError();
    return nError != 0 ? nError : nFallback;
}

} // namespace

CRegKey::~CRegKey() { Close(); }

long CRegKey::Create(IRegistryHive& hive, const std::string& strKeyPath, uint32_t dwOptions)
{
    Close();
    m_strKeyPath = strKeyPath;
    if (!hive.CreateKey(strKeyPath, dwOptions == REG_OPTION_VOLATILE))
        return LastErrorOr(EIO);
    m_pHive = &hive;
    return 0;
}

long CRegKey::Open(IRegistryHive& hive, const std::string& strKeyPath)
{
    Close();
    m_strKeyPath = strKeyPath;
    if (!hive.KeyExists(strKeyPath))
        return ENOENT;
    m_pHive = &hive;
    return 0;
}

void CRegKey::Close() { m_pHive = nullptr; }

long CRegKey::SetDWordValue(const std::string& strName, uint32_t dwValue)
{
    if (!m_pHive)
        return EBADF;
    return m_pHive->SetValue(m_strKeyPath, strName, CRegValue::Number(dwValue)) ? 0 : LastErrorOr(EIO);
}

long CRegKey::SetStringValue(const std::string& strName, const std::string& strValue)
{
    if (!m_pHive)
        return EBADF;
    return m_pHive->SetValue(m_strKeyPath, strName, CRegValue::Text(strValue)) ? 0 : LastErrorOr(EIO);
}

long CRegKey::QueryDWordValue(const std::string& strName, uint32_t& dwValue) const
{
    if (!m_pHive)
        return EBADF;
    CRegValue value;
    if (!m_pHive->QueryValue(m_strKeyPath, strName, value))
        return LastErrorOr(ENOENT);
    if (value.m_dwType != REG_DWORD)
        return EINVAL;
    dwValue = value.m_dwNumber;
    return 0;
}

long CRegKey::QueryStringValue(const std::string& strName, std::string& strValue) const
{
    if (!m_pHive)
        return EBADF;
    CRegValue value;
    if (!m_pHive->QueryValue(m_strKeyPath, strName, value))
        return LastErrorOr(ENOENT);
    if (value.m_dwType != REG_SZ)
        return EINVAL;
    strValue = std::move(value.m_strData);
    return 0;
}

long CRegKey::EnumKey(uint32_t nIndex, std::string& strName) const
{
    if (!m_pHive)
        return EBADF;
    std::vector<std::string> names;
    if (!m_pHive->GetSubKeyNames(m_strKeyPath, names))
        return LastErrorOr(ENOENT);
    if (nIndex >= names.size())
        return ENOENT;
    strName = std::move(names[nIndex]);
    return 0;
}
