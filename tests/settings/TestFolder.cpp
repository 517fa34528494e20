/*
 * Gives a test its own directory and a temporary environment value; both are undone by
 * destructors, so scope decides how long they last. The free functions take plain path strings,
 * such as those the folder's operator/ builds.
 */
#include "TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

CTestFolder::CTestFolder()
{
    std::string strTemplate = std::filesystem::temp_directory_path().string() + "/tarvex-settings-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs the string's own writable buffer.
    if (!mkdtemp(strTemplate.data()))
        throw std::runtime_error("mkdtemp failed");
    m_strPath = strTemplate;
}

CTestFolder::~CTestFolder()
{
    std::error_code error;
    // The error_code overload reports through its argument, so a failed removal does not throw out
    // of the destructor.
    std::filesystem::remove_all(m_strPath, error);
}

CScopedEnv::CScopedEnv(const char* pszName, const std::string& strValue) : m_strName(pszName)
{
    // Copied before setenv, which may invalidate the pointer. An unset variable stays nullopt,
    // distinct from one set to an empty string.
    if (const char* pszOld = std::getenv(pszName))
        m_strOld = pszOld;
    setenv(pszName, strValue.c_str(), 1);
}

CScopedEnv::~CScopedEnv()
{
    if (m_strOld)
        setenv(m_strName.c_str(), m_strOld->c_str(), 1);
    else
        unsetenv(m_strName.c_str());
}

std::string ReadTestFile(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteTestFile(const std::string& strPath, const std::string& strBytes)
{
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    file.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
}

bool TestFileExists(const std::string& strPath)
{
    struct stat st {};
    // lstat looks at the link itself, so a dangling link counts as existing.
    return lstat(strPath.c_str(), &st) == 0;
}

std::string ListFolder(const std::string& strPath)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(strPath, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string strList;
    for (const auto& strName : names)
        strList += (strList.empty() ? "" : " ") + strName;
    return strList;
}
