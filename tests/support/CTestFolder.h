#pragma once
// A fresh scratch folder for one test, removed with everything in it when the object goes.
#include <string>

class CTestFolder {
public:
    // Under the build tree's test-scratch folder, made on demand. Throws std::runtime_error when
    // the folder cannot be made.
    CTestFolder();
    // Under `strRoot` instead (made on demand too).
    explicit CTestFolder(const std::string& strRoot);
    // Removes the tree without following links, giving folders their write bits back first.
    ~CTestFolder();
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    const std::string& GetPath() const { return m_strPath; }
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};
