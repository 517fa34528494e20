#pragma once
// The file-system calls of the runner and the browser: enumeration, look-ups, attributes, the
// fail-safe copy, rename without replacing, delete, folder creation and removal.
// Paths are bytes. Every call that fails records errno as the thread's last error (LastError.h)
// right at the failing system call and returns false.
#include "platform/CUniqueFd.h"
#include "platform/FileAttributes.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

class CRunRecord;

// What kind of object a directory entry is, after following a link.
enum class EFileKind : uint8_t { FILE, FOLDER, OTHER };

// As a folder descriptor of the *At calls: the name given is a whole path (or relative to the
// current folder), not a name inside an open folder.
inline constexpr int WHOLE_PATH = -100;

// One entry of an enumeration, or the result of a look-up. A link is reported as what it points to
// (`bLink` tells that it was one); a dangling link is reported as OTHER with size 0.
struct CFindData {
    std::string_view strName;      // the name, without its folder (in the listing's buffer, zero-terminated)
    uint32_t dwAttributes = 0;     // FILE_ATTRIBUTE_* bits; FOLDER entries carry FILE_ATTRIBUTE_DIRECTORY
    EFileKind nKind = EFileKind::OTHER;
    bool bLink = false;
    bool bDosPending = false;      // listed without user.DOSATTRIB: ReadAttributesAt gives the full word
    uint64_t qwSize = 0;           // the full 64-bit size
    int64_t nWriteTime = 0;        // last-write time, whole seconds since 1970 in UTC (truncated)
    dev_t nDevice = 0;             // device and inode of the object (of the link's target for a link)
    ino_t nInode = 0;
};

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

// What a look-up finds at a name, for the copy's checks and a sync's time test: one stat.
struct CFileStamp {
    EFileKind nKind = EFileKind::OTHER;
    bool bReadOnly = false;        // a regular file whose owner write bit is clear
    uint64_t qwSize = 0;
    int64_t nWriteTime = 0;        // whole seconds since 1970 in UTC (truncated)
    dev_t nDevice = 0;
    ino_t nInode = 0;
};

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

// Sets read-only, hidden, system and archive as the word says (FILE_ATTRIBUTE_NORMAL and 0 clear
// them all). Never changes anything through a link. Hidden, system and archive live in the
// user.DOSATTRIB extended attribute and are silently kept where the file system has none.
// A link is left as it is and the call succeeds; a folder's read-only is never set (folders
// report it clear), only cleared.
bool SetFileAttributes(const std::string& strPath, uint32_t dwAttributes);

// Copies a regular file, overwriting the destination, fail-safe: the data go to a temporary file in
// the destination folder that is renamed over the destination only when complete. Content,
// permission bits, the last-write time (to the nanosecond) and user.DOSATTRIB are copied.
// Fails for a source that is not a regular file, a destination that is a folder, a read-only
// destination (EACCES, even for root), and a copy onto itself (ERROR_SAME_FILE).
bool CopyFile(const std::string& strSource, const std::string& strDest);

// CopyFile for names in open folders (or whole paths with WHOLE_PATH), as cp copies: no walk down
// the whole path for each call. `pDestFound` is the caller's look-up of the destination just
// before, which saves the copy its own; null when the caller found nothing there or has not
// looked: the finished file then takes the name at once where it is still free, and a name that
// turns out to be taken is looked up and checked then. The temporary file goes to the
// destination's folder.
bool CopyFileAt(int fdSourceFolder, const char* pszSource, int fdDestFolder, const char* pszDest,
                const CFileStamp* pDestFound);

// What a copy is told beyond its names (CopyFileAt).
struct CCopyOptions {
    // The caller's look-up of the destination just before, or null (see CopyFileAt above).
    const CFileStamp* pDestFound = nullptr;
    // A read-only destination is replaced all the same. The old file itself is never changed: a
    // copy that fails leaves it, its mode included, as it was.
    bool bOverwriteReadOnly = false;
    // The old destination keeps this name (in the destination's folder, or a whole path with
    // WHOLE_PATH): once the new file is complete, the old one is given this name as well (a hard
    // link, never replacing; renamed where the file system has no hard links) and the new file then
    // replaces the destination. Null, or no destination there: no backup. A taken name fails the
    // copy with EEXIST and changes nothing.
    const char* pszBackup = nullptr;
    // Looked at between chunks of the data (8 to 64 MiB); once set the copy ends with ECANCELED and
    // the old destination stays.
    const std::atomic<bool>* pStop = nullptr;
    // A name that is taken fails the copy with EEXIST (the copy of an old file to its backup name).
    bool bNeverReplace = false;
    // The run's record, where a copy through a named temporary file writes down the time it sets
    // after the rename; `strRecordFolder` is the path of the destination's folder (empty when the
    // destination is given as a whole path). Null: nothing is written down.
    CRunRecord* pRecord = nullptr;
    std::string_view strRecordFolder;
    // Only the checks before anything is written (the source can be read and is a regular file,
    // the destination may be replaced); nothing is created or changed. For a preview.
    bool bCheckOnly = false;
};

// The error of a copy whose source changed (size or last-write time to the nanosecond) while it
// was copied; the old destination stays. Outside the range of errno values.
inline constexpr int ERROR_SOURCE_CHANGED = 0x20000001;

// The error of a copy onto the file itself (the same device and inode: one name, a second hard
// link, a link to it); nothing is changed. Outside the range of errno values.
inline constexpr int ERROR_SAME_FILE = 0x20000003;

// CopyFileAt with the options above.
bool CopyFileAt(int fdSourceFolder, const char* pszSource, int fdDestFolder, const char* pszDest,
                const CCopyOptions& options);

// Gives the file `pszName` in an open folder (or a whole path with WHOLE_PATH) the name
// `pszNewName` as well: a hard link, which never replaces anything. False with the last error set
// (EEXIST: the new name is taken); `bRefused` when the file system (or the file's link count)
// allows no further link, which a caller then makes up for with a copy.
bool LinkNoReplaceAt(int fdFolder, const char* pszName, const char* pszNewName, bool& bRefused);

// Makes a folder under a fresh temporary folder name (TempNames.h) in an open folder, as
// CreateFolderAt makes one, opens it and locks it (flock) for as long as it is open. False with the
// last error set. It is the copy of a folder with mode `nSourceMode`: made with ModeOfFolderCopy's
// bits (FolderAt.h) before anything is put in it.
bool CreateTempFolderAt(int fdFolder, std::string& strName, CUniqueFd& fd, mode_t nSourceMode);

// How far a rename that never replaces goes where the file system cannot refuse to replace
// (renameat2 without RENAME_NOREPLACE).
enum class ENoReplace : uint8_t {
    ATOMIC,   // a hard link under the new name, then the old name goes; nothing else (EINVAL)
    TESTED,   // that, else the new name tested first and then renamed (racy, the closest there is)
};

// Renames within an open folder (or whole paths with WHOLE_PATH) without ever replacing. False
// with the last error set (EEXIST: the name is taken; EINVAL: the file system cannot do it).
bool RenameNoReplaceAt(int fdFolder, const char* pszFrom, const char* pszTo, ENoReplace nHow);

// Lets a write past the file-size limit (ulimit -f) fail with EFBIG, to be reported as any other
// error, instead of killing the process with SIGXFSZ. Started processes get the default back.
void IgnoreFileSizeLimitSignal();

// RenameNoReplaceAt for whole paths, TESTED.
bool RenameNoReplace(const std::string& strFrom, const std::string& strTo);

// Deletes a file, or a link itself.
bool DeleteFile(const std::string& strPath);

// Removes an empty folder; a link to a folder is removed as a link.
bool RemoveDirectory(const std::string& strPath);

// Creates one folder, mode 0777 less the umask.
bool CreateDirectory(const std::string& strPath);

} // namespace platform
