#include "editing/forms/KnownFileTypes.h"

#include "platform/AsciiText.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"

#include <set>

namespace {

// Sorted set key that ignores ASCII case.
struct CLessNoCase {
    bool operator()(const std::string& a, const std::string& b) const { return CompareAsciiNoCase(a, b) < 0; }
};

} // namespace

std::vector<std::string> GetMimeFolders(const std::string& strDataHome, std::string_view strDataDirs)
{
    std::vector<std::string> lst;
    auto add = [&](std::string_view strFolder) {
        if (strFolder.empty() || strFolder.front() != '/')
            return;   // relative entries are not valid XDG folders
        std::string str(strFolder);
        while (str.size() > 1 && str.back() == '/')
            str.pop_back();
        lst.push_back(str == "/" ? "/mime" : str + "/mime");
    };
    add(strDataHome);
    if (strDataDirs.empty())
        strDataDirs = "/usr/local/share:/usr/share";
    while (true) {
        const size_t nColon = strDataDirs.find(':');
        add(strDataDirs.substr(0, nColon));
        if (nColon == std::string_view::npos)
            break;
        strDataDirs.remove_prefix(nColon + 1);
    }
    return lst;
}

std::vector<std::string> GetMimeFoldersOfEnvironment()
{
    // The platform's reading of $XDG_DATA_DIRS (absolute folders only, its default when unset).
    std::string strDirs;
    for (const std::string& strDir : platform::GetDataDirs())
        strDirs += (strDirs.empty() ? "" : ":") + strDir;
    return GetMimeFolders(platform::GetDataHome(), strDirs);
}

std::vector<std::string> ParseGlobs2(std::string_view strText)
{
    std::vector<std::string> lst;
    while (!strText.empty()) {
        const size_t nEnd = strText.find('\n');
        std::string_view strLine = TrimAsciiEnd(strText.substr(0, nEnd));
        strText.remove_prefix(nEnd == std::string_view::npos ? strText.size() : nEnd + 1);
        if (strLine.empty() || strLine.front() == '#')
            continue;
        const size_t nFirst = strLine.find(':');
        if (nFirst == std::string_view::npos)
            continue;
        const size_t nSecond = strLine.find(':', nFirst + 1);
        if (nSecond == std::string_view::npos)
            continue;
        std::string_view strGlob = strLine.substr(nSecond + 1);
        strGlob = strGlob.substr(0, strGlob.find(':'));   // flags follow the glob
        if (strGlob.size() < 3 || strGlob.substr(0, 2) != "*.")
            continue;
        const std::string_view strName = strGlob.substr(1);
        if (strName.find_first_of("*?[/\\") != std::string_view::npos)
            continue;
        lst.emplace_back(strName);
    }
    return lst;
}

bool IsListedKeyName(std::string_view strName)
{
    return strName.find('.') != std::string_view::npos && strName.size() <= 5;
}

CKnownFileTypes ReadKnownFileTypes(const std::vector<std::string>& lstMimeFolders)
{
    CKnownFileTypes result;
    std::set<std::string, CLessNoCase> setSeen;
    for (const std::string& strFolder : lstMimeFolders) {
        std::string strBytes;
        if (platform::ReadWholeFile(strFolder + "/globs2", strBytes) != 0)
            continue;
        result.m_bAnyRead = true;
        for (std::string& strName : ParseGlobs2(strBytes)) {
            if (!setSeen.insert(strName).second)
                continue;
            if (IsListedKeyName(strName))
                result.m_lstPatterns.push_back("*" + strName);
        }
    }
    return result;
}
