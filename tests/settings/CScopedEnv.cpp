/*
 * Sets an environment variable after copying its old value, since setenv may invalidate getenv's
 * pointer; an empty optional means it was unset.
 */
#include "CScopedEnv.h"

#include <cstdlib>

CScopedEnv::CScopedEnv(const char* pszName, const std::string& strValue) : m_strName(pszName)
{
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
