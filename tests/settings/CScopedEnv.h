#pragma once
// An environment variable set for one test and put back (or removed) when the object goes.
#include <optional>
#include <string>

class CScopedEnv {
public:
    CScopedEnv(const char* pszName, const std::string& strValue);
    ~CScopedEnv();
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    std::string m_strName;
    std::optional<std::string> m_strOld;
};
