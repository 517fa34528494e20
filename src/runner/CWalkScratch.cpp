/*
 * Grows the per-depth buffers of a folder walk on demand, finds folders already on the way down,
 * and closes a depth's open folders.
 */
#include "runner/CWalkScratch.h"

#include <algorithm>

CWalkLevel& CWalkScratch::Level(size_t nDepth)
{
    // Level(2) on an empty walk adds three levels.
    while (m_levels.size() <= nDepth)
        m_levels.push_back(std::make_unique<CWalkLevel>());
    return *m_levels[nDepth];
}

bool CWalkScratch::IsOnWayDown(const CFolderId& id) const
{
    return std::find(m_lstWayDown.begin(), m_lstWayDown.end(), id) != m_lstWayDown.end();
}

void CWalkLevel::CloseFolders()
{
    platform::CloseFolder(m_fdSource);
    platform::CloseFolder(m_fdDest);
    m_fdSource = -1;
    m_fdDest = -1;
}
