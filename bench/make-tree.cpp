// Builds the benchmark trees, changes a tenth of a tree's files for the sync benchmark, and lists a
// tree by content to check each copy.
//   make-tree create DIR FILES FOLDERS SIZE   files of SIZE bytes (0 = mixed sizes) spread over FOLDERS folders
//   make-tree deep DIR FILES PER_FOLDER MAX   a tree of ten sub folders to a folder, about PER_FOLDER
//                                              files in each folder, sizes 0 to MAX bytes
//   make-tree change DIR                       rewrites every tenth file with a newer time
//   make-tree digest DIR                       one line per entry, sorted: type, size and content hash
//                                              of each file, target of each link, each folder
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Contents and mixed sizes draw from this one state, which starts at a fixed value, so equal
// arguments build equal trees. It must not be zero, as the shifts and XORs below would then give
// zero for ever.
uint64_t g_qwState = 0x9E3779B97F4A7C15ull;

uint64_t Next()
{
    g_qwState ^= g_qwState >> 12;
    g_qwState ^= g_qwState << 25;
    g_qwState ^= g_qwState >> 27;
    return g_qwState * 0x2545F4914F6CDD1Dull;
}

// Writes whole 8-byte blocks only, so up to 7 bytes at the end get no new random data. Callers
// therefore ask for 8 bytes more than they need: for 10 bytes the buffer has 18, and the two
// blocks cover 16.
void Fill(std::vector<char>& buffer, size_t nSize)
{
    buffer.resize(nSize);
    for (size_t i = 0; i + 8 <= nSize; i += 8) {
        uint64_t q = Next();
        std::memcpy(&buffer[i], &q, 8);
    }
}

// Repeats the buffer until nSize bytes are written. A 3 MiB file from a buffer of 1 MiB + 8 bytes
// takes two full writes and one of 1048560 bytes.
bool WriteAll(const std::string& strPath, const std::vector<char>& buffer, size_t nSize)
{
    int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    size_t nDone = 0;
    while (nDone < nSize) {
        size_t nChunk = std::min(buffer.size(), nSize - nDone);
        ssize_t n = ::write(fd, buffer.data(), nChunk);
        // A write of 0 bytes also counts as a failure, because the loop would make no progress.
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        nDone += static_cast<size_t>(n);
    }
    // An error that shows up only on closing makes the file count as not written.
    return ::close(fd) == 0;
}

// Mixed sizes: mostly small files, some large (0 B to 8 MiB, about 200 KiB on average).
size_t MixedSize()
{
    // The draw picks a size band with shares of 50, 40, 9 and 1 percent; r = 950 gives 128 KiB up
    // to just under 1152 KiB.
    const uint64_t r = Next() % 1000;
    if (r < 500)
        return Next() % 4096;
    if (r < 900)
        return 4096 + Next() % (128 * 1024);
    if (r < 990)
        return 128 * 1024 + Next() % (1024 * 1024);
    return 1024 * 1024 + Next() % (7 * 1024 * 1024);
}

// Deals the files out in turn: with 3 folders, files 0, 3 and 6 go to d0000. nFolders must not be
// zero, since the file number is divided by it.
int Create(const std::string& strDir, long nFiles, long nFolders, size_t nSize)
{
    ::mkdir(strDir.c_str(), 0755);
    std::vector<char> buffer;
    const size_t nChunk = 1 << 20;
    for (long i = 0; i < nFiles; ++i) {
        char szFolder[32];
        std::snprintf(szFolder, sizeof szFolder, "/d%04ld", i % nFolders);
        const std::string strFolder = strDir + szFolder;
        // The first nFolders files are each the first of their folder, so the folder is made just
        // in time. A folder that exists already does no harm.
        if (i < nFolders)
            ::mkdir(strFolder.c_str(), 0755);
        const size_t nFileSize = nSize ? nSize : MixedSize();
        Fill(buffer, std::min(nFileSize, nChunk) + 8);
        char szName[32];
        std::snprintf(szName, sizeof szName, "/f%07ld.dat", i);
        if (!WriteAll(strFolder + szName, buffer, nFileSize)) {
            std::perror(szName);
            return 1;
        }
    }
    return 0;
}

// Folders numbered breadth first, ten to a parent: folder 0 is DIR, the parent of folder j is
// (j - 1) / 10. Every folder gets its share of the files (none is left empty: copy tools that skip
// empty folders would otherwise differ), and the names carry the file's number as in Create.
int CreateDeep(const std::string& strDir, long nFiles, long nPerFolder, size_t nMaxSize)
{
    const long nFolders = std::max(1L, (nFiles + nPerFolder / 2) / nPerFolder);
    std::vector<std::string> paths(static_cast<size_t>(nFolders));
    paths[0] = strDir;
    ::mkdir(strDir.c_str(), 0755);
    for (long j = 1; j < nFolders; ++j) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "/d%ld", (j - 1) % 10);
        paths[static_cast<size_t>(j)] = paths[static_cast<size_t>((j - 1) / 10)] + szName;
        if (::mkdir(paths[static_cast<size_t>(j)].c_str(), 0755) != 0) {
            std::perror(paths[static_cast<size_t>(j)].c_str());
            return 1;
        }
    }
    std::vector<char> buffer;
    for (long j = 0; j < nFolders; ++j) {
        const long nFirst = j * nFiles / nFolders, nEnd = (j + 1) * nFiles / nFolders;
        for (long i = nFirst; i < nEnd; ++i) {
            const size_t nFileSize = static_cast<size_t>(Next() % (nMaxSize + 1));
            Fill(buffer, nFileSize + 8);
            char szName[32];
            std::snprintf(szName, sizeof szName, "/f%07ld.dat", i);
            if (!WriteAll(paths[static_cast<size_t>(j)] + szName, buffer, nFileSize)) {
                std::perror(szName);
                return 1;
            }
        }
    }
    return 0;
}

struct SEntry {
    std::string strPath; // relative to the listed folder, "." for itself
    char cType;          // f file, d folder, l link, o other
    std::string strText; // size and hash of a file, target of a link
};

bool ListTree(const std::string& strRoot, const std::string& strRelative, std::vector<SEntry>& entries)
{
    const std::string strDir = strRelative == "." ? strRoot : strRoot + "/" + strRelative;
    DIR* pDir = ::opendir(strDir.c_str());
    if (!pDir) {
        std::perror(strDir.c_str());
        return false;
    }
    std::vector<std::string> names;
    while (dirent* pEntry = ::readdir(pDir)) {
        if (std::strcmp(pEntry->d_name, ".") != 0 && std::strcmp(pEntry->d_name, "..") != 0)
            names.emplace_back(pEntry->d_name);
    }
    ::closedir(pDir);
    for (const std::string& strName : names) {
        const std::string strPath = strRelative == "." ? strName : strRelative + "/" + strName;
        struct stat st;
        if (::lstat((strRoot + "/" + strPath).c_str(), &st) != 0) {
            std::perror(strPath.c_str());
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            entries.push_back({strPath, 'd', ""});
            if (!ListTree(strRoot, strPath, entries))
                return false;
        } else if (S_ISREG(st.st_mode)) {
            entries.push_back({strPath, 'f', ""});
        } else if (S_ISLNK(st.st_mode)) {
            char szTarget[4096];
            const ssize_t n = ::readlink((strRoot + "/" + strPath).c_str(), szTarget, sizeof szTarget);
            entries.push_back({strPath, 'l', std::string(szTarget, n > 0 ? static_cast<size_t>(n) : 0)});
        } else {
            entries.push_back({strPath, 'o', ""});
        }
    }
    return true;
}

// Size and a 64-bit hash of the whole content (eight bytes at a time, each mixed in; the tail
// padded with its length), or "unreadable".
std::string HashFile(const std::string& strPath, std::vector<char>& buffer)
{
    int fd = ::open(strPath.c_str(), O_RDONLY);
    if (fd < 0)
        return "unreadable";
    buffer.resize(1 << 20);
    uint64_t qwHash = 0x84222325CBF29CE4ull, qwSize = 0;
    for (;;) {
        // The buffer is filled whole but at the end, so that the padding below falls at the end only.
        size_t n = 0;
        while (n < buffer.size()) {
            const ssize_t nRead = ::read(fd, buffer.data() + n, buffer.size() - n);
            if (nRead < 0) {
                ::close(fd);
                return "unreadable";
            }
            if (nRead == 0)
                break;
            n += static_cast<size_t>(nRead);
        }
        if (n == 0)
            break;
        size_t nRead = n;
        while (nRead % 8 != 0)
            buffer[nRead++] = 0;
        for (size_t i = 0; i < nRead; i += 8) {
            uint64_t q;
            std::memcpy(&q, &buffer[i], 8);
            qwHash = (qwHash ^ q) * 0x100000001B3ull;
            qwHash ^= qwHash >> 29;
        }
        qwSize += n;
        if (n < buffer.size())
            break;
    }
    ::close(fd);
    qwHash = (qwHash ^ qwSize) * 0x9E3779B97F4A7C15ull;
    char szText[48];
    std::snprintf(szText, sizeof szText, "%llu %016llx", static_cast<unsigned long long>(qwSize),
                  static_cast<unsigned long long>(qwHash));
    return szText;
}

int Digest(const std::string& strRoot)
{
    std::vector<SEntry> entries;
    if (!ListTree(strRoot, ".", entries))
        return 1;
    std::sort(entries.begin(), entries.end(), [](const SEntry& a, const SEntry& b) { return a.strPath < b.strPath; });
    // The files are read on a few threads (the listing of a million files is read in seconds).
    std::atomic<size_t> nNext{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            std::vector<char> buffer;
            for (size_t i; (i = nNext.fetch_add(1)) < entries.size();) {
                if (entries[i].cType == 'f')
                    entries[i].strText = HashFile(strRoot + "/" + entries[i].strPath, buffer);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const SEntry& entry : entries)
        std::printf("%c %s %s\n", entry.cType, entry.strText.c_str(), entry.strPath.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The counter is passed by reference through the recursion, so every tenth file is counted over
// the whole tree and not per folder.
int Change(const std::string& strDir, long& nCounter)
{
    DIR* pDir = ::opendir(strDir.c_str());
    if (!pDir)
        return 1;
    std::vector<std::string> names;
    // The names are collected and the folder closed before any file is rewritten or sub folder
    // entered, so only one folder is open at a time.
    while (dirent* pEntry = ::readdir(pDir)) {
        if (pEntry->d_name[0] != '.')
            names.emplace_back(pEntry->d_name);
    }
    ::closedir(pDir);
    std::vector<char> buffer;
    for (const std::string& strName : names) {
        const std::string strPath = strDir + "/" + strName;
        struct stat st;
        if (::stat(strPath.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (Change(strPath, nCounter) != 0)
                return 1;
            continue;
        }
        // Files 0, 10, 20 and so on are rewritten, so 25 files give 3 changes.
        if (nCounter++ % 10 != 0)
            continue;
        Fill(buffer, static_cast<size_t>(st.st_size) + 8);
        if (!WriteAll(strPath, buffer, static_cast<size_t>(st.st_size)))
            return 1;
        // The new time counts from the file's old time, not from the clock, so it is later even
        // for a tree made a moment ago.
        struct timespec times[2] = {{st.st_mtim.tv_sec + 10, 0}, {st.st_mtim.tv_sec + 10, 0}};
        ::utimensat(AT_FDCWD, strPath.c_str(), times, 0);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "create") == 0)
        return Create(argv[2], std::atol(argv[3]), std::atol(argv[4]), static_cast<size_t>(std::atoll(argv[5])));
    if (argc == 6 && std::strcmp(argv[1], "deep") == 0)
        return CreateDeep(argv[2], std::atol(argv[3]), std::max(1L, std::atol(argv[4])), static_cast<size_t>(std::atoll(argv[5])));
    if (argc == 3 && std::strcmp(argv[1], "digest") == 0)
        return Digest(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "change") == 0) {
        long nCounter = 0;
        return Change(argv[2], nCounter);
    }
    std::fprintf(stderr, "usage: make-tree create DIR FILES FOLDERS SIZE | make-tree deep DIR FILES PER_FOLDER MAX\n"
                         "       | make-tree change DIR | make-tree digest DIR\n");
    return 2;
}
