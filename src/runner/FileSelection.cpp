/*
 * Decides from a name, or from an attribute word, whether an entry selects a file. Both tests are
 * independent of each other and work on their arguments alone, so a caller that wants both must
 * combine them.
 */
#include "runner/FileSelection.h"

#include "model/EntryFlags.h"
#include "platform/AsciiText.h"
#include "platform/FileAttributes.h"

bool EqualsNoCase(std::string_view a, std::string_view b) { return EqualsAsciiNoCase(a, b); }

bool MatchName(const std::vector<std::string>& lstNames, std::string_view strName, int32_t nKind, uint32_t dwFlags)
{
    if (dwFlags & EF_DELETE_FOLDERS)
        return true;
    const bool bAllBut = (dwFlags & EF_ALL_BUT) != 0;
    if (nKind != 0) {
        for (const std::string& strItem : lstNames) {
            if (EqualsNoCase(strItem, strName))
                return !bAllBut;
        }
        return bAllBut;
    }
    // The first matching item decides. "*.*" selects even under EF_ALL_BUT, but with "*.txt"
    // listed before it, "a.txt" is already rejected.
    for (const std::string& strItem : lstNames) {
        if (strItem == "*.*")
            return true;
        // The pattern without its first character ("*.txt" gives ".txt").
        std::string_view strSuffix = std::string_view(strItem).substr(strItem.empty() ? 0 : 1);
        // The name must be longer than the suffix: "*.txt" matches "a.txt" but not ".txt". An
        // empty item has an empty suffix and matches any name that is not empty.
        if (strName.size() > strSuffix.size() &&
            EqualsNoCase(strName.substr(strName.size() - strSuffix.size()), strSuffix))
            return !bAllBut;
    }
    return bAllBut;
}

bool MatchAttributes(uint32_t dwAttributes, uint32_t dwFlags, uint32_t dwMask)
{
    if (dwFlags & EF_NO_ATTRIBUTES)
        return true;
    // The file system's bits in the mask's order: read-only, system, hidden, archive.
    uint32_t dwValue = 0;
    if (dwAttributes & platform::FILE_ATTRIBUTE_READONLY)
        dwValue |= EF_ATTR_READONLY;
    if (dwAttributes & platform::FILE_ATTRIBUTE_SYSTEM)
        dwValue |= EF_ATTR_SYSTEM;
    if (dwAttributes & platform::FILE_ATTRIBUTE_HIDDEN)
        dwValue |= EF_ATTR_HIDDEN;
    if (dwAttributes & platform::FILE_ATTRIBUTE_ARCHIVE)
        dwValue |= EF_ATTR_ARCHIVE;
    // AND is tested first and wins when both flags are set. With a mask of read-only and archive,
    // a file that is only read-only fails AND but passes OR.
    if (dwFlags & EF_ATTR_AND)
        return dwValue == dwMask;
    if (dwFlags & EF_ATTR_OR)
        return (dwValue & dwMask) != 0;
    return false;
}
