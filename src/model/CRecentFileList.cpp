#include "model/CRecentFileList.h"

#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

#include <algorithm>

namespace {

constexpr const char* SECTION = profile::SECTION_RECENT_FILES;

std::string EntryName(int nIndex)
{
    return "File" + std::to_string(nIndex + 1);
}

} // namespace

void CRecentFileList::Load(const CSettings& settings)
{
    m_lstFiles.clear();
    for (int i = 0; i < MAX_FILES; ++i) {
        std::string strPath = settings.GetProfileString(SECTION, EntryName(i), {});
        if (!strPath.empty() && std::find(m_lstFiles.begin(), m_lstFiles.end(), strPath) == m_lstFiles.end())
            m_lstFiles.push_back(std::move(strPath));
    }
}

void CRecentFileList::Save(CSettings& settings) const
{
    for (int i = 0; i < MAX_FILES; ++i) {
        // Places beyond the count are cleared only where they hold something.
        if (i < GetCount())
            settings.WriteProfileString(SECTION, EntryName(i), Get(i));
        else if (!settings.GetProfileString(SECTION, EntryName(i), {}).empty())
            settings.WriteProfileString(SECTION, EntryName(i), {});
    }
}

void CRecentFileList::Add(const std::string& strPath)
{
    if (strPath.empty())
        return;
    auto it = std::find(m_lstFiles.begin(), m_lstFiles.end(), strPath);
    if (it != m_lstFiles.end())
        m_lstFiles.erase(it);
    m_lstFiles.insert(m_lstFiles.begin(), strPath);
    if (m_lstFiles.size() > static_cast<size_t>(MAX_FILES))
        m_lstFiles.resize(MAX_FILES);
}

void CRecentFileList::RemoveAt(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_lstFiles.erase(m_lstFiles.begin() + nIndex);
}
