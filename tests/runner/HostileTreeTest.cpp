// Runs on trees that try to lead the run outside the folders it was given: folders swapped for
// links mid-run, mounts inside a tree being deleted, links inside the destination, zero bytes and
// dot names in paths and folder lists, and two runs creating the same folders at once.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "runner/CEntryPlan.h"
#include "runner/CRunDriver.h"

#include <cstdio>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;

class HostileTreeTest : public RunTest {};

// Unmounts what a test mounted, before the scratch folder is removed (its removal would otherwise
// go into the mount).
class CScopedMount {
public:
    CScopedMount(const std::string& strSource, const std::string& strTarget, bool bBind) : m_strTarget(strTarget)
    {
        m_bMounted = bBind ? ::mount(strSource.c_str(), strTarget.c_str(), nullptr, MS_BIND, nullptr) == 0
                           : ::mount("none", strTarget.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~CScopedMount()
    {
        if (m_bMounted)
            ::umount2(m_strTarget.c_str(), MNT_DETACH);
    }
    bool IsMounted() const { return m_bMounted; }

private:
    std::string m_strTarget;
    bool m_bMounted = false;
};

// Mend: a folder swapped for a link while its sibling is being deleted is not followed: the link
// goes, what it points to stays (the walk deletes relative to the folder it has open).
TEST_F(HostileTreeTest, FolderSwappedForALinkMidRunIsNotFollowed)
{
    struct CCase {
        const char* pszName;
        uint32_t dwFlags;
        const char* pszSwapWhen;   // the current-file text at which the swap happens
    };
    const CCase cases[] = {
        {"delete folders", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, "tree/a/"},
        {"delete files", PLAIN | EF_DELETE | EF_SUBFOLDERS, "tree/a/big.tmp"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        RemoveTree(P("tree"));
        RemoveTree(P("outside"));
        RemoveTree(P("moved"));
        m_batch.DeleteContents();
        WriteFile(P("outside/keep.tmp"), "outside");
        WriteFile(P("tree/a/big.tmp"), std::string(100000, 'a'));
        WriteFile(P("tree/b/inner.tmp"), "b");
        AddEntry(P("tree"), "", c.dwFlags, 0, {"*.tmp"});
        bool bSwapped = false;
        const std::string strWhen = P(c.pszSwapWhen);
        m_display.SetHook([&](EProgressField nField) {
            if (nField != EProgressField::CURRENT_FILE || bSwapped || m_display.GetCurrentFile() != strWhen)
                return;
            bSwapped = std::rename(P("tree/b").c_str(), P("moved").c_str()) == 0 &&
                       ::symlink(P("outside").c_str(), P("tree/b").c_str()) == 0;
        });
        Run();
        m_display.SetHook(nullptr);
        ASSERT_TRUE(bSwapped);
        EXPECT_EQ(ReadFile(P("outside/keep.tmp")), "outside");
        EXPECT_EQ(ReadFile(P("moved/inner.tmp")), "b");
    }
}

// Mend: a deleting walk never goes into another mounted file system (a bind mount of an outside
// folder or a file system of its own): the mount point is reported and everything in it stays.
TEST_F(HostileTreeTest, DeletingWalksStayOnTheirFileSystem)
{
    WriteFile(P("outside/keep.tmp"), "outside");
    WriteFile(P("tree/own.tmp"), "goes");
    MakeFolder(P("tree/bound"));
    MakeFolder(P("tree/fs"));
    WriteFile(P("files/own.tmp"), "goes");
    MakeFolder(P("files/bound"));
    CScopedMount bind(P("outside"), P("tree/bound"), true);
    if (!bind.IsMounted())
        GTEST_SKIP() << "no mount permission";
    CScopedMount fs("", P("tree/fs"), false);
    ASSERT_TRUE(fs.IsMounted());
    WriteFile(P("tree/fs/inner.tmp"), "on its own file system");
    CScopedMount bind2(P("outside"), P("files/bound"), true);
    ASSERT_TRUE(bind2.IsMounted());
    AddEntry(P("files"), "", PLAIN | EF_DELETE | EF_SUBFOLDERS, 0, {"*.tmp"});
    AddEntry(P("tree"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    CRunResult result = Run();
    EXPECT_EQ(ReadFile(P("outside/keep.tmp")), "outside");
    EXPECT_EQ(ReadFile(P("tree/fs/inner.tmp")), "on its own file system");
    EXPECT_FALSE(Exists(P("tree/own.tmp")));
    EXPECT_FALSE(Exists(P("files/own.tmp")));
    const std::string strSkipped = "ERROR: The folder is on another file system (a mount point) and was skipped.\r\n\r\n";
    EXPECT_EQ(result.m_strLog,
              Header() + Line("Current File: ", P("files/bound/")) + strSkipped + Action("Delete File.") +
                  FileLines(P("files/own.tmp"), "", "1 KB") + Line("Current File: ", P("tree/bound/")) +
                  strSkipped + Line("Current File: ", P("tree/fs/")) + strSkipped + Action("Delete Folder.") +
                  Line("Current File: ", P("tree/")) + Line("Destination File: ", P("tree/")) +
                  "ERROR: Directory not empty\r\n\r\n" + Summary("2", 2, 0, 0, 0, 0, 4));
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
}

// Mend: a whole-folder deletion of a mount point is refused as an invalid source.
TEST_F(HostileTreeTest, DeletingAMountPointIsRefused)
{
    MakeFolder(P("mnt"));
    CScopedMount fs("", P("mnt"), false);
    if (!fs.IsMounted())
        GTEST_SKIP() << "no mount permission";
    WriteFile(P("mnt/data.txt"), "mounted");
    AddEntry(P("mnt"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    AddEntry(P(""), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS | EF_FOLDERS, 1, {"mnt"}, {"*.*"});
    CRunResult result = Run();
    EXPECT_EQ(ReadFile(P("mnt/data.txt")), "mounted");
    EXPECT_EQ(result.m_strLog, Header() + "ERROR: Source path is invalid. \r\n" +
                                   "ERROR: Source path is invalid. \r\n" + Summary("0", 0, 0, 0, 0, 0, 2));
}

// Mend: a link inside the destination is followed only when the run's user or root owns it;
// otherwise one report for it and nothing written through it.
TEST_F(HostileTreeTest, DestinationLinksOfOtherUsersAreNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link of another owner needs root";
    WriteFile(P("elsewhere/x.txt"), "not to be overwritten");
    WriteFile(P("src/sub/x.txt"), "new");
    WriteFile(P("src/sub/y.txt"), "new");
    WriteFile(P("list/item/x.txt"), "new");
    MakeFolder(P("dst"));
    MakeFolder(P("dst2"));
    ASSERT_EQ(::symlink(P("elsewhere").c_str(), P("dst/sub").c_str()), 0);
    ASSERT_EQ(::symlink(P("elsewhere").c_str(), P("dst2/item").c_str()), 0);
    ASSERT_EQ(::lchown(P("dst/sub").c_str(), 12345, 12345), 0);
    ASSERT_EQ(::lchown(P("dst2/item").c_str(), 12345, 12345), 0);
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.txt"});
    AddEntry(P("list"), P("dst2"), PLAIN | EF_FOLDERS, 1, {"item"}, {"*.*"});
    CRunResult result = Run();
    EXPECT_EQ(ReadFile(P("elsewhere/x.txt")), "not to be overwritten");
    EXPECT_EQ(ListFolder(P("elsewhere")), "x.txt");
    EXPECT_EQ(result.m_strLog, Header() + "ERROR: Destination path is invalid. \r\n" +
                                   "ERROR: Destination path is invalid. \r\n" + Summary("3", 0, 0, 0, 0, 0, 2));
    EXPECT_EQ(m_display.GetFilesLeft(), 0);

    // A link of the run's own user (here root) is followed: the user linked it on purpose.
    ASSERT_EQ(::lchown(P("dst/sub").c_str(), 0, 0), 0);
    m_batch.DeleteContents();
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.txt"});
    result = Run();
    EXPECT_EQ(ReadFile(P("elsewhere/x.txt")), "new");
    EXPECT_EQ(ReadFile(P("elsewhere/y.txt")), "new");
    EXPECT_NE(result.m_strLog.find(Summary("2", 0, 0, 0, 2, 0, 0)), std::string::npos) << result.m_strLog;
}

// Mend: a link of another user on an entry's own source or destination path (the path itself,
// or a folder above it), in a folder everyone may write to, is not followed: the entry is
// reported as with an invalid path and nothing is read, written or deleted through the link. A
// link of the run's own user (here root) is followed.
TEST_F(HostileTreeTest, OtherUsersLinksOnAnEntrysPathsAreNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link of another owner needs root";
    WriteFile(P("private/keep.txt"), "root only");
    WriteFile(P("secret/s.txt"), "secret");
    WriteFile(P("secret/sub/t.txt"), "secret too");
    ASSERT_EQ(::chmod(P("private").c_str(), 0700), 0);
    ASSERT_EQ(::chmod(P("secret").c_str(), 0700), 0);
    WriteFile(P("src/a.txt"), "a");
    MakeFolder(P("out"));
    MakeFolder(P("pub"));
    ASSERT_EQ(::chmod(P("pub").c_str(), 01777), 0);
    const char* const LINKS[][2] = {{"pub/dst", "private"}, {"pub/up", "private"}, {"pub/srclink", "secret"},
                                    {"pub/srcup", ""}};
    for (const auto& link : LINKS) {
        ASSERT_EQ(::symlink(P(link[1]).c_str(), P(link[0]).c_str()), 0);
        ASSERT_EQ(::lchown(P(link[0]).c_str(), 12345, 12345), 0);
    }
    const std::string strDest = "ERROR: Destination path is invalid. \r\n";
    const std::string strSource = "ERROR: Source path is invalid. \r\n";
    struct CCase {
        const char* pszName;
        std::string strSource;
        std::string strDest;
        uint32_t dwFlags;
        int32_t nKind;
        std::initializer_list<std::string> lstProcess;
        std::initializer_list<std::string> lstTypes;
        std::string strLog;   // between the header and the summary
        std::string strSummary;
    };
    const CCase cases[] = {
        {"destination", P("src"), P("pub/dst"), PLAIN, 0, {"*.*"}, {}, strDest, Summary("1", 0, 0, 0, 0, 0, 1)},
        {"destination named", P("src"), P("pub/dst"), PLAIN, 1, {"a.txt"}, {}, strDest, Summary("1", 0, 0, 0, 0, 0, 1)},
        {"destination's parent", P("src"), P("pub/up/new"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"}, {},
         strDest, Summary("1", 0, 0, 0, 0, 0, 1)},
        {"folder list destination", P(""), P("pub/dst"), PLAIN | EF_FOLDERS, 1, {"src"}, {"*.*"}, strDest,
         Summary("1", 0, 0, 0, 0, 0, 1)},
        {"source", P("pub/srclink"), P("out"), PLAIN | EF_SUBFOLDERS, 0, {"*.*"}, {}, strSource,
         Summary("0", 0, 0, 0, 0, 0, 1)},
        {"source's parent", P("pub/srcup/secret"), P("out"), PLAIN | EF_SUBFOLDERS, 0, {"*.*"}, {}, strSource,
         Summary("0", 0, 0, 0, 0, 0, 1)},
        // Its folder in the destination is made first, as for a listed folder that is missing.
        {"folder list source", P("pub/srclink"), P("out"), PLAIN | EF_FOLDERS, 1, {"sub"}, {"*.*"},
         Action("Create Folder.") + Line("Current File: ", P("pub/srclink/sub/")) +
             Line("Destination File: ", P("out/sub/")) + strSource,
         Summary("0", 0, 0, 0, 0, 0, 1)},
        {"delete files", P("pub/srclink"), "", PLAIN | EF_DELETE | EF_SUBFOLDERS, 0, {"*.txt"}, {}, strSource,
         Summary("0", 0, 0, 0, 0, 0, 1)},
        {"delete files below", P("pub/srcup/secret"), "", PLAIN | EF_DELETE, 0, {"*.txt"}, {}, strSource,
         Summary("0", 0, 0, 0, 0, 0, 1)},
        {"delete folders", P("pub/srcup/secret"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"}, {}, strSource,
         Summary("1", 1, 0, 0, 0, 0, 1)},
        {"delete listed folders", P("pub/srclink"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS | EF_FOLDERS, 1, {"sub"},
         {"*.*"}, strSource, Summary("1", 1, 0, 0, 0, 0, 1)},
    };
    for (const int nThreads : {1, 8}) {
        m_options.m_nThreads = nThreads;
        for (const CCase& c : cases) {
            SCOPED_TRACE(std::string(c.pszName) + ", threads " + std::to_string(nThreads));
            m_batch.DeleteContents();
            AddEntry(c.strSource, c.strDest, c.dwFlags, c.nKind, c.lstProcess, c.lstTypes);
            const CRunResult result = Run();
            EXPECT_EQ(result.m_strLog, Header() + c.strLog + c.strSummary);
            EXPECT_EQ(ListFolder(P("private")), "keep.txt");
            EXPECT_EQ(ListFolder(P("out")), std::string(c.pszName) == "folder list source" ? "sub" : "");
            RemoveTree(P("out/sub"));
            EXPECT_EQ(ReadFile(P("secret/s.txt")), "secret");
            EXPECT_EQ(ReadFile(P("secret/sub/t.txt")), "secret too");
        }
    }

    // The run's own links are followed.
    for (const auto& link : LINKS)
        ASSERT_EQ(::lchown(P(link[0]).c_str(), 0, 0), 0);
    m_batch.DeleteContents();
    AddEntry(P("src"), P("pub/dst"), PLAIN, 0, {"*.*"});
    AddEntry(P("pub/srcup/secret"), P("out"), PLAIN, 0, {"*.*"});
    const CRunResult result = Run();
    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strLog;
    EXPECT_EQ(ListFolder(P("private")), "a.txt keep.txt");
    EXPECT_EQ(ReadFile(P("out/s.txt")), "secret");
}

// Mend: the log is never written through a link that another user could have put in its folder:
// in a folder others may write to it is opened without following a link at its name, and a link
// of another user above it is not followed; the run does not start and the target is untouched.
// In the run's own folder its own link is followed.
TEST_F(HostileTreeTest, TheLogIsNotWrittenThroughAnotherUsersLink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link of another owner needs root";
    WriteFile(P("precious.conf"), "precious");
    WriteFile(P("src/a.txt"), "a");
    MakeFolder(P("pub"));
    MakeFolder(P("private-logs"));
    ASSERT_EQ(::chmod(P("pub").c_str(), 01777), 0);
    ASSERT_EQ(::chmod(P("private-logs").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(P("precious.conf").c_str(), P("pub/job.log").c_str()), 0);
    ASSERT_EQ(::symlink(P("private-logs").c_str(), P("pub/logs").c_str()), 0);
    ASSERT_EQ(::lchown(P("pub/job.log").c_str(), 12345, 12345), 0);
    ASSERT_EQ(::lchown(P("pub/logs").c_str(), 12345, 12345), 0);
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.*"});
    struct CCase {
        const char* pszFolder;
        const char* pszWhy;
    };
    // The reason for the link at the log's name is the kernel's (a link refused, or no creation
    // through another user's link in a sticky folder).
    const CCase cases[] = {
        {"pub", nullptr},
        {"pub/logs", "Permission denied"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszFolder);
        CRecordingDisplay display;
        m_options.m_strInstallPath = P(c.pszFolder);
        CRunDriver driver(m_batch, display, m_options);
        EXPECT_FALSE(driver.Start());
        EXPECT_EQ(driver.GetExitCode(), 1);
        ASSERT_EQ(display.GetMessages().size(), 1u);
        const std::string strStart = "The log file \"" + P(c.pszFolder) + "/job.log\" cannot be created: ";
        EXPECT_EQ(display.GetMessages()[0].m_strText.substr(0, strStart.size()), strStart);
        if (c.pszWhy) {
            EXPECT_EQ(display.GetMessages()[0].m_strText, strStart + c.pszWhy + ".");
        }
        EXPECT_EQ(ReadFile(P("precious.conf")), "precious");
        EXPECT_EQ(ListFolder(P("private-logs")), "");
        EXPECT_FALSE(Exists(P("dst")));
    }
    // A link of root (the run's user) to the log in root's own folder is the user's choice.
    ASSERT_EQ(::symlink(P("elsewhere.log").c_str(), P("private-logs/job.log").c_str()), 0);
    m_options.m_strInstallPath = P("private-logs");
    CRecordingDisplay display;
    CRunDriver driver(m_batch, display, m_options);
    ASSERT_TRUE(driver.Start());
    driver.Join();
    driver.Close();
    EXPECT_EQ(driver.GetExitCode(), 0);
    EXPECT_NE(ReadFile(P("elsewhere.log")).find("Copy Count: 1"), std::string::npos);
}

// Mend: a zero byte inside a path or a folder-list item makes it invalid; nothing is cut short.
TEST_F(HostileTreeTest, ZeroBytesMakePathsInvalid)
{
    using namespace std::string_literals;
    WriteFile(P("src/a.txt"), "a");
    WriteFile(P("src/old/a.txt"), "old");
    WriteFile(P("keep/a.txt"), "keep");
    MakeFolder(P("dst"));
    const std::string strZero = "\0"s;
    AddEntry(P("src") + strZero + "/gone", P("dst"), PLAIN, 0, {"*.*"});                      // source cut
    AddEntry(P("src"), P("dst") + strZero + "x", PLAIN, 0, {"*.*"});                          // destination cut
    AddEntry(P("src"), P("dst"), PLAIN | EF_FOLDERS, 1, {"old" + strZero + "x"}, {"*.*"});    // item cut
    AddEntry(P("keep") + strZero + "/x", "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    AddEntry(P("") + strZero, "", PLAIN | EF_DELETE | EF_FOLDERS | EF_DELETE_FOLDERS, 1, {"keep"}, {"*.*"});
    AddEntry(P(""), "", PLAIN | EF_DELETE | EF_FOLDERS | EF_DELETE_FOLDERS, 1, {"keep" + strZero + "/x"}, {"*.*"});
    CRunResult result = Run();
    const std::string strSource = "ERROR: Source path is invalid. \r\n";
    EXPECT_EQ(result.m_strLog, Header() + strSource + "ERROR: Destination path is invalid. \r\n" + strSource +
                                   strSource + strSource + strSource + Summary("0", 0, 0, 0, 0, 0, 6));
    EXPECT_EQ(ListFolder(P("dst")), "");
    EXPECT_EQ(ReadFile(P("keep/a.txt")), "keep");
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
}

// Mend: a folder-list item "", ".", ".." or one holding "/" is one invalid-source report, and
// nothing is touched; under "My Computer" items are full paths.
TEST_F(HostileTreeTest, DotAndSlashItemsAreInvalid)
{
    WriteFile(P("base/src/a.txt"), "a");
    WriteFile(P("base/src/sub/b.txt"), "b");
    WriteFile(P("base/sibling.txt"), "s");
    MakeFolder(P("dst"));
    for (const char* pszItem : {"", ".", "..", "sub/..", "/", "sub/"}) {
        SCOPED_TRACE(pszItem);
        m_batch.DeleteContents();
        AddEntry(P("base/src"), "", PLAIN | EF_DELETE | EF_FOLDERS | EF_DELETE_FOLDERS, 1, {pszItem}, {"*.*"});
        AddEntry(P("base/src"), "", PLAIN | EF_DELETE | EF_FOLDERS, 1, {pszItem}, {"*.*"});
        AddEntry(P("base/src"), P("dst"), PLAIN | EF_FOLDERS, 1, {pszItem}, {"*.*"});
        CRunResult result = Run();
        const std::string strSource = "ERROR: Source path is invalid. \r\n";
        EXPECT_EQ(result.m_strLog, Header() + strSource + strSource + strSource + Summary("0", 0, 0, 0, 0, 0, 3));
        EXPECT_EQ(ReadFile(P("base/src/a.txt")), "a");
        EXPECT_EQ(ReadFile(P("base/src/sub/b.txt")), "b");
        EXPECT_EQ(ReadFile(P("base/sibling.txt")), "s");
        EXPECT_EQ(ListFolder(P("dst")), "");
    }
}

// Mend: two runs that create the same folders at once both go through without an error.
TEST_F(HostileTreeTest, TwoRunsCreatingTheSameFoldersAtOnce)
{
    for (int nFolder = 0; nFolder < 40; ++nFolder)
        for (int nFile = 0; nFile < 5; ++nFile)
            WriteFile(P("src/f" + std::to_string(nFolder) + "/g/h/" + std::to_string(nFile) + ".txt"), "x");
    for (int nRound = 0; nRound < 5; ++nRound) {
        RemoveTree(P("dst"));
        CBatch second;
        second.m_strFilePath = P("job2.qmr");
        auto pEntry = std::make_unique<CDirCopy>(P("src"), P("dst/top"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE,
                                                 0, 0);
        pEntry->m_lstProcess = {"*.*"};
        second.AppendEntry(std::move(pEntry));
        m_batch.DeleteContents();
        AddEntry(P("src"), P("dst/top"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"});
        CRecordingDisplay display2;
        CRunOptions options2 = m_options;
        options2.m_fnStoreLogPath = [](const std::string&) {};
        int nSecondExit = -1;
        std::thread other([&] {
            CRunDriver driver(second, display2, options2);
            if (driver.Start())
                driver.Join();
            driver.Close();
            nSecondExit = driver.GetExitCode();
        });
        CRunResult result = Run();
        other.join();
        EXPECT_EQ(result.m_nExitCode, 0) << result.m_strLog;
        EXPECT_EQ(nSecondExit, 0);
        EXPECT_EQ(display2.GetCounter(ERunCounter::ERROR_COUNT), 0);
        EXPECT_EQ(m_display.GetCounter(ERunCounter::ERROR_COUNT), 0);
    }
}

} // namespace

namespace {

// Mend: a whole-folder deletion of "/" (or of a path ending in a dot name, which names no folder
// that could be removed) is refused before anything is walked; the plan marks it invalid, so the
// counting pass and the processing pass both pass over it.
TEST_F(HostileTreeTest, DeletingTheRootIsRefusedByThePlan)
{
    MakeFolder(P("plain"));
    ASSERT_EQ(::symlink(P("plain").c_str(), P("link").c_str()), 0);
    struct CCase {
        std::string strFolder;
        bool bRefused;
    };
    const CCase cases[] = {
        {"/", true}, {"//", true}, {"/tmp/..", true}, {P("plain/."), true}, {P("plain/../plain/.."), true},
        {P("plain"), false}, {P("plain/"), false}, {P("missing"), false}, {P("link"), false},
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(IsRefusedWholeFolder(c.strFolder), c.bRefused) << c.strFolder;
        const CDirCopy entry(c.strFolder, "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, 0);
        const CEntryPlan plan(entry);
        ASSERT_EQ(plan.GetFolders().size(), 1u);
        EXPECT_EQ(plan.GetFolders()[0].m_bValid, !c.bRefused) << c.strFolder;
        EXPECT_TRUE(plan.GetFolders()[0].m_bDeleteWhole);
    }
}

// Mend: a file deletion through every sub folder of "/" (by its text, a dot name, or a link to it)
// is refused as the folder deletion is: the plan marks it invalid, so neither pass walks it.
// Only the top of "/" and any other folder are deleted in as asked.
TEST_F(HostileTreeTest, DeletingFilesBelowTheRootIsRefusedByThePlan)
{
    MakeFolder(P("plain"));
    ASSERT_EQ(::symlink("/", P("rootlink").c_str()), 0);
    struct CCase {
        std::string strFolder;
        uint32_t dwFlags;
        bool bRefused;
    };
    const uint32_t dwDelete = PLAIN | EF_DELETE;
    const CCase cases[] = {
        {"/", dwDelete | EF_SUBFOLDERS, true},
        {"//", dwDelete | EF_SUBFOLDERS, true},
        {"/tmp/..", dwDelete | EF_SUBFOLDERS, true},
        {P("rootlink"), dwDelete | EF_SUBFOLDERS, true},
        {"/", dwDelete, false},
        {P("plain"), dwDelete | EF_SUBFOLDERS, false},
        {P("missing"), dwDelete | EF_SUBFOLDERS, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.strFolder + (c.dwFlags & EF_SUBFOLDERS ? " with sub folders" : ""));
        const CDirCopy entry(c.strFolder, "", c.dwFlags, 0, 0);
        const CEntryPlan plan(entry);
        ASSERT_EQ(plan.GetFolders().size(), 1u);
        EXPECT_EQ(plan.GetFolders()[0].m_bValid, !c.bRefused);
        // The same folder as an item under "My Computer".
        CDirCopy listed("My Computer", "", c.dwFlags | EF_FOLDERS, 1, 0);
        listed.m_lstProcess = {c.strFolder};
        listed.m_lstFolderTypes = {"*.tmp"};
        const CEntryPlan listedPlan(listed);
        ASSERT_EQ(listedPlan.GetFolders().size(), 1u);
        EXPECT_EQ(listedPlan.GetFolders()[0].m_bValid, !c.bRefused);
    }
}

} // namespace
