#pragma once
// The open folders from a walk's top down to the folder in hand, with a bounded number of them
// open at any depth: the top and the deepest few keep their descriptors; the others are let go
// and opened again when the walk comes back up to them, through ".." of the folder below (checked
// by device and inode) or, where that leads elsewhere (a folder entered through a link), by name
// from the nearest open one above, each step checked the same way. So any depth of tree is walked
// with a few descriptors and no whole path is ever needed.
#include "platform/CUniqueFd.h"
#include "platform/FolderAt.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CFolderChain {
public:
    // Descriptors kept open at most (the top's included).
    static constexpr size_t MAX_OPEN = 16;

    // Starts again with the top folder (depth 0); `fd` may be closed when the folder is missing.
    void Start(CUniqueFd fd, const CFolderId& id);
    // Lets every descriptor go.
    void Clear();
    // Adds a sub folder of the deepest, by its name there; `bByLink` when it was reached through a
    // link. `fd` may be closed: the level is then missing, and so is everything below it.
    void Push(CUniqueFd fd, const CFolderId& id, std::string_view strName, bool bByLink);
    // Back up to the parent, opening it again if its descriptor was let go. False if it cannot be
    // opened as the same folder (it was moved or removed meanwhile): it is then missing.
    bool Pop();
    // Replaces the deepest level's folder (one that was missing and has been made since).
    void ReplaceDeepest(CUniqueFd fd, const CFolderId& id);

    // The deepest folder's descriptor, or -1 when it is missing.
    int Deepest() const;
    // The descriptor of a level, or -1 if it is missing or not open now.
    int At(size_t nDepth) const;
    // The name of a level in the level above (empty for the top).
    const std::string& NameAt(size_t nDepth) const { return m_levels[nDepth].m_strName; }
    // Number of levels below the top (0 at the top).
    size_t Depth() const { return m_nCount - 1; }
    bool IsEmpty() const { return m_nCount == 0; }
    // True if the folder is one of the levels (a walk entering it would loop).
    bool Contains(const CFolderId& id) const;
    // Appends the ids of the levels that Contains looks at, from the top down.
    void GetIds(std::vector<CFolderId>& lstIds) const;
    // Descriptors open now.
    size_t OpenCount() const { return m_nOpen; }

private:
    struct CLevel {
        CUniqueFd m_fd;
        CFolderId m_id;
        std::string m_strName;
        bool m_bByLink = false;
        bool m_bPresent = false;   // the folder exists (open, or let go and to be opened again)
    };
    bool Reopen(size_t nDepth);
    // Lets the shallowest open level below the top go (never the deepest); false if there is none.
    bool CloseShallowest();

    std::vector<CLevel> m_levels;   // kept between walks, so names reuse their buffers
    size_t m_nCount = 0;
    size_t m_nOpen = 0;
    size_t m_nLowestHeld = 1;       // levels 1 to this - 1 have let their descriptors go
};

} // namespace platform
