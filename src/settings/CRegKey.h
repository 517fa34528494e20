#pragma once
// The program's small registry key class over a hive (platform/IRegistryHive.h). Each operation
// returns an error code: 0 on success, else an errno value (ENOENT for a missing key or value,
// EBADF when no key is open, EINVAL for a value of another type or a bad name, or the file
// system's error for a write). One object is used by one thread at a time.
#include "platform/CRegValue.h"

#include <cstdint>
#include <string>

class IRegistryHive;

class CRegKey {
public:
    CRegKey() = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    virtual ~CRegKey();   // closes the key

    // Remembers the path and opens the key, creating it (and its parents) when it does not
    // exist; with REG_OPTION_VOLATILE a created key lives only in this process.
    long Create(IRegistryHive& hive, const std::string& strKeyPath, uint32_t dwOptions = REG_OPTION_VOLATILE);
    // Remembers the path and opens an existing key; never creates one.
    long Open(IRegistryHive& hive, const std::string& strKeyPath);
    // Closes the key if one is open.
    void Close();
    bool IsOpen() const { return m_pHive != nullptr; }
    const std::string& GetKeyPath() const { return m_strKeyPath; }

    long SetDWordValue(const std::string& strName, uint32_t dwValue);
    long SetStringValue(const std::string& strName, const std::string& strValue);
    // The out argument is set only on success; a value of another type fails with EINVAL.
    long QueryDWordValue(const std::string& strName, uint32_t& dwValue) const;
    // Reads a text of any length.
    long QueryStringValue(const std::string& strName, std::string& strValue) const;
    // The name of the sub key at an index of the enumeration order; ENOENT past the last.
    long EnumKey(uint32_t nIndex, std::string& strName) const;

private:
    IRegistryHive* m_pHive = nullptr;   // the open key's hive; null when closed
    std::string m_strKeyPath;           // the path of the key last opened
};
