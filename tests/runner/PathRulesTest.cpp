// The path rules of a run: absolute paths only, links and loops, the walk into its own
// destination, devices and pipes, and "My Computer" folder lists.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;

class PathRulesTest : public RunTest {};

// Mend: an entry whose destination is no absolute path is one report, and none of its files is touched.
TEST_F(PathRulesTest, InvalidDestinationOncePerEntry)
{
    WriteFile(P("src/a.txt"), "a");
    WriteFile(P("src/b.txt"), "b");
    WriteFile(P("list/one/c.txt"), "c");
    ASSERT_EQ(::chdir(P("").c_str()), 0);
    AddEntry(P("src"), "", PLAIN, 0, {"*.txt"});
    AddEntry(P("src"), "relative/dst", PLAIN | EF_SYNC, 0, {"*.txt"});
    AddEntry(P("list"), "C:\\Save", PLAIN | EF_FOLDERS, 1, {"one"}, {"*.*"});
    m_options.m_dwOptFlags = 0;
    CRunResult result = Run();
    ASSERT_EQ(::chdir("/"), 0);
    EXPECT_EQ(result.m_strLog, Header() + "ERROR: Destination path is invalid. \r\n" +
                                   "ERROR: Destination path is invalid. \r\n" +
                                   "ERROR: Destination path is invalid. \r\n" + Summary("0", 0, 0, 0, 0, 0, 3));
    ASSERT_EQ(m_display.GetQuestions().size(), 3u);
    EXPECT_EQ(m_display.GetQuestions()[1].m_strText,
              "Destination path is invalid. relative/dst  Do you want to CANCEL file processing?");
    EXPECT_FALSE(Exists(P("relative")));
    EXPECT_FALSE(Exists(P("src/a.txt/")));
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
}

TEST_F(PathRulesTest, RelativeSourceIsInvalid)
{
    WriteFile(P("cwd/src/a.txt"), "a");
    ASSERT_EQ(::chdir(P("cwd").c_str()), 0);
    AddEntry("src", P("dst"), PLAIN, 0, {"*.txt"});
    AddEntry("src", P("dst"), PLAIN | EF_FOLDERS, 1, {"."}, {"*.*"});
    CRunResult result = Run();
    ASSERT_EQ(::chdir("/"), 0);
    EXPECT_NE(result.m_strLog.find("ERROR: Source path is invalid. \r\nERROR: Source path is invalid. \r\n" +
                                   Summary("0", 0, 0, 0, 0, 0, 2)),
              std::string::npos)
        << result.m_strLog;
    EXPECT_FALSE(Exists(P("dst/a.txt")));
}

// A link to a folder is followed unless that folder is already on the way down.
TEST_F(PathRulesTest, LinksAreFollowedWithoutLoops)
{
    WriteFile(P("src/a.txt"), "a");
    WriteFile(P("other/b.txt"), "b");
    ASSERT_EQ(::symlink(P("src").c_str(), P("src/loop").c_str()), 0);
    ASSERT_EQ(::symlink(P("other").c_str(), P("src/other-link").c_str()), 0);
    ASSERT_EQ(::symlink("missing", P("src/dangling.txt").c_str()), 0);
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.txt"});
    CRunResult result = Run();
    EXPECT_EQ(ReadFile(P("dst/a.txt")), "a");
    EXPECT_EQ(ReadFile(P("dst/other-link/b.txt")), "b");
    EXPECT_FALSE(Exists(P("dst/loop/a.txt")));
    // The dangling link is a selected name that cannot be copied: one error.
    EXPECT_NE(result.m_strLog.find(Summary("3", 0, 0, 0, 2, 0, 1)), std::string::npos) << result.m_strLog;
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
}

// A walk never enters its own destination, so a copy into a sub folder of its source ends, and
// the counting pass skips it alike, so the counts agree on every run.
TEST_F(PathRulesTest, WalkSkipsItsOwnDestination)
{
    struct CCase {
        const char* pszDest;
        uint32_t dwFlags;
    };
    for (const CCase c : {CCase{"data/backup", EF_KEEP_STRUCTURE}, CCase{"data/sub/flat", 0}}) {
        RemoveTree(P("data"));
        m_batch.DeleteContents();
        WriteFile(P("data/a.txt"), "a");
        WriteFile(P("data/sub/b.txt"), "b");
        AddEntry(P("data"), P(c.pszDest), PLAIN | EF_SUBFOLDERS | c.dwFlags, 0, {"*.*"});
        for (int nRun = 0; nRun < 2; ++nRun) {
            CRunResult result = Run();
            EXPECT_NE(result.m_strLog.find(Summary("2", 0, 0, 0, 2, 0, 0)), std::string::npos) << result.m_strLog;
            EXPECT_EQ(m_display.GetFilesLeft(), 0);
        }
        EXPECT_FALSE(Exists(P(c.pszDest) + "/backup"));
        EXPECT_FALSE(Exists(P(c.pszDest) + "/flat"));
    }
}

TEST_F(PathRulesTest, PipesAndDevicesAreRefused)
{
    MakeFolder(P("src"));
    ASSERT_EQ(::mkfifo(P("src/pipe").c_str(), 0644), 0);
    // Only root may make a device node; without one the pipe stands alone.
    const bool bDevice = ::mknod(P("src/null").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    ASSERT_TRUE(bDevice || errno == EPERM) << std::strerror(errno);
    WriteFile(P("src/real"), "r");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.*"});
    CRunResult result = Run();
    const std::string strDevice =
        bDevice ? "ERROR: Invalid argument\r\n\r\n" + FileLines(P("src/null"), P("dst/null"), "1 KB") + Action("Copying File.")
                : std::string();
    EXPECT_EQ(result.m_strLog,
              Header() + Action("Create Folder.") + Line("Current File: ", P("src/")) +
                  Line("Destination File: ", P("dst/")) + Action("Copying File.") + strDevice +
                  "ERROR: Invalid argument\r\n\r\n" + FileLines(P("src/pipe"), P("dst/pipe"), "1 KB") +
                  Action("Copying File.") + FileLines(P("src/real"), P("dst/real"), "1 KB") +
                  Summary(bDevice ? "3" : "2", 0, 0, 0, 1, 0, bDevice ? 2 : 1));
    EXPECT_FALSE(Exists(P("dst/pipe")));
    EXPECT_FALSE(Exists(P("dst/null")));
}

TEST_F(PathRulesTest, MyComputerNamesFoldersByTheirLastComponent)
{
    WriteFile(P("disk1/a.txt"), "a");
    WriteFile(P("disk2/b.txt"), "b");
    MakeFolder(P("save"));
    AddEntry("My Computer", P("save"), PLAIN | EF_FOLDERS, 1, {P("disk1"), P("disk2/")}, {"*.txt"});
    Run();
    EXPECT_EQ(ReadFile(P("save/disk1/a.txt")), "a");
    EXPECT_EQ(ReadFile(P("save/disk2/b.txt")), "b");
}

} // namespace
