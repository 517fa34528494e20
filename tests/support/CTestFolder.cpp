/*
 * Makes a uniquely named folder under a root and deletes the whole tree when the object goes.
 */
#include "CTestFolder.h"

#include "TestFiles.h"

#include "platform/LastError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

CTestFolder::CTestFolder() : CTestFolder(TARVEX_TEST_SCRATCH_ROOT) {}

CTestFolder::CTestFolder(const std::string& strRoot)
{
    MakeFolder(strRoot);
    std::string strTemplate = strRoot + "/t-XXXXXX";
    // mkdtemp replaces the six X's in the string itself, so strTemplate holds the real path only
    // after this call succeeds.
    if (mkdtemp(strTemplate.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder in " + strRoot + ": " + platform::ErrorText(errno));
    m_strPath = strTemplate;
}

CTestFolder::~CTestFolder()
{
    try {
        RemoveTree(m_strPath);
    } catch (const std::exception& error) {
        // A destructor must not throw; say what was left behind.
        std::cerr << "scratch folder left behind: " << error.what() << '\n';
    }
}
