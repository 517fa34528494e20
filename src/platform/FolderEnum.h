#pragma once
// Enumeration and single look-ups: open folders, listings, attribute words, stamps.
// Paths are bytes. Every call that fails records errno as the thread's last error (LastError.h)
// right at the failing system call and returns false.
#include "platform/CUniqueFd.h"
#include "platform/FindData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The entries of one folder, in a fixed order: names compared by their ASCII upper-cased bytes,
// ties by raw bytes. "." and ".." are included (callers skip them by name). The listing keeps its
// buffers between uses, so a walk that keeps one listing per depth allocates nothing per file once
// the buffers have grown.
class CFolderListing {
public:
    size_t GetCount() const { return m_entries.size(); }
    const CFindData& Get(size_t nIndex) const { return m_entries[nIndex]; }

    // Trades contents with another listing (a listing made on another thread taken over by a
    // walk). Entries keep their addresses; their names are pointed at their new buffer.
    void Swap(CFolderListing& other)
    {
        const char* pMine = m_strNames.data();
        const char* pOthers = other.m_strNames.data();
        m_entries.swap(other.m_entries);
        m_strNames.swap(other.m_strNames);
        m_nameOffsets.swap(other.m_nameOffsets);
        m_strPath.swap(other.m_strPath);
        Repoint(pOthers);
        other.Repoint(pMine);
    }

private:
    friend bool EnumerateFolder(const std::string& strFolder, CFolderListing& listing);
    friend bool EnumerateFolderAt(int fdFolder, const std::string& strFolder, CFolderListing& listing,
                                  bool bReadDos);
    friend bool EnumerateKindsAt(int fdFolder, CFolderListing& listing);
    void Clear()
    {
        m_entries.clear();
        m_strNames.clear();
        m_nameOffsets.clear();
    }
    // Appends an entry and its name (SortListing points the entry's strName at it).
    void Add(const char* pszName, size_t nLength, const CFindData& data)
    {
        m_nameOffsets.push_back(static_cast<uint32_t>(m_strNames.size()));
        m_strNames.append(pszName, nLength + 1);
        m_entries.push_back(data);
    }
    // Points the names at m_strNames, where they were at `pOld` (a short buffer moves with a swap).
    void Repoint(const char* pOld)
    {
        for (CFindData& data : m_entries)
            data.strName = std::string_view(m_strNames.data() + (data.strName.data() - pOld), data.strName.size());
    }
    std::vector<CFindData> m_entries;
    std::string m_strNames;                 // all names, back to back, each with its terminating zero
    std::vector<uint32_t> m_nameOffsets;    // scratch for sorting
    std::string m_strPath;                  // folder + "/" + name, for look-ups that need a path
};

// Lists the folder (a path with or without a trailing "/"). False if it cannot be opened.
// Reads every entry's attributes with one look-up per entry.
bool EnumerateFolder(const std::string& strFolder, CFolderListing& listing);

// Opens a folder (following links) for the *At calls below, or a closed descriptor with the last
// error set.
CUniqueFd OpenFolder(const std::string& strPath);
// The same for a name inside an open folder (or a whole path with WHOLE_PATH).
CUniqueFd OpenFolderAt(int fdFolder, const char* pszName);
// True while an open folder has not been removed (a removed folder keeps no link).
bool FolderStillExists(int fdFolder);

// Lists an open folder from its start, as EnumerateFolder; `strFolder` is its path (for kernels
// that cannot read extended attributes relative to a folder). Without `bReadDos` no entry's
// user.DOSATTRIB is read: such entries carry `bDosPending` and an attribute word as if they had
// none, and ReadAttributesAt completes the word when a caller needs it.
bool EnumerateFolderAt(int fdFolder, const std::string& strFolder, CFolderListing& listing, bool bReadDos);

// Lists an open folder in the same order with names and kinds only, for walks that only count:
// a plain file costs no look-up; folders and links are looked up (kind, device and inode), and
// size, time and attributes stay 0.
bool EnumerateKindsAt(int fdFolder, CFolderListing& listing);

// The full attribute word of an entry of a listing of the folder `fdFolder` (WHOLE_PATH for none;
// `strFolder` is the folder's path, ending with "/" or not): the entry's own word unless
// `bDosPending`, else that word with user.DOSATTRIB read now.
uint32_t ReadAttributesAt(int fdFolder, const std::string& strFolder, const CFindData& data);

// Looks up one exact name in an open folder (or a whole path with WHOLE_PATH), following links.
// False if nothing is there (a dangling link included), with the last error set.
bool LookUpStampAt(int fdFolder, const char* pszName, CFileStamp& stamp);

// Looks up one exact name (stat, following links; never a pattern). False if it does not exist.
// `data.strName` is left empty.
bool LookUpFile(const std::string& strPath, CFindData& data);

// True if the path exists and is a folder (following links).
bool IsFolder(const std::string& strPath);

// The attribute word of a path (following links), or INVALID_FILE_ATTRIBUTES.
uint32_t GetFileAttributes(const std::string& strPath);

} // namespace platform
