#pragma once
// A scratch folder for one test, under the build tree, removed with everything in it afterwards;
// and the small file helpers the file-system tests share.
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class CTestFolder {
public:
    CTestFolder();
    ~CTestFolder();
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    const std::string& GetPath() const { return m_strPath; }
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }

    // True if the folder's file system keeps user extended attributes.
    bool HasUserXattrs() const { return m_bXattrs; }

    // The names in the folder that a copy's temporary file would have.
    std::vector<std::string> FindTempFiles() const;

private:
    std::string m_strPath;
    bool m_bXattrs = false;
};

void WriteFile(const std::string& strPath, const std::string& strContent, mode_t nMode = 0644);
std::string ReadFile(const std::string& strPath);
void SetXattr(const std::string& strPath, const std::string& strValue);
// The user.DOSATTRIB value, or "<none>".
std::string GetXattr(const std::string& strPath);
mode_t GetMode(const std::string& strPath);
void SetWriteTime(const std::string& strPath, int64_t nSeconds, long nNanoseconds);
