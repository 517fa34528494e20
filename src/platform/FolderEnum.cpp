// Enumeration and single look-ups: open folders, EnumerateFolder(At), EnumerateKindsAt,
// ReadAttributesAt, LookUpStampAt, LookUpFile, IsFolder, GetFileAttributes.
#include "platform/AsciiText.h"
#include "platform/CUniqueFd.h"
#include "platform/DirRecords.h"
#include "platform/DosAttributes.h"
#include "platform/FolderEnum.h"
#include "platform/FolderAt.h"
#include "platform/LastError.h"
#include "platform/TestHooks.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <memory>
#include <unistd.h>

// getxattrat (Linux 6.13) reads an extended attribute relative to a folder descriptor, which saves
// the kernel the walk down the whole path for every entry. Older kernels answer ENOSYS, and a
// sandbox that filters system calls may answer EPERM: the listing then falls back to getxattr on
// folder + "/" + name. New system calls share one number on all
// architectures but alpha.
#if !defined(__NR_getxattrat) && !defined(__alpha__)
#define __NR_getxattrat 464
#endif

namespace platform {

namespace {

constexpr size_t DIR_BUFFER_SIZE = 64 * 1024;

// The raw directory records as the kernel returns them: one buffer per thread, as a listing is
// read whole before the next one starts.
char* DirBuffer()
{
    thread_local std::unique_ptr<char[]> t_pBuffer(new char[DIR_BUFFER_SIZE]);
    return t_pBuffer.get();
}

// The kernel reads this as raw memory, with its size (8 + 4 + 4 = 16 bytes) passed alongside, so
// the order and widths of the fields must stay.
struct CXattrArgs {   // struct xattr_args of <linux/xattr.h>
    uint64_t qwValue;
    uint32_t dwSize;
    uint32_t dwFlags;
};

// Set at the first ENOSYS and never cleared, so later calls in every thread go straight to the
// path form. Relaxed order is enough: no other data depend on the flag, and a thread that sees it
// late only makes one more failing call.
std::atomic<bool> g_bNoGetXattrAt{false};
// The constant goes unchanged into openat and fstatat as the folder descriptor, so it must equal
// the system's value.
static_assert(WHOLE_PATH == AT_FDCWD);

struct CUpperTable {
    unsigned char bytes[256];
    constexpr CUpperTable() : bytes()
    {
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<unsigned char>(UpperAscii(static_cast<char>(i)));
    }
};
constexpr CUpperTable UPPER;

// Names by their ASCII upper-cased bytes, ties by raw bytes (unsigned).
bool NameLess(std::string_view a, std::string_view b)
{
    // "AB" sorts before "a_b": A equals A, then B (0x42) is below the underscore (0x5F). "ab"
    // sorts before "ABC" because a shorter name goes first when the common part is equal.
    const size_t nCommon = std::min(a.size(), b.size());
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
    for (size_t i = 0; i < nCommon; ++i) {
        const unsigned char ua = UPPER.bytes[pa[i]];
        const unsigned char ub = UPPER.bytes[pb[i]];
        if (ua != ub)
            return ua < ub;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // The lengths are equal here, so nCommon covers both names: "Foo" goes before "foo" (0x46
    // against 0x66). Identical names give false, as std::sort requires of its comparison.
    return std::memcmp(pa, pb, nCommon) < 0;
}

EFileKind KindOf(mode_t nMode)
{
    if (S_ISREG(nMode))
        return EFileKind::FILE;
    if (S_ISDIR(nMode))
        return EFileKind::FOLDER;
    return EFileKind::OTHER;
}

// Leaves the name, bLink and the attribute word to the caller. For a link followed by stat, all
// values, device and inode included, are those of the target.
void FillFromStat(CFindData& data, const struct stat& st)
{
    data.nKind = KindOf(st.st_mode);
    data.qwSize = data.nKind == EFileKind::FOLDER ? 0 : static_cast<uint64_t>(st.st_size);
    data.nWriteTime = static_cast<int64_t>(st.st_mtim.tv_sec);
    data.nDevice = st.st_dev;
    data.nInode = st.st_ino;
}

// Reads user.DOSATTRIB of a name in an open folder (WHOLE_PATH: `pszName` is a whole path):
// relative to the folder where the kernel can, else by the path `strFolder` + name built in
// `strPath`. The value's length, or -1 with errno set.
long ReadDosValueAt(int fdFolder, const char* pszName, const std::string& strFolder, std::string& strPath,
                    char (&value)[DOSATTRIB_MAX])
{
    if (fdFolder == WHOLE_PATH)
        return ::getxattr(pszName, DOSATTRIB_NAME, value, sizeof value);
    if (!g_bNoGetXattrAt.load(std::memory_order_relaxed)) {
        CXattrArgs args{reinterpret_cast<uint64_t>(value), sizeof value, 0};
        const int nForced = hooks::GetForcedXattrAtError();
        const long nLength = nForced != 0 ? (errno = nForced, -1L)
                                          : ::syscall(__NR_getxattrat, fdFolder, pszName, 0, DOSATTRIB_NAME, &args, sizeof args);
        // ENOSYS: an older kernel. EPERM: a sandbox's filter (seccomp) refusing a call it does not
        // know; taken as such when the read by path is not refused too.
        if (nLength >= 0 || (errno != ENOSYS && errno != EPERM))
            return nLength;
        const int nCallError = errno;
        strPath.assign(strFolder);
        if (strPath.empty() || strPath.back() != '/')
            strPath.push_back('/');
        strPath.append(pszName);
        const long nByPath = ::getxattr(strPath.c_str(), DOSATTRIB_NAME, value, sizeof value);
        if (nForced == 0 && (nCallError == ENOSYS || nByPath >= 0 || errno != EPERM))
            g_bNoGetXattrAt.store(true, std::memory_order_relaxed);
        return nByPath;
    }
    strPath.assign(strFolder);
    if (strPath.empty() || strPath.back() != '/')
        strPath.push_back('/');
    strPath.append(pszName);
    return ::getxattr(strPath.c_str(), DOSATTRIB_NAME, value, sizeof value);
}

// The first eight upper-cased bytes of a name, packed so that comparing keys compares those bytes
// (a shorter name is padded with zeros, which no name holds): most names are told apart by it.
uint64_t SortKey(std::string_view strName)
{
    uint64_t qwKey = 0;
    const size_t nLength = std::min<size_t>(strName.size(), 8);
    for (size_t i = 0; i < 8; ++i)
        qwKey = (qwKey << 8) | (i < nLength ? UPPER.bytes[static_cast<unsigned char>(strName[i])] : 0);
    return qwKey;
}

// Points the entries at their names (without their zeros) once all names are in place, and sorts:
// small keys are sorted, and the entries then move once each.
void SortListing(std::vector<CFindData>& entries, const std::string& strNames, const std::vector<uint32_t>& offsets)
{
    struct CKey {
        uint64_t qwKey;
        uint32_t nIndex;
    };
    thread_local std::vector<CKey> t_keys;
    thread_local std::vector<CFindData> t_sorted;
    const char* pNames = strNames.data();
    const size_t nCount = entries.size();
    t_keys.clear();
    for (size_t i = 0; i < nCount; ++i) {
        const size_t nBegin = offsets[i];
        const size_t nEnd = (i + 1 < nCount ? offsets[i + 1] : strNames.size()) - 1;
        entries[i].strName = std::string_view(pNames + nBegin, nEnd - nBegin);
        t_keys.push_back({SortKey(entries[i].strName), static_cast<uint32_t>(i)});
    }
    std::sort(t_keys.begin(), t_keys.end(), [&entries](const CKey& a, const CKey& b) {
        if (a.qwKey != b.qwKey)
            return a.qwKey < b.qwKey;
        return NameLess(entries[a.nIndex].strName, entries[b.nIndex].strName);
    });
    t_sorted.clear();
    for (const CKey& key : t_keys)
        t_sorted.push_back(entries[key.nIndex]);
    entries.swap(t_sorted);
}

} // namespace

CUniqueFd OpenFolder(const std::string& strPath) { return OpenFolderAt(WHOLE_PATH, strPath.c_str()); }

CUniqueFd OpenFolderAt(int fdFolder, const char* pszName) { return OpenSubFolder(fdFolder, pszName, true); }

bool FolderStillExists(int fdFolder)
{
    struct stat st;
    if (::fstat(fdFolder, &st) != 0)
        return RecordErrno();
    if (st.st_nlink == 0) {
        SetLastError(ENOENT);
        return false;
    }
    return true;
}

bool EnumerateFolder(const std::string& strFolder, CFolderListing& listing)
{
    const CUniqueFd fdDir(OpenFolder(strFolder));
    if (!fdDir) {
        listing.Clear();
        return false;
    }
    return EnumerateFolderAt(fdDir.Get(), strFolder, listing, true);
}

bool EnumerateFolderAt(int fdDir, const std::string& strFolder, CFolderListing& listing, bool bReadDos)
{
    listing.Clear();

    char* pBuffer = DirBuffer();
    if (::lseek(fdDir, 0, SEEK_SET) < 0)
        return RecordErrno();

    // A device found to keep no user extended attributes is not asked again in this listing.
    bool bHaveNoXattrDevice = false;
    dev_t nNoXattrDevice = 0;

    const bool bRead = ForEachDirRecord(fdDir, pBuffer, DIR_BUFFER_SIZE, [&](const CDirRecord& record) {
        const char* pszName = record.szName;
        CFindData data;
        struct stat st;
        bool bHaveStat = false;
        if (record.nType == DT_UNKNOWN) {
            // The file system does not type its records: find links first.
            if (::fstatat(fdDir, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return true;   // gone since the folder was read
            if (S_ISLNK(st.st_mode))
                data.bLink = true;
            else
                bHaveStat = true;
        } else {
            data.bLink = record.nType == DT_LNK;
        }
        if (!bHaveStat && ::fstatat(fdDir, pszName, &st, 0) != 0) {
            // A dangling link (or a loop, or a target we may not look at), or a name that
            // has gone: look at the name itself.
            if (::fstatat(fdDir, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return true;
            data.bLink = S_ISLNK(st.st_mode);
            FillFromStat(data, st);
            if (data.bLink) {
                data.nKind = EFileKind::OTHER;
                data.qwSize = 0;
            }
            data.dwAttributes = MakeAttributeWord(st, pszName[0] == '.', nullptr);
        } else {
            FillFromStat(data, st);
            uint32_t dwDos = 0;
            bool bHaveDos = false;
            if (data.nKind != EFileKind::OTHER && !bReadDos) {
                data.bDosPending = true;
            } else if (data.nKind != EFileKind::OTHER && !(bHaveNoXattrDevice && nNoXattrDevice == st.st_dev)) {
                char value[DOSATTRIB_MAX];
                const long nLength = ReadDosValueAt(fdDir, pszName, strFolder, listing.m_strPath, value);
                if (nLength >= 0) {
                    bHaveDos = ParseDosAttrib(value, static_cast<size_t>(nLength), dwDos);
                } else if (errno == ENOTSUP) {
                    bHaveNoXattrDevice = true;
                    nNoXattrDevice = st.st_dev;
                }
            }
            data.dwAttributes = MakeAttributeWord(st, pszName[0] == '.', bHaveDos ? &dwDos : nullptr);
        }
        listing.Add(pszName, std::strlen(pszName), data);
        return true;
    });
    if (!bRead) {
        RecordErrno();
        listing.Clear();
        return false;
    }

    SortListing(listing.m_entries, listing.m_strNames, listing.m_nameOffsets);
    return true;
}

bool EnumerateKindsAt(int fdDir, CFolderListing& listing)
{
    listing.Clear();
    char* pBuffer = DirBuffer();
    if (::lseek(fdDir, 0, SEEK_SET) < 0)
        return RecordErrno();
    const bool bRead = ForEachDirRecord(fdDir, pBuffer, DIR_BUFFER_SIZE, [&](const CDirRecord& record) {
        const char* pszName = record.szName;
        CFindData data;
        struct stat st;
        switch (record.nType) {
        case DT_REG:
            data.nKind = EFileKind::FILE;
            break;
        case DT_DIR:
            if (::fstatat(fdDir, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return true;   // gone since the folder was read
            FillFromStat(data, st);
            break;
        case DT_LNK:
        case DT_UNKNOWN:
            if (::fstatat(fdDir, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return true;
            data.bLink = S_ISLNK(st.st_mode);
            if (data.bLink && ::fstatat(fdDir, pszName, &st, 0) != 0) {
                data.nKind = EFileKind::OTHER;   // dangling
                break;
            }
            FillFromStat(data, st);
            break;
        default:
            data.nKind = EFileKind::OTHER;   // a device, pipe or socket
            break;
        }
        data.qwSize = 0;
        data.nWriteTime = 0;
        listing.Add(pszName, std::strlen(pszName), data);
        return true;
    });
    if (!bRead) {
        RecordErrno();
        listing.Clear();
        return false;
    }
    SortListing(listing.m_entries, listing.m_strNames, listing.m_nameOffsets);
    return true;
}

uint32_t ReadAttributesAt(int fdFolder, const std::string& strFolder, const CFindData& data)
{
    if (!data.bDosPending)
        return data.dwAttributes;
    // One buffer per thread, so that repeated calls reuse its capacity without sharing it between
    // threads.
    thread_local std::string t_strPath;
    char value[DOSATTRIB_MAX];
    long nLength;
    // The entry's name is relative to strFolder, so without a descriptor the full path is built
    // here: "/data" and "a.txt" give "/data/a.txt". ReadDosValueAt would take the bare name as a
    // whole path and look in the current folder.
    if (fdFolder == WHOLE_PATH) {
        t_strPath.assign(strFolder);
        if (t_strPath.empty() || t_strPath.back() != '/')
            t_strPath.push_back('/');
        t_strPath.append(data.strName);
        nLength = ::getxattr(t_strPath.c_str(), DOSATTRIB_NAME, value, sizeof value);
    } else {
        // The view's data serves as a C string, which relies on the zero kept after each name in
        // the listing. The listing must therefore still be alive and not refilled.
        nLength = ReadDosValueAt(fdFolder, data.strName.data(), strFolder, t_strPath, value);
    }
    uint32_t dwDos = 0;
    // A failed read or an unreadable value is not reported: the caller gets the word from the
    // listing.
    if (nLength < 0 || !ParseDosAttrib(value, static_cast<size_t>(nLength), dwDos))
        return data.dwAttributes;
    return AddDosAttributes(data.dwAttributes, data.nKind == EFileKind::FILE, dwDos);
}

bool LookUpStampAt(int fdFolder, const char* pszName, CFileStamp& stamp)
{
    struct stat st;
    // The flag 0 follows links, so a dangling one fails with ENOENT. The stamp is written only
    // after success and keeps its old contents on failure.
    if (::fstatat(fdFolder, pszName, &st, 0) != 0)
        return RecordErrno();
    stamp.nKind = KindOf(st.st_mode);
    // Only the owner's write bit counts: mode 0444 is read-only, 0644 is not, and 0464 is
    // read-only although the group may write.
    stamp.bReadOnly = S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
    stamp.qwSize = stamp.nKind == EFileKind::FOLDER ? 0 : static_cast<uint64_t>(st.st_size);
    stamp.nWriteTime = static_cast<int64_t>(st.st_mtim.tv_sec);
    stamp.nDevice = st.st_dev;
    stamp.nInode = st.st_ino;
    return true;
}

bool LookUpFile(const std::string& strPath, CFindData& data)
{
    data = CFindData{};
    struct stat st;
    // lstat comes first because stat alone could not tell that the name is a link. Only a link
    // costs the second call, which replaces its status with the target's.
    if (::lstat(strPath.c_str(), &st) != 0)
        return RecordErrno();
    if (S_ISLNK(st.st_mode)) {
        data.bLink = true;
        if (::stat(strPath.c_str(), &st) != 0)
            return RecordErrno();   // a dangling link: nothing there
    }
    FillFromStat(data, st);
    uint32_t dwDos = 0;
    bool bUnsupported = false;
    const bool bHaveDos = data.nKind != EFileKind::OTHER && ReadDosAttrib(strPath.c_str(), dwDos, bUnsupported);
    data.dwAttributes = MakeAttributeWord(st, IsDotName(strPath), bHaveDos ? &dwDos : nullptr);
    return true;
}

bool IsFolder(const std::string& strPath)
{
    struct stat st;
    if (::stat(strPath.c_str(), &st) != 0)
        return RecordErrno();
    // The path exists but is something else, so no system call has failed and the error must be
    // set by hand.
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ENOTDIR);
        return false;
    }
    return true;
}

uint32_t GetFileAttributes(const std::string& strPath)
{
    struct stat st;
    if (::stat(strPath.c_str(), &st) != 0) {
        RecordErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    uint32_t dwDos = 0;
    bool bUnsupported = false;
    // A missing or unreadable DOS attribute is no failure here; the word then rests on the stat
    // and the name.
    const bool bHaveDos = KindOf(st.st_mode) != EFileKind::OTHER && ReadDosAttrib(strPath.c_str(), dwDos, bUnsupported);
    return MakeAttributeWord(st, IsDotName(strPath), bHaveDos ? &dwDos : nullptr);
}

} // namespace platform
