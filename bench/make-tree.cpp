// Builds the benchmark trees, and changes a tenth of a tree's files for the sync benchmark.
//   make-tree create DIR FILES FOLDERS SIZE   files of SIZE bytes (0 = mixed sizes) spread over FOLDERS folders
//   make-tree change DIR                       rewrites every tenth file with a newer time
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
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
    // A SIZE that is not a number reads as 0 and so means mixed sizes.
    if (argc == 6 && std::strcmp(argv[1], "create") == 0)
        return Create(argv[2], std::atol(argv[3]), std::atol(argv[4]), static_cast<size_t>(std::atoll(argv[5])));
    if (argc == 3 && std::strcmp(argv[1], "change") == 0) {
        long nCounter = 0;
        return Change(argv[2], nCounter);
    }
    std::fprintf(stderr, "usage: make-tree create DIR FILES FOLDERS SIZE | make-tree change DIR\n");
    return 2;
}
