#include "platform/CFolderChain.h"

#include "platform/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

void CFolderChain::Start(CUniqueFd fd, const CFolderId& id)
{
    Clear();
    Push(std::move(fd), id, {}, false);
}

void CFolderChain::Clear()
{
    for (size_t i = 0; i < m_nCount; ++i)
        m_levels[i].m_fd.Reset();
    m_nCount = 0;
    m_nOpen = 0;
    m_nLowestHeld = 1;
}

void CFolderChain::Push(CUniqueFd fd, const CFolderId& id, std::string_view strName, bool bByLink)
{
    if (m_levels.size() <= m_nCount)
        m_levels.emplace_back();
    CLevel& level = m_levels[m_nCount++];
    level.m_bPresent = fd.IsOpen();
    if (level.m_bPresent)
        ++m_nOpen;
    level.m_fd = std::move(fd);
    level.m_id = id;
    level.m_strName.assign(strName);
    level.m_bByLink = bByLink;
    while (m_nOpen > MAX_OPEN && CloseShallowest()) {
    }
}

bool CFolderChain::CloseShallowest()
{
    // Never the top, never the deepest: those are the ones in use.
    while (m_nLowestHeld + 1 < m_nCount) {
        CLevel& level = m_levels[m_nLowestHeld++];
        if (level.m_fd) {
            level.m_fd.Reset();
            --m_nOpen;
            return true;
        }
    }
    return false;
}

bool CFolderChain::Pop()
{
    if (m_nCount == 0)
        return false;
    CLevel& child = m_levels[m_nCount - 1];
    const int nChildFd = child.m_fd.Release();
    CUniqueFd fdChild(nChildFd);
    if (fdChild)
        --m_nOpen;
    --m_nCount;
    if (m_nCount == 0)
        return true;
    const size_t nDepth = m_nCount - 1;
    CLevel& level = m_levels[nDepth];
    if (level.m_fd || !level.m_bPresent)
        return level.m_bPresent;
    // Let go earlier: ".." of the child is the parent unless the child was reached through a link
    // or moved; the identity check tells.
    if (fdChild && !child.m_bByLink) {
        CUniqueFd fd(::openat(fdChild.Get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        CFolderId id;
        if (fd && GetFolderId(fd.Get(), id) && id == level.m_id) {
            level.m_fd = std::move(fd);
            ++m_nOpen;
            if (m_nLowestHeld > nDepth)
                m_nLowestHeld = nDepth;
            return true;
        }
    }
    return Reopen(nDepth);
}

bool CFolderChain::Reopen(size_t nDepth)
{
    size_t nOpen = nDepth;
    while (nOpen > 0 && !m_levels[nOpen].m_fd)
        --nOpen;
    CUniqueFd fd;
    int fdFrom = m_levels[nOpen].m_fd.Get();
    for (size_t i = nOpen + 1; i <= nDepth; ++i) {
        CLevel& step = m_levels[i];
        CUniqueFd fdNext = OpenSubFolder(fdFrom, step.m_strName.c_str(), step.m_bByLink);
        CFolderId id;
        if (!fdNext || !GetFolderId(fdNext.Get(), id) || !(id == step.m_id)) {
            if (fdNext)
                SetLastError(ENOENT);   // another folder has taken the name
            m_levels[nDepth].m_bPresent = false;
            return false;
        }
        fd = std::move(fdNext);
        fdFrom = fd.Get();
    }
    m_levels[nDepth].m_fd = std::move(fd);
    ++m_nOpen;
    if (m_nLowestHeld > nDepth)
        m_nLowestHeld = nDepth;
    return true;
}

void CFolderChain::ReplaceDeepest(CUniqueFd fd, const CFolderId& id)
{
    CLevel& level = m_levels[m_nCount - 1];
    if (level.m_fd)
        --m_nOpen;
    level.m_bPresent = fd.IsOpen();
    if (level.m_bPresent)
        ++m_nOpen;
    level.m_fd = std::move(fd);
    level.m_id = id;
    while (m_nOpen > MAX_OPEN && CloseShallowest()) {
    }
}

int CFolderChain::Deepest() const { return m_nCount == 0 ? -1 : m_levels[m_nCount - 1].m_fd.Get(); }

int CFolderChain::At(size_t nDepth) const { return nDepth < m_nCount ? m_levels[nDepth].m_fd.Get() : -1; }

bool CFolderChain::Contains(const CFolderId& id) const
{
    for (size_t i = 0; i < m_nCount; ++i)
        if (m_levels[i].m_bPresent && m_levels[i].m_id == id)
            return true;
    return false;
}

void CFolderChain::GetIds(std::vector<CFolderId>& lstIds) const
{
    for (size_t i = 0; i < m_nCount; ++i)
        if (m_levels[i].m_bPresent)
            lstIds.push_back(m_levels[i].m_id);
}

} // namespace platform
