// Enumeration and single look-ups: EnumerateFolder, LookUpFile, IsFolder, GetFileAttributes.
#include "platform/DosAttributes.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

// getxattrat (Linux 6.13) reads an extended attribute relative to a folder descriptor, which saves
// the kernel the walk down the whole path for every entry. Older kernels answer ENOSYS and the
// listing falls back to getxattr on folder + "/" + name. New system calls share one number on all
// architectures but alpha.
#if !defined(__NR_getxattrat) && !defined(__alpha__)
#define __NR_getxattrat 464
#endif

namespace platform {

namespace {

constexpr size_t DIR_BUFFER_SIZE = 64 * 1024;

struct CXattrArgs {   // struct xattr_args of <linux/xattr.h>
    uint64_t qwValue;
    uint32_t dwSize;
    uint32_t dwFlags;
};

std::atomic<bool> g_bNoGetXattrAt{false};

// The directory record of getdents64 (struct linux_dirent64).
struct CDirRecord {
    uint64_t qwInode;
    int64_t nOffset;
    unsigned short nRecordLength;
    unsigned char nType;
    char szName[1];
};

struct CUpperTable {
    unsigned char bytes[256];
    constexpr CUpperTable() : bytes()
    {
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<unsigned char>(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
    }
};
constexpr CUpperTable UPPER;

// Names by their ASCII upper-cased bytes, ties by raw bytes (unsigned).
bool NameLess(std::string_view a, std::string_view b)
{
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

void FillFromStat(CFindData& data, const struct stat& st)
{
    data.nKind = KindOf(st.st_mode);
    data.qwSize = data.nKind == EFileKind::FOLDER ? 0 : static_cast<uint64_t>(st.st_size);
    data.nWriteTime = static_cast<int64_t>(st.st_mtim.tv_sec);
    data.nDevice = st.st_dev;
    data.nInode = st.st_ino;
}

} // namespace

bool EnumerateFolder(const std::string& strFolder, CFolderListing& listing)
{
    listing.m_entries.clear();
    listing.m_strNames.clear();
    listing.m_nameOffsets.clear();

    const int fdDir = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdDir < 0)
        return RecordErrno();
    if (listing.m_dirBuffer.size() < DIR_BUFFER_SIZE)
        listing.m_dirBuffer.resize(DIR_BUFFER_SIZE);

    // Prefix for path-based look-ups, set up on first use.
    size_t nPrefix = 0;
    bool bPrefixReady = false;
    // A device found to keep no user extended attributes is not asked again in this listing.
    bool bHaveNoXattrDevice = false;
    dev_t nNoXattrDevice = 0;

    for (;;) {
        const long nRead = ::syscall(SYS_getdents64, fdDir, listing.m_dirBuffer.data(), listing.m_dirBuffer.size());
        if (nRead < 0) {
            RecordErrno();
            ::close(fdDir);
            listing.m_entries.clear();
            listing.m_strNames.clear();
            listing.m_nameOffsets.clear();
            return false;
        }
        if (nRead == 0)
            break;
        for (long nPos = 0; nPos < nRead;) {
            const auto* pRecord = reinterpret_cast<const CDirRecord*>(listing.m_dirBuffer.data() + nPos);
            nPos += pRecord->nRecordLength;
            const char* pszName = pRecord->szName;

            CFindData data;
            struct stat st;
            bool bHaveStat = false;
            if (pRecord->nType == DT_UNKNOWN) {
                // The file system does not type its records: find links first.
                if (::fstatat(fdDir, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;   // gone since the folder was read
                if (S_ISLNK(st.st_mode))
                    data.bLink = true;
                else
                    bHaveStat = true;
            } else {
                data.bLink = pRecord->nType == DT_LNK;
            }
            if (!bHaveStat && ::fstatat(fdDir, pszName, &st, 0) != 0) {
                // A dangling link (or a loop, or a target we may not look at), or a name that
                // has gone: look at the name itself.
                if (::fstatat(fdDir, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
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
                if (data.nKind != EFileKind::OTHER && !(bHaveNoXattrDevice && nNoXattrDevice == st.st_dev)) {
                    char value[DOSATTRIB_MAX];
                    long nLength = -1;
                    if (!g_bNoGetXattrAt.load(std::memory_order_relaxed)) {
                        CXattrArgs args{reinterpret_cast<uint64_t>(value), sizeof value, 0};
                        nLength = ::syscall(__NR_getxattrat, fdDir, pszName, 0, DOSATTRIB_NAME, &args, sizeof args);
                        if (nLength < 0 && errno == ENOSYS)
                            g_bNoGetXattrAt.store(true, std::memory_order_relaxed);
                    }
                    if (g_bNoGetXattrAt.load(std::memory_order_relaxed)) {
                        if (!bPrefixReady) {
                            listing.m_strPath.assign(strFolder);
                            if (listing.m_strPath.empty() || listing.m_strPath.back() != '/')
                                listing.m_strPath.push_back('/');
                            nPrefix = listing.m_strPath.size();
                            bPrefixReady = true;
                        }
                        listing.m_strPath.resize(nPrefix);
                        listing.m_strPath.append(pszName);
                        nLength = ::getxattr(listing.m_strPath.c_str(), DOSATTRIB_NAME, value, sizeof value);
                    }
                    if (nLength >= 0) {
                        bHaveDos = ParseDosAttrib(value, static_cast<size_t>(nLength), dwDos);
                    } else if (errno == ENOTSUP) {
                        bHaveNoXattrDevice = true;
                        nNoXattrDevice = st.st_dev;
                    }
                }
                data.dwAttributes = MakeAttributeWord(st, pszName[0] == '.', bHaveDos ? &dwDos : nullptr);
            }
            listing.m_nameOffsets.push_back(static_cast<uint32_t>(listing.m_strNames.size()));
            listing.m_strNames.append(pszName);
            listing.m_entries.push_back(data);
        }
    }
    ::close(fdDir);

    // The names are in place now; point the entries at them and sort.
    const char* pNames = listing.m_strNames.data();
    const size_t nCount = listing.m_entries.size();
    for (size_t i = 0; i < nCount; ++i) {
        const size_t nBegin = listing.m_nameOffsets[i];
        const size_t nEnd = i + 1 < nCount ? listing.m_nameOffsets[i + 1] : listing.m_strNames.size();
        listing.m_entries[i].strName = std::string_view(pNames + nBegin, nEnd - nBegin);
    }
    std::sort(listing.m_entries.begin(), listing.m_entries.end(),
              [](const CFindData& a, const CFindData& b) { return NameLess(a.strName, b.strName); });
    return true;
}

bool LookUpFile(const std::string& strPath, CFindData& data)
{
    data = CFindData{};
    struct stat st;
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
    const bool bHaveDos = KindOf(st.st_mode) != EFileKind::OTHER && ReadDosAttrib(strPath.c_str(), dwDos, bUnsupported);
    return MakeAttributeWord(st, IsDotName(strPath), bHaveDos ? &dwDos : nullptr);
}

} // namespace platform
