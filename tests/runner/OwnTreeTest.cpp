// Runs whose destination lies inside their own source, or is the source itself: the walk must
// never go into what it writes, both passes must see the same files, and a file is never copied
// onto itself. Each case runs with one thread and with eight.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "runner/CRunDriver.h"

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;
constexpr int THREAD_COUNTS[] = {1, 8};

// Every name below the folder (links not followed), folders with a trailing "/", sorted and
// separated by one space.
void CollectTree(const std::string& strFolder, const std::string& strPrefix, std::vector<std::string>& lstNames)
{
    DIR* pDir = ::opendir(strFolder.c_str());
    if (!pDir)
        return;
    while (const dirent* pEntry = ::readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        if (strName == "." || strName == "..")
            continue;
        struct stat st;
        if (::lstat((strFolder + "/" + strName).c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            lstNames.push_back(strPrefix + strName + "/");
            // Deep enough to show a runaway, not so deep that the listing itself takes long.
            if (strPrefix.size() < 200)
                CollectTree(strFolder + "/" + strName, strPrefix + strName + "/", lstNames);
        } else {
            lstNames.push_back(strPrefix + strName);
        }
    }
    ::closedir(pDir);
}

std::string ListTree(const std::string& strFolder)
{
    std::vector<std::string> lstNames;
    CollectTree(strFolder, "", lstNames);
    std::sort(lstNames.begin(), lstNames.end());
    std::string strList;
    for (const std::string& strName : lstNames)
        strList += (strList.empty() ? "" : " ") + strName;
    return strList;
}

class OwnTreeTest : public RunTest {
protected:
    // A run that is stopped when it shows more files than any case here has: a walk that runs
    // away fails the test instead of filling the disk.
    CRunResult RunGuarded()
    {
        std::atomic<CRunDriver*> pDriver{nullptr};
        int nShown = 0;
        m_bRanAway = false;
        m_display.SetHook([&](EProgressField nField) {
            if (nField != EProgressField::CURRENT_FILE || ++nShown < 400)
                return;
            m_bRanAway = true;
            if (CRunDriver* p = pDriver.load())
                p->RequestStop();
        });
        CRunResult result;
        {
            CRunDriver driver(m_batch, m_display, m_options);
            pDriver = &driver;
            if (driver.Start())
                driver.Join();
            driver.Close();
            result.m_nExitCode = driver.GetExitCode();
            pDriver = nullptr;
        }
        m_display.SetHook(nullptr);
        result.m_strLog = ReadFile(P("logs/job.log"));
        return result;
    }
    bool m_bRanAway = false;
};

// Mend: a destination inside the source (made by the run or there before it) is never walked:
// every entry form copies the source as it was, the counting pass counts what the processing
// pass handles, and a second run onto the copy finds the same files.
TEST_F(OwnTreeTest, DestinationInsideTheSourceIsNotWalked)
{
    struct CCase {
        const char* pszName;
        uint32_t dwFlags;
        int32_t nKind;
        std::initializer_list<std::string> lstProcess;
        std::initializer_list<std::string> lstTypes;
        int nCopies;
        const char* pszTree;   // the destination afterwards
        const char* pszTopX;   // its x.txt ("": none)
    };
    const CCase cases[] = {
        {"names with the structure", PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 1, {".hidden", "*.md", "b"}, {}, 4,
         ".hidden a/ a/b b c/ c/.hidden c/d/", ""},
        {"one name, all types", 0x4150, 1, {"x.txt"}, {}, 8,
         ".hidden a/ a/b a/x.txt b c/ c/.hidden c/d/ c/d/x.txt n.md x.txt", "x"},
        {"file types with the structure", PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"}, {}, 8,
         ".hidden a/ a/b a/x.txt b c/ c/.hidden c/d/ c/d/x.txt n.md x.txt", "x"},
        {"names flattened", PLAIN | EF_SUBFOLDERS, 1, {"x.txt"}, {}, 3, "x.txt", "x"},
        {"file types flattened", PLAIN | EF_SUBFOLDERS, 0, {"*.txt"}, {}, 3, "x.txt", "x"},
        {"folder list", PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_FOLDERS, 1, {"a", "c"}, {"*.*"}, 4,
         "a/ a/b a/x.txt c/ c/.hidden c/d/ c/d/x.txt", ""},
        {"full path under My Computer", PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_FOLDERS, 1, {}, {"*.*"}, 8,
         "src/ src/.hidden src/a/ src/a/b src/a/x.txt src/b src/c/ src/c/.hidden src/c/d/ src/c/d/x.txt src/n.md "
         "src/x.txt",
         ""},
    };
    const std::string strListed = P("src");
    for (const int nThreads : THREAD_COUNTS) {
        m_options.m_nThreads = nThreads;
        for (const CCase& c : cases) {
            SCOPED_TRACE(std::string(c.pszName) + ", threads " + std::to_string(nThreads));
            RemoveTree(P("src"));
            WriteFile(P("src/x.txt"), "x");
            WriteFile(P("src/.hidden"), "h");
            WriteFile(P("src/b"), "b");
            WriteFile(P("src/n.md"), "n");
            WriteFile(P("src/a/x.txt"), "ax");
            WriteFile(P("src/a/b"), "ab");
            WriteFile(P("src/c/d/x.txt"), "cdx");
            WriteFile(P("src/c/.hidden"), "ch");
            m_batch.DeleteContents();
            CDirCopy& entry = AddEntry(P("src"), P("src/a/inner"), c.dwFlags, c.nKind, c.lstProcess);
            entry.m_lstFolderTypes.assign(c.lstTypes.begin(), c.lstTypes.end());
            if (c.lstProcess.size() == 0) {
                // The source folder itself, named by its full path.
                entry.m_strSource = "My Computer";
                entry.m_lstProcess = {strListed};
            }
            for (int nRound = 0; nRound < 2; ++nRound) {
                SCOPED_TRACE(nRound == 0 ? "into a new folder" : "onto the copy");
                const CRunResult result = RunGuarded();
                EXPECT_FALSE(m_bRanAway) << ListTree(P("src/a/inner")).substr(0, 300);
                if (m_bRanAway)
                    break;
                const std::string strCount = std::to_string(c.nCopies);
                EXPECT_NE(result.m_strLog.find(Summary(strCount, 0, 0, 0, c.nCopies, 0, 0)), std::string::npos)
                    << result.m_strLog;
                EXPECT_EQ(m_display.GetFilesLeft(), 0);
                EXPECT_EQ(ListTree(P("src/a/inner")), c.pszTree);
                EXPECT_EQ(ReadFile(P("src/a/inner/x.txt")), c.pszTopX);
            }
        }
    }
}

// Mend: a file whose destination is the file itself (the folder copied onto itself, or another
// name of the same file) gets its own error and is left as it is; the counts are those of any
// failed copy.
TEST_F(OwnTreeTest, FileCopiedOntoItselfIsLeftAlone)
{
    const std::string strSame = "ERROR: The source and destination are the same file.\r\n\r\n";
    for (const int nThreads : THREAD_COUNTS) {
        SCOPED_TRACE("threads " + std::to_string(nThreads));
        m_options.m_nThreads = nThreads;
        RemoveTree(P("src"));
        RemoveTree(P("dst"));
        WriteFile(P("src/a.txt"), "a", 0640);
        WriteFile(P("src/sub/b.txt"), "b");
        SetWriteTime(P("src/a.txt"), 1'600'000'000);
        WriteFile(P("dst/keep.txt"), "k");
        ASSERT_EQ(::link(P("src/a.txt").c_str(), P("dst/a.txt").c_str()), 0);
        m_batch.DeleteContents();
        AddEntry(P("src"), P("src"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"});
        AddEntry(P("src"), P("dst"), PLAIN, 1, {"a.txt"});
        const CRunResult result = RunGuarded();
        EXPECT_EQ(result.m_strLog,
                  Header() + Action("Copying File.") + strSame + FileLines(P("src/a.txt"), P("src/a.txt"), "1 KB") +
                      Action("Copying File.") + strSame + FileLines(P("src/sub/b.txt"), P("src/sub/b.txt"), "1 KB") +
                      Action("Copying File.") + strSame + FileLines(P("src/a.txt"), P("dst/a.txt"), "1 KB") +
                      Summary("3", 0, 0, 0, 0, 0, 3));
        EXPECT_EQ(result.m_nExitCode, 1);
        EXPECT_EQ(m_display.GetFilesLeft(), 0);
        EXPECT_EQ(ListTree(P("src")), "a.txt sub/ sub/b.txt");
        EXPECT_EQ(ListTree(P("dst")), "a.txt keep.txt");
        EXPECT_EQ(ReadFile(P("src/a.txt")), "a");
        EXPECT_EQ(ReadFile(P("src/sub/b.txt")), "b");
        EXPECT_EQ(GetMode(P("src/a.txt")), 0640u);
        struct stat st;
        ASSERT_EQ(::stat(P("src/a.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, 1'600'000'000);
        EXPECT_EQ(st.st_nlink, 2u);
    }
}

} // namespace
