// The counting pass with several threads against the one-thread pass: over seeded generated
// trees (deep and wide folders, links to folders up and across the tree, dangling links, pipes,
// folders without permissions, a destination inside the source, a mount inside the tree where
// the system lets the test make one, a source through another user's link) and every entry form (file types, named files, named
// folders, all-but, sub folders on and off, file and folder deletions, scripts, a missing
// source), the total and the pass's result must be those of one thread, also under a low
// descriptor limit; Stop Counting and a stop at a chosen count end both alike; the files-left
// field counts up one by one as with one thread; and no descriptor is left open.
#include "CDescriptorLimit.h"
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "platform/FolderEnum.h"
#include "runner/CEntryPlan.h"
#include "runner/CParallelCount.h"
#include "runner/CountingPass.h"
#include "runner/RunContext.h"

#include <dirent.h>
#include <random>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;
const char* const NAMES[] = {"a", "b1", "Report", "x y", "caf\xc3\xa9", "n.1"};
const char* const TYPES[] = {".txt", ".dat", ".TXT", "", ".bin"};

// What one count gave.
struct CCountOutcome {
    ECountResult m_nResult = ECountResult::COMPLETED;
    int32_t m_nCounter = 0;
    bool m_bByOnes = true;   // the files-left field went up one by one, as one thread shows it (and to 0 at Stop Counting)
    bool operator==(const CCountOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CCountOutcome& outcome)
{
    return out << "result " << static_cast<int>(outcome.m_nResult) << ", counter " << outcome.m_nCounter
               << (outcome.m_bByOnes ? "" : ", not by ones");
}

// Where a count is ended.
enum class EEnd { NONE, STOP_COUNTING, STOP };

class ParallelCountTest : public RunTest {
protected:
    // Counts the batch with `nThreads`; `nEndAt` > 0: Stop Counting or a stop once the field
    // shows that many.
    CCountOutcome Count(int nThreads, EEnd nEnd = EEnd::NONE, int32_t nEndAt = 0)
    {
        CRecordingDisplay display;
        CRunFlags flags;
        CRunOptions options = m_options;
        options.m_nThreads = nThreads;
        CCountOutcome outcome;
        int32_t nShown = 0;
        display.SetHook([&](EProgressField nField) {
            if (nField != EProgressField::FILES_LEFT)
                return;
            const int32_t nNow = display.GetFilesLeft();
            if (nNow != nShown + 1 && !(nNow == 0 && flags.IsCountingStopped()))
                outcome.m_bByOnes = false;
            nShown = nNow;
            if (nEnd != EEnd::NONE && nNow >= nEndAt)
                (nEnd == EEnd::STOP ? flags.m_bStop : flags.m_bStopCounting).store(true);
        });
        RunContext ctx(m_batch, display, flags, options);
        outcome.m_nResult = CountEntries(ctx);
        outcome.m_nCounter = ctx.m_nFileCounter;
        return outcome;
    }

    void ClearBatch()
    {
        while (m_batch.GetEntryCount() > 0)
            m_batch.RemoveEntryAt(0);
    }

    // Counts with 1, 2 and 8 threads; the others must equal one thread's. Returns one thread's.
    CCountOutcome ExpectSameCounts(const std::string& strCase)
    {
        const int nOpen = CDescriptorLimit::CountOpen();
        const CCountOutcome reference = Count(1);
        for (const int nThreads : {2, 8}) {
            EXPECT_EQ(Count(nThreads), reference) << strCase << ", " << nThreads << " threads";
            EXPECT_EQ(CDescriptorLimit::CountOpen(), nOpen) << strCase << ", " << nThreads << " threads";
        }
        return reference;
    }

    // A seeded tree under `strTop`: folders 0 to 5 wide and up to `nDepth` deep (one chain of them
    // deeper than the walk keeps descriptors for), files of several types, links to folders up the
    // tree (loops) and across it, dangling links, pipes, a folder without permissions.
    void MakeTree(unsigned nSeed, const std::string& strTop)
    {
        std::mt19937 random(nSeed);
        auto pick = [&](int nCount) { return std::uniform_int_distribution<int>(0, nCount - 1)(random); };
        std::vector<std::string> lstFolders;
        auto make = [&](auto& self, const std::string& strFolder, int nDepth, int nMaxDepth) -> void {
            MakeFolder(strFolder);
            lstFolders.push_back(strFolder);
            const int nFiles = pick(25);
            for (int i = 0; i < nFiles; ++i)
                WriteFile(strFolder + "/" + NAMES[pick(6)] + std::to_string(pick(4)) + TYPES[pick(5)], "f");
            if (pick(8) == 0)
                ::mkfifo((strFolder + "/pipe.dat").c_str(), 0644);
            if (pick(8) == 0)
                ::symlink("nowhere", (strFolder + "/dangling.txt").c_str());
            if (nDepth >= nMaxDepth)
                return;
            const int nSubs = pick(6);
            for (int i = 0; i < nSubs; ++i)
                self(self, strFolder + "/d" + std::to_string(i), nDepth + 1, nMaxDepth);
        };
        make(make, strTop, 0, 4);
        // One chain deeper than the descriptors a walk keeps open, with a file on each level.
        std::string strChain = strTop + "/deep";
        for (int i = 0; i < 2 * 16 + 3; ++i) {
            strChain += "/l" + std::to_string(i);
            WriteFile(strChain + "/f.txt", "f");
        }
        lstFolders.push_back(strChain);
        // Links to folders: up the tree (the walk must not loop) and across it (walked again).
        for (int i = 0; i < 6; ++i) {
            const std::string& strFrom = lstFolders[static_cast<size_t>(pick(static_cast<int>(lstFolders.size())))];
            const std::string& strTo = lstFolders[static_cast<size_t>(pick(static_cast<int>(lstFolders.size())))];
            ::symlink(strTo.c_str(), (strFrom + "/link" + std::to_string(i)).c_str());
        }
        ::symlink(strTop.c_str(), (strChain + "/to-top").c_str());
        // Not to be opened (but by root).
        WriteFile(strTop + "/d0/closed/f.txt", "f");
        ::chmod((strTop + "/d0/closed").c_str(), 0);
    }
};

TEST_F(ParallelCountTest, EveryEntryFormCountsWhatOneThreadCounts)
{
    struct CForm {
        const char* pszName;
        const char* pszSource;   // under the scratch folder
        const char* pszDest;     // empty: none
        uint32_t dwFlags;
        int32_t nKind;
        std::initializer_list<std::string> lstProcess;
        std::initializer_list<std::string> lstFolderTypes;
    };
    const CForm FORMS[] = {
        {"all types", "src", "dst", PLAIN | EF_ALL_TYPES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"}, {}},
        {"file types", "src", "dst", PLAIN | EF_SUBFOLDERS, 0, {"*.txt", "*.dat"}, {}},
        {"no sub folders", "src", "dst", PLAIN | EF_ALL_TYPES, 0, {"*.*"}, {}},
        {"named files", "src", "dst", PLAIN | EF_SUBFOLDERS, 1, {"a1.txt", "b12.dat", "Report0"}, {}},
        {"all but", "src", "dst", PLAIN | EF_ALL_BUT | EF_SUBFOLDERS, 0, {"*.txt"}, {}},
        {"all but named", "src", "dst", PLAIN | EF_ALL_BUT | EF_SUBFOLDERS, 1, {"a1.txt"}, {}},
        {"named folders", "src", "dst", PLAIN | EF_FOLDERS | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 1,
         {"d0", "d1", "deep", "missing"}, {"*.txt"}},
        {"named folders, all but", "src", "dst", PLAIN | EF_FOLDERS | EF_ALL_BUT | EF_SUBFOLDERS, 1, {"d1", "d2"},
         {"*.txt"}},
        {"sync", "src", "dst", PLAIN | EF_SYNC | EF_ALL_TYPES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"}, {}},
        {"destination inside the source", "src", "src/d1", PLAIN | EF_ALL_TYPES | EF_SUBFOLDERS, 0, {"*.*"}, {}},
        {"delete files", "src", "", PLAIN | EF_DELETE | EF_SUBFOLDERS, 0, {"*.dat"}, {}},
        {"delete folders", "src", "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"}, {}},
        {"delete named folders", "src", "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS | EF_FOLDERS, 1, {"d0", "d3"},
         {"*.*"}},
        {"script", "script.sh", "", EF_DOS_BATCH, 0, {}, {}},
        {"missing source", "gone", "dst", PLAIN | EF_ALL_TYPES | EF_SUBFOLDERS, 0, {"*.*"}, {}},
        // Through a link of another user (made where the test may give a link away): not followed.
        {"another user's link", "theirs", "dst", PLAIN | EF_ALL_TYPES | EF_SUBFOLDERS, 0, {"*.*"}, {}},
        {"another user's link, named folders", "", "dst", PLAIN | EF_FOLDERS | EF_SUBFOLDERS, 1, {"theirs"},
         {"*.*"}},
    };
    ASSERT_EQ(::symlink(P("src").c_str(), P("theirs").c_str()), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(P("theirs").c_str(), 12345, 12345), 0);
    }
    for (unsigned nSeed = 1; nSeed <= 6; ++nSeed) {
        RemoveTree(P("src"));
        RemoveTree(P("dst"));
        MakeTree(nSeed, P("src"));
        MakeFolder(P("dst"));
        WriteFile(P("script.sh"), "true\n", 0755);
        // Each form alone, then all of them in one batch.
        for (const CForm& form : FORMS) {
            ClearBatch();
            AddEntry(P(form.pszSource), *form.pszDest ? P(form.pszDest) : "", form.dwFlags, form.nKind,
                     form.lstProcess, form.lstFolderTypes);
            const CCountOutcome one =
                ExpectSameCounts(std::string(form.pszName) + ", seed " + std::to_string(nSeed));
            EXPECT_TRUE(one.m_bByOnes) << form.pszName;
        }
        ClearBatch();
        for (const CForm& form : FORMS)
            AddEntry(P(form.pszSource), *form.pszDest ? P(form.pszDest) : "", form.dwFlags, form.nKind,
                     form.lstProcess, form.lstFolderTypes);
        const CCountOutcome all = ExpectSameCounts("all forms, seed " + std::to_string(nSeed));
        EXPECT_GT(all.m_nCounter, 100);
        if (HasFailure())
            return;
    }
}

TEST_F(ParallelCountTest, ThereAreHelpersToCountWith)
{
    // Else every comparison here would hold by the one-thread count alone.
    MakeTree(1, P("src"));
    AddEntry(P("src"), P("dst"), PLAIN | EF_ALL_TYPES | EF_SUBFOLDERS, 0, {"*.*"});
    const CEntryPlan plan(m_batch.GetEntry(0));
    CRunFlags flags;
    RunContext ctx(m_batch, m_display, flags, m_options);
    CParallelCount count(8);
    EXPECT_EQ(count.GetHelperCount(), 0);
    EXPECT_EQ(count.Count(ctx, plan, plan.GetFolders()[0], platform::OpenFolder(P("src"))),
              ECountResult::COMPLETED);
    EXPECT_GT(count.GetHelperCount(), 0);
    EXPECT_EQ(count.GetHelperCount(), count.GetPlannedCount());
    EXPECT_EQ(ctx.m_nFileCounter, Count(1).m_nCounter);
}

TEST_F(ParallelCountTest, StopCountingAndAStopEndEveryThreadCountAlike)
{
    MakeTree(7, P("src"));
    AddEntry(P("src"), P("dst"), PLAIN | EF_ALL_TYPES | EF_SUBFOLDERS, 0, {"*.*"});
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS, 0, {"*.txt"});
    const int32_t nTotal = Count(1).m_nCounter;
    ASSERT_GT(nTotal, 100);
    for (const int32_t nAt : {1, nTotal / 3, nTotal - 1}) {
        for (const int nThreads : {1, 2, 8}) {
            const std::string strCase = std::to_string(nThreads) + " threads, at " + std::to_string(nAt);
            // Stop Counting: the pass ends, the counter is 0.
            const CCountOutcome stopCounting = Count(nThreads, EEnd::STOP_COUNTING, nAt);
            EXPECT_EQ(stopCounting, (CCountOutcome{ECountResult::STOP_COUNTING, 0, true})) << strCase;
            // A stop: the pass ends stopped, wherever the count was.
            const CCountOutcome stop = Count(nThreads, EEnd::STOP, nAt);
            EXPECT_EQ(stop.m_nResult, ECountResult::STOPPED) << strCase;
            EXPECT_TRUE(stop.m_bByOnes) << strCase;
            EXPECT_LE(stop.m_nCounter, 2 * nTotal) << strCase;
        }
    }
}

TEST_F(ParallelCountTest, UnderALowDescriptorLimitTheCountIsTheSame)
{
    MakeTree(8, P("src"));
    AddEntry(P("src"), P("dst"), PLAIN | EF_ALL_TYPES | EF_SUBFOLDERS, 0, {"*.*"});
    AddEntry(P("src"), "", PLAIN | EF_DELETE | EF_SUBFOLDERS, 0, {"*.txt"});
    const CCountOutcome reference = Count(1);
    // Room for no helper, for one, for a few; under the lowest the deep chain cannot be walked
    // to its end by one thread either.
    for (const rlim_t nLimit : {rlim_t{16}, rlim_t{64}, rlim_t{80}, rlim_t{128}}) {
        const CDescriptorLimit limit(nLimit);
        ASSERT_TRUE(limit.IsSet());
        const CCountOutcome one = Count(1);
        EXPECT_EQ(Count(8), one) << "limit " << nLimit;
        if (nLimit >= 64) {
            EXPECT_EQ(one, reference) << "limit " << nLimit;
        }
    }
}

TEST_F(ParallelCountTest, AMountInsideTheTreeIsCountedAsByOneThread)
{
    for (int d = 0; d < 6; ++d)
        for (int f = 0; f < 10; ++f)
            WriteFile(P("src/d" + std::to_string(d) + "/e/f" + std::to_string(f) + ".dat"), "f");
    MakeFolder(P("src/d0/mnt"));
    if (::mount("none", P("src/d0/mnt").c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct CUnmount {
        std::string m_strPath;
        ~CUnmount() { ::umount2(m_strPath.c_str(), MNT_DETACH); }
    } unmount{P("src/d0/mnt")};
    for (int i = 0; i < 5; ++i)
        WriteFile(P("src/d0/mnt/sub/f" + std::to_string(i) + ".dat"), "f");
    // A copy walks into the mount; a deletion stays on the source's file system.
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS, 0, {"*.dat"});
    EXPECT_EQ(ExpectSameCounts("copy").m_nCounter, 65);
    ClearBatch();
    AddEntry(P("src"), "", PLAIN | EF_DELETE | EF_SUBFOLDERS, 0, {"*.dat"});
    EXPECT_EQ(ExpectSameCounts("deletion").m_nCounter, 60);
}

} // namespace
