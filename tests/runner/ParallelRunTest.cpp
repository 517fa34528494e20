// Runs with several threads against the one-thread run, on generated cases: a seeded generator
// makes a source tree and a destination's state before the run (nested folders, mixed sizes,
// read-only and special files, links, names with spaces and non-ASCII bytes, a file where a
// destination folder belongs) and a batch (copy, sync, backups, flattened and kept structure,
// several entries onto one destination, a deletion and a script between copies). Each case runs
// on identical trees with 1 and with 8 threads; the trees afterwards (names, kinds, contents,
// modes, times, DOS attributes, link targets), the logs, the questions and the order in which the
// display's fields change must be equal, also when the run is stopped: by the error maximum, by
// Cancel at a chosen moment, by a Yes to an error question. A run ends with no descriptor left
// open (the threads hold the files that copies replace until they are committed).
// TARVEX_PARALLEL_SEEDS=N runs more seeds (bench/parallel-equivalence.sh).
#include "CDescriptorLimit.h"
#include "PlatformTestHooks.h"
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "runner/CRunDriver.h"
#include "runner/RunMode.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// What a stop does in a case.
enum class EStop { NONE, ERROR_MAXIMUM, CANCEL, YES };

const char* const NAME_PARTS[] = {"a", "b", "Report", "x y", "caf\xc3\xa9", "\xff" "odd", "n.1", "data"};
const char* const EXTENSIONS[] = {".txt", ".dat", ".bin", "", ".TXT"};

class CCaseGenerator {
public:
    CCaseGenerator(unsigned nSeed, const std::string& strRoot) : m_random(nSeed), m_strRoot(strRoot) {}

    int Pick(int nCount) { return std::uniform_int_distribution<int>(0, nCount - 1)(m_random); }
    bool Chance(int nPercent) { return Pick(100) < nPercent; }

    std::string FileName()
    {
        // Names that are each other's backup names ("r.txt" keeps "r1.txt", "README" "1README").
        static const char* const BACKUP_NAMES[] = {"r.txt", "r1.txt", "r2.txt", "README", "1README"};
        if (Chance(30))
            return BACKUP_NAMES[Pick(std::size(BACKUP_NAMES))];
        return std::string(NAME_PARTS[Pick(std::size(NAME_PARTS))]) + std::to_string(Pick(6)) +
               EXTENSIONS[Pick(std::size(EXTENSIONS))];
    }

    std::string Content()
    {
        static const size_t SIZES[] = {0, 1, 100, 4096, 70000, 300000};
        std::string strContent(SIZES[Pick(std::size(SIZES))], 'c');
        for (char& c : strContent)
            c = static_cast<char>('a' + Pick(26));
        return strContent;
    }

    int64_t Time() { return 1'600'000'000 + Pick(4) * 1000; }

    // Hidden and archive (and read-only with a read-only mode) in the DOS attribute, as Samba
    // writes it. Owners may set user attributes of writable files only: a read-only file keeps
    // none but for root; a file system without user attributes keeps none either.
    static void MarkHidden(const std::string& strPath, bool bReadOnly)
    {
        const std::string strValue = bReadOnly ? "0x23" : "0x22";
        ::lsetxattr(strPath.c_str(), "user.DOSATTRIB", strValue.data(), strValue.size(), 0);
    }

    // One file with its content, mode, time and perhaps DOS attributes.
    void MakeFile(const std::string& strPath)
    {
        WriteFile(strPath, Content(), Chance(15) ? 0444 : 0644);
        SetWriteTime(strPath, Time(), Pick(3) * 1000);
        if (Chance(20))
            MarkHidden(strPath, (GetMode(strPath) & 0200) == 0);
    }

    void MakeTree(const std::string& strFolder, int nDepth)
    {
        MakeFolder(strFolder);
        const int nFiles = 2 + Pick(12);
        for (int i = 0; i < nFiles; ++i)
            MakeFile(strFolder + "/" + FileName());
        if (Chance(10))
            ::mkfifo((strFolder + "/pipe" + std::to_string(Pick(3)) + ".dat").c_str(), 0644);
        if (Chance(15))
            ::symlink("a0.txt", (strFolder + "/link" + std::to_string(Pick(3)) + ".txt").c_str());
        if (Chance(10))
            ::symlink("nowhere", (strFolder + "/dangling.txt").c_str());
        if (nDepth < 3) {
            const int nFolders = Pick(4);
            for (int i = 0; i < nFolders; ++i)
                MakeTree(strFolder + "/" + (i % 2 ? "sub " : "d\xc3\xa9") + std::to_string(i), nDepth + 1);
        }
    }

    // A destination's state before the run: some of the source's names, older, newer or
    // read-only, and a file where a sub folder would go.
    void MakeDestination(const std::string& strSource, const std::string& strDest)
    {
        DIR* pDir = ::opendir(strSource.c_str());
        if (!pDir)
            return;
        std::vector<std::pair<std::string, bool>> lstEntries;
        while (const dirent* pEntry = ::readdir(pDir)) {
            const std::string strName = pEntry->d_name;
            if (strName != "." && strName != "..")
                lstEntries.emplace_back(strName, pEntry->d_type == DT_DIR);
        }
        ::closedir(pDir);
        std::sort(lstEntries.begin(), lstEntries.end());
        for (const auto& [strName, bFolder] : lstEntries) {
            if (bFolder) {
                if (Chance(10))
                    WriteFile(strDest + "/" + strName, "in the way");
                else if (Chance(60))
                    MakeDestination(strSource + "/" + strName, strDest + "/" + strName);
            } else if (Chance(40)) {
                MakeFile(strDest + "/" + strName);
            }
        }
    }

    // The batch: 2 to 5 entries over the source and two destinations.
    void MakeBatch(CBatch& batch, const std::function<CDirCopy&(const std::string&, const std::string&, uint32_t,
                                                                std::initializer_list<std::string>)>& fnAdd)
    {
        (void)batch;
        const int nEntries = 2 + Pick(4);
        for (int i = 0; i < nEntries; ++i) {
            const std::string strDest = m_strRoot + (Chance(50) ? "/dst" : "/dst2");
            const int nKind = Pick(10);
            if (nKind == 0) {
                fnAdd(m_strRoot + "/script.sh", "", EF_DOS_BATCH, {});
                continue;
            }
            if (nKind == 1) {
                fnAdd(strDest, "", EF_NO_ATTRIBUTES | EF_DELETE | (Chance(50) ? EF_SUBFOLDERS : 0u), {"*.dat"});
                continue;
            }
            uint32_t dwFlags = Chance(80) ? EF_NO_ATTRIBUTES : (EF_ATTR_OR | EF_ATTR_HIDDEN | EF_ATTR_READONLY);
            if (Chance(70))
                dwFlags |= EF_SUBFOLDERS;
            if (Chance(70))
                dwFlags |= EF_KEEP_STRUCTURE;
            const int nMode = Pick(4);
            if (nMode == 1)
                dwFlags |= EF_SYNC;
            else if (nMode == 2)
                dwFlags |= EF_INCREMENTAL;
            else if (nMode == 3)
                dwFlags |= EF_INCREMENTAL | EF_SYNC;
            if (Chance(30))
                dwFlags |= EF_OVERWRITE_READONLY;
            if (Chance(50))
                fnAdd(m_strRoot + "/src", strDest, dwFlags | EF_ALL_TYPES, {"*.*"});
            else
                fnAdd(m_strRoot + "/src", strDest, dwFlags, {"*.txt", "*.bin"});
        }
    }

private:
    std::mt19937 m_random;
    std::string m_strRoot;
};

// Everything a tree holds, one line per object, in name order: kind, mode, size, time to the
// nanosecond, DOS attributes, link target, and a hash of the content.
void DescribeTree(const std::string& strPath, const std::string& strShown, std::ostringstream& out)
{
    struct stat st {};
    if (::lstat(strPath.c_str(), &st) != 0)
        return;
    out << strShown << " mode=" << std::oct << (st.st_mode & 0177777) << std::dec;
    if (S_ISLNK(st.st_mode)) {
        char szTarget[4096];
        const ssize_t n = ::readlink(strPath.c_str(), szTarget, sizeof szTarget);
        out << " -> " << std::string(szTarget, n > 0 ? static_cast<size_t>(n) : 0) << "\n";
        return;
    }
    char szDos[64];
    const ssize_t nDos = ::lgetxattr(strPath.c_str(), "user.DOSATTRIB", szDos, sizeof szDos);
    if (nDos > 0)
        out << " dos=" << std::string(szDos, static_cast<size_t>(nDos));
    if (!S_ISDIR(st.st_mode)) {
        // Times the case set or the run copied; what the script writes has the time of its run.
        if (S_ISREG(st.st_mode)) {
            out << " size=" << st.st_size << " mtime=";
            if (st.st_mtim.tv_sec < 1'700'000'000)
                out << st.st_mtim.tv_sec << "." << st.st_mtim.tv_nsec;
            else
                out << "now";
            out << " content=" << std::hash<std::string>()(ReadFile(strPath));
        }
        out << "\n";
        return;
    }
    out << "\n";
    std::vector<std::string> lstNames;
    if (DIR* pDir = ::opendir(strPath.c_str())) {
        while (const dirent* pEntry = ::readdir(pDir)) {
            const std::string strName = pEntry->d_name;
            if (strName != "." && strName != "..")
                lstNames.push_back(strName);
        }
        ::closedir(pDir);
    }
    std::sort(lstNames.begin(), lstNames.end());
    for (const std::string& strName : lstNames)
        DescribeTree(strPath + "/" + strName, strShown + "/" + strName, out);
}

class ParallelRunTest : public RunTest {
protected:
    struct COutcome {
        std::string m_strTree;
        std::string m_strLog;
        int m_nExitCode = 0;
        std::vector<std::string> m_lstQuestions;
        std::string m_strDisplay;   // every change of the current file, files left and progress, in order
    };

    // Builds case `nSeed` in the scratch folder and runs it with `nThreads`.
    COutcome RunCase(unsigned nSeed, int nThreads, EStop nStop)
    {
        RemoveTree(P("w"));
        CCaseGenerator generator(nSeed, P("w"));
        generator.MakeTree(P("w/src"), 0);
        generator.MakeDestination(P("w/src"), P("w/dst"));
        WriteFile(P("w/script.sh"), "echo made by the script >> '" + P("w/dst2/script.out") + "'\n", 0755);
        SetWriteTime(P("w/script.sh"), 1'600'000'000);
        while (m_batch.GetEntryCount() > 0)
            m_batch.RemoveEntryAt(0);
        generator.MakeBatch(m_batch, [this](const std::string& strSource, const std::string& strDest, uint32_t dwFlags,
                                            std::initializer_list<std::string> lstProcess) -> CDirCopy& {
            return AddEntry(strSource, strDest, dwFlags, 0, lstProcess);
        });
        // Where a stop falls is chosen by the seed, the same for both runs.
        const int nStopAt = 1 + generator.Pick(40);
        CRecordingDisplay display;
        m_options.m_nThreads = nThreads;
        m_options.m_nRunSwitches = nStop == EStop::ERROR_MAXIMUM ? RUN_SWITCH_I : 0;
        m_options.m_dwOptFlags = nStop == EStop::YES ? 0 : 1;
        if (nStop == EStop::YES)
            display.ScriptAnswers({false, true});
        std::atomic<CRunDriver*> pDriver{nullptr};
        int nShown = 0;
        COutcome outcome;
        const int nDescriptors = CDescriptorLimit::CountOpen();
        display.SetHook([&](EProgressField nField) {
            if (nField == EProgressField::CURRENT_FILE)
                outcome.m_strDisplay += display.GetCurrentFile() + "\n";
            else if (nField == EProgressField::FILES_LEFT || nField == EProgressField::PROGRESS_STEP)
                outcome.m_strDisplay += std::to_string(display.GetFilesLeft()) + " " +
                                        std::to_string(display.GetProgressPos()) + "\n";
            if (nStop == EStop::CANCEL && nField == EProgressField::CURRENT_FILE && ++nShown == nStopAt)
                if (CRunDriver* p = pDriver.load())
                    p->RequestStop();
        });
        {
            CRunDriver driver(m_batch, display, m_options);
            pDriver = &driver;
            if (driver.Start())
                driver.Join();
            driver.Close();
            pDriver = nullptr;
            outcome.m_nExitCode = driver.GetExitCode();
        }
        EXPECT_EQ(CDescriptorLimit::CountOpen(), nDescriptors) << "seed " << nSeed << ", " << nThreads << " threads";
        outcome.m_strLog = ReadFile(P("logs/job.log"));
        std::ostringstream tree;
        DescribeTree(P("w"), "", tree);
        outcome.m_strTree = tree.str();
        for (const CRecordingDisplay::CMessage& question : display.GetQuestions())
            outcome.m_lstQuestions.push_back(question.m_strText);
        return outcome;
    }

    void ExpectSameOutcome(unsigned nSeed, EStop nStop)
    {
        const COutcome one = RunCase(nSeed, 1, nStop);
        const COutcome eight = RunCase(nSeed, 8, nStop);
        EXPECT_EQ(one.m_strTree, eight.m_strTree) << "seed " << nSeed;
        EXPECT_EQ(one.m_strLog, eight.m_strLog) << "seed " << nSeed;
        EXPECT_EQ(one.m_nExitCode, eight.m_nExitCode) << "seed " << nSeed;
        EXPECT_EQ(one.m_lstQuestions, eight.m_lstQuestions) << "seed " << nSeed;
        // The dialog's current file, files left and bar move in the same order.
        EXPECT_EQ(one.m_strDisplay, eight.m_strDisplay) << "seed " << nSeed;
        if (one.m_strLog.find("****") != std::string::npos)
            ++m_nStopped;
    }
    int m_nStopped = 0;   // runs that a stop ended before their end

    static unsigned SeedCount(unsigned nDefault)
    {
        const char* pszSeeds = std::getenv("TARVEX_PARALLEL_SEEDS");
        return pszSeeds ? static_cast<unsigned>(std::strtoul(pszSeeds, nullptr, 10)) : nDefault;
    }
};

// Under a low descriptor limit ("ulimit -n 64", even 16) the threads never take what the run
// itself needs: eight threads give what one gives, wherever one completes (no "Too many open
// files"), on the generated cases and on wide trees of many files that copy, sync and back up.
TEST_F(ParallelRunTest, UnderALowDescriptorLimitEightThreadsLeaveWhatOneLeaves)
{
    for (const rlim_t nLimit : {rlim_t{64}, rlim_t{24}, rlim_t{16}}) {
        const CDescriptorLimit limit(nLimit);
        ASSERT_TRUE(limit.IsSet());
        for (unsigned nSeed = 1; nSeed <= SeedCount(6); ++nSeed) {
            ExpectSameOutcome(3000 + nSeed, nSeed % 3 == 0 ? EStop::ERROR_MAXIMUM : EStop::NONE);
            if (HasFailure())
                return;
        }
    }
    // Wide trees: 12 folders of 40 files with a sub folder each, and 150 files at the top; a copy,
    // then a sync and a backup over the copy after the sources changed.
    const uint32_t FLAGS[] = {EF_NO_ATTRIBUTES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE,
                              EF_NO_ATTRIBUTES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_SYNC,
                              EF_NO_ATTRIBUTES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_INCREMENTAL};
    for (const rlim_t nLimit : {rlim_t{64}, rlim_t{16}}) {
        std::string strLogs[2];
        std::string strTrees[2];
        for (const int nThreads : {1, 8}) {
            RemoveTree(P("w"));
            for (int d = 0; d < 12; ++d) {
                for (int f = 0; f < 40; ++f) {
                    const std::string strName = "w/src/d" + std::to_string(d) + "/f" + std::to_string(f);
                    WriteFile(P(strName), "file " + std::to_string(d * 100 + f));
                    WriteFile(P("w/src/d" + std::to_string(d) + "/e/g" + std::to_string(f)), "g");
                }
            }
            for (int f = 0; f < 150; ++f)
                WriteFile(P("w/src/t" + std::to_string(f)), "top");
            m_options.m_nThreads = nThreads;
            m_options.m_nRunSwitches = RUN_SWITCH_I;
            std::string& strLog = strLogs[nThreads == 1 ? 0 : 1];
            for (const uint32_t dwFlags : FLAGS) {
                while (m_batch.GetEntryCount() > 0)
                    m_batch.RemoveEntryAt(0);
                AddEntry(P("w/src"), P("w/dst"), dwFlags, 0, {"*.*"});
                // Changed sources for the sync and the backup (newer by a minute).
                if (dwFlags != FLAGS[0]) {
                    for (int d = 0; d < 12; ++d) {
                        WriteFile(P("w/src/d" + std::to_string(d) + "/f1"), "changed");
                        SetWriteTime(P("w/src/d" + std::to_string(d) + "/f1"), 2'000'000'000);
                    }
                }
                const CDescriptorLimit limit(nLimit);
                ASSERT_TRUE(limit.IsSet());
                const CRunResult result = Run();
                strLog += result.m_strLog;
                EXPECT_NE(result.m_strLog.find("Error Count: 0\r\n"), std::string::npos)
                    << nThreads << " threads, limit " << nLimit << ", flags " << dwFlags << "\n"
                    << result.m_strLog.substr(0, 3000);
            }
            std::ostringstream tree;
            DescribeTree(P("w"), "", tree);
            strTrees[nThreads == 1 ? 0 : 1] = tree.str();
        }
        EXPECT_EQ(strLogs[0], strLogs[1]) << "limit " << nLimit;
        EXPECT_EQ(strTrees[0], strTrees[1]) << "limit " << nLimit;
        if (HasFailure())
            return;
    }
}

TEST_F(ParallelRunTest, EightThreadsLeaveWhatOneLeaves)
{
    for (unsigned nSeed = 1; nSeed <= SeedCount(40); ++nSeed) {
        ExpectSameOutcome(nSeed, EStop::NONE);
        if (HasFailure())
            return;
    }
}

// Where the file system has no unnamed files, the threads only look ahead and the committer copies
// through named temporary files: the trees are equal, with no ".tvx" name left.
TEST_F(ParallelRunTest, NamedTemporaryFilesLeaveWhatOneLeaves)
{
    platform::ForceNamedTempFiles(true);
    for (unsigned nSeed = 1; nSeed <= SeedCount(10); ++nSeed) {
        ExpectSameOutcome(2000 + nSeed, nSeed % 2 ? EStop::CANCEL : EStop::NONE);
        if (HasFailure())
            break;
    }
    platform::ForceNamedTempFiles(false);
}

TEST_F(ParallelRunTest, StopsFallAtTheSameFile)
{
    for (unsigned nSeed = 1; nSeed <= SeedCount(15); ++nSeed) {
        for (const EStop nStop : {EStop::ERROR_MAXIMUM, EStop::CANCEL, EStop::YES})
            ExpectSameOutcome(1000 + nSeed, nStop);
        if (HasFailure())
            return;
    }
    // The cases stop runs, most of them before their end.
    EXPECT_GE(m_nStopped, static_cast<int>(SeedCount(15)));
}

} // namespace

namespace {

// A tmpfs of a given size mounted for one test (root only; IsMounted() false elsewhere).
class CSmallDisk {
public:
    CSmallDisk(const std::string& strPath, const char* pszSize) : m_strPath(strPath)
    {
        MakeFolder(strPath);
        const std::string strMount =
            std::string("mount -t tmpfs -o size=") + pszSize + " tvx-test '" + strPath + "' >/dev/null 2>&1";
        m_bMounted = ::geteuid() == 0 && std::system(strMount.c_str()) == 0;
    }
    ~CSmallDisk()
    {
        if (m_bMounted && std::system(("umount -l '" + m_strPath + "' >/dev/null 2>&1").c_str()) != 0)
            ADD_FAILURE() << "cannot unmount " << m_strPath;
    }
    CSmallDisk(const CSmallDisk&) = delete;
    CSmallDisk& operator=(const CSmallDisk&) = delete;
    bool IsMounted() const { return m_bMounted; }

private:
    std::string m_strPath;
    bool m_bMounted = false;
};

} // namespace

// A destination disk that fills up part of the way: the files that fit and the ones reported with
// "No space left on device" are those of one thread, whatever the threads copied ahead at once
// (large files, several at a time, and many small ones); nothing is left under a temporary name.
TEST_F(ParallelRunTest, OnAFullDiskEightThreadsLeaveWhatOneLeaves)
{
    struct CCase {
        const char* pszWhat;
        int nFiles;
        size_t nSize;
    };
    const CCase CASES[] = {
        {"large files", 10, size_t{5} << 20},
        {"small files", 60, size_t{1} << 19},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszWhat);
        std::string strLogs[2];
        std::string strTrees[2];
        for (const int nThreads : {1, 8}) {
            RemoveTree(P("w"));
            const CSmallDisk disk(P("w/disk"), "24m");
            if (!disk.IsMounted())
                GTEST_SKIP() << "needs root to mount a small tmpfs";
            for (int f = 0; f < c.nFiles; ++f)
                WriteFile(P("w/src/f" + std::to_string(100 + f)), std::string(c.nSize, static_cast<char>('a' + f % 26)));
            while (m_batch.GetEntryCount() > 0)
                m_batch.RemoveEntryAt(0);
            AddEntry(P("w/src"), P("w/disk/dst"), EF_NO_ATTRIBUTES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"});
            m_options.m_nThreads = nThreads;
            m_options.m_nRunSwitches = RUN_SWITCH_I;
            const CRunResult result = Run();
            strLogs[nThreads == 1 ? 0 : 1] = result.m_strLog;
            std::ostringstream tree;
            DescribeTree(P("w/disk"), "", tree);
            strTrees[nThreads == 1 ? 0 : 1] = tree.str();
            EXPECT_NE(result.m_strLog.find("No space left on device"), std::string::npos) << nThreads << " threads";
        }
        EXPECT_EQ(strLogs[0], strLogs[1]);
        EXPECT_EQ(strTrees[0], strTrees[1]);
        EXPECT_EQ(strTrees[0].find(".tvx"), std::string::npos) << strTrees[0];
        if (HasFailure())
            return;
    }
}
