#pragma once
// Helpers of the settings tests: a temporary folder removed afterwards, whole-file reads and
// writes, and an environment variable set for one test.
#include <optional>
#include <string>

class CTestFolder {
public:
    CTestFolder();
    ~CTestFolder();
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;
    const std::string& GetPath() const { return m_strPath; }
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};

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

std::string ReadTestFile(const std::string& strPath);
void WriteTestFile(const std::string& strPath, const std::string& strBytes);
bool TestFileExists(const std::string& strPath);
// The names in a folder, sorted.
std::string ListFolder(const std::string& strPath);
