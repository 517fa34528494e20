#pragma once
// A scratch folder for the file-system tests: it knows whether its file system keeps user
// extended attributes and finds the temporary files a copy leaves; and the helpers for the DOS
// attribute word in user.DOSATTRIB.
#include "CTestFolder.h"

#include <string>
#include <vector>

class CFileTestFolder : public CTestFolder {
public:
    CFileTestFolder();

    // True if the folder's file system keeps user extended attributes.
    bool HasUserXattrs() const { return m_bXattrs; }

    // The names in the folder that a copy's temporary file would have.
    std::vector<std::string> FindTempFiles() const;

private:
    bool m_bXattrs = false;
};

void SetXattr(const std::string& strPath, const std::string& strValue);
// The user.DOSATTRIB value, or "<none>".
std::string GetXattr(const std::string& strPath);
