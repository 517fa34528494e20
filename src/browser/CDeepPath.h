#pragma once
// Whole paths of any length for the name space's look-ups: the system's whole-path calls refuse a
// path of PATH_MAX bytes or more (ENAMETOOLONG), so such a path is reached through descriptors,
// component by component, and handed on as "/proc/self/fd/N/name", which the kernel resolves
// through the held descriptor of its folder. Depth has no limit in the browser panes. No window code.
#include "platform/CUniqueFd.h"

#include <string>

class CDeepPath {
public:
    explicit CDeepPath(const std::string& strPath);
    CDeepPath(const CDeepPath&) = delete;
    CDeepPath& operator=(const CDeepPath&) = delete;

    // A path naming the same object that whole-path calls accept (the path itself when it is short
    // enough, or when its folder cannot be opened: the call then fails as it would).
    const std::string& Get() const { return m_strUsable; }

private:
    platform::CUniqueFd m_fdFolder;
    std::string m_strUsable;
};

// Opens a folder of any path length (following links), for the *At calls; a closed descriptor with
// the last error set when it cannot be opened.
platform::CUniqueFd OpenFolderDeep(const std::string& strPath);
