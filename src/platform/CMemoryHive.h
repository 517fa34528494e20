#pragma once
// A hive that lives only in memory: for tests, and for code that needs settings without files.
// Safe for concurrent use (one mutex).
#include "platform/CRegTree.h"
#include "platform/IRegistryHive.h"

#include <mutex>
#include <string>
#include <string_view>

class CMemoryHive : public IRegistryHive {
public:
    explicit CMemoryHive(std::string strRootName);

    // Replaces the contents with hive text (RegText.h). On failure the hive is empty, `strError`
    // says why, and false is returned.
    bool LoadText(std::string_view text, std::string& strError);

    const std::string& GetRootName() const override { return m_strRootName; }
    bool KeyExists(const std::string& strKey) const override;
    bool CreateKey(const std::string& strKey, bool bVolatile) override;
    bool GetSubKeyNames(const std::string& strKey, std::vector<std::string>& names) const override;
    bool QueryValue(const std::string& strKey, const std::string& strName, CRegValue& value) const override;
    bool SetValues(const std::string& strKey, const std::vector<std::pair<std::string, CRegValue>>& values) override;
    std::string ExportText() const override;

private:
    const std::string m_strRootName;
    mutable std::mutex m_mutex;
    CRegTree m_tree;
};
