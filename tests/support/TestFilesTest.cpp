// The shared scratch folder and file helpers: what every other test relies on without seeing it.
// A removal that followed a link would delete files outside the scratch folder; a write through a
// link would change them.
#include "CTestFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

TEST(TestFolder, RemovalGoesThroughReadOnlyFoldersAndLeavesLinkTargetsAlone)
{
    CTestFolder outside;
    WriteFile(outside / "keep/file.txt", "outside");
    // Keeps the path for the checks after the inner scope ends, which is where the folder is
    // removed.
    std::string strPath;
    {
        CTestFolder folder;
        strPath = folder.GetPath();
        WriteFile(folder / "locked/deep/file.txt", "x", 0444);
        ASSERT_EQ(chmod((folder / "locked/deep").c_str(), 0555), 0);
        // The outer folder loses its bits last; without them an ordinary user could no longer
        // reach "deep" to change it.
        ASSERT_EQ(chmod((folder / "locked").c_str(), 0), 0);
        ASSERT_EQ(symlink((outside / "keep").c_str(), (folder / "to-folder").c_str()), 0);
        ASSERT_EQ(symlink((outside / "keep/file.txt").c_str(), (folder / "to-file").c_str()), 0);
    }
    EXPECT_FALSE(Exists(strPath));
    // Both links pointed in here, so a removal that followed them would have emptied "keep" or
    // deleted its file.
    EXPECT_EQ(ListFolder(outside.GetPath()), "keep");
    EXPECT_EQ(ReadFile(outside / "keep/file.txt"), "outside");
}

TEST(TestFiles, WriteFileReplacesALinkAndSetsTheModeExactly)
{
    CTestFolder folder;
    WriteFile(folder / "target", "must stay");
    ASSERT_EQ(symlink("target", (folder / "link").c_str()), 0);
    WriteFile(folder / "link", "new", 0640);
    struct stat st {};
    // lstat, not stat: a link still in place would otherwise pass as the regular file it points
    // to.
    ASSERT_EQ(lstat((folder / "link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(GetMode(folder / "link"), 0640u);
    EXPECT_EQ(ReadFile(folder / "link"), "new");
    EXPECT_EQ(ReadFile(folder / "target"), "must stay");

    // Under this mask a plain open would give 0755 & ~0077 = 0700. The mask belongs to the whole
    // process, so it is put back right after the write.
    const mode_t nOldMask = umask(0077);
    WriteFile(folder / "a/b/c.txt", "deep", 0755);   // the umask does not apply
    umask(nOldMask);
    EXPECT_EQ(GetMode(folder / "a/b/c.txt"), 0755u);
    EXPECT_EQ(ListFolder(folder.GetPath()), "a link target");
}

TEST(TestFiles, SetupThatCannotBeDoneThrowsWithThePath)
{
    CTestFolder folder;
    WriteFile(folder / "file", "x");
    struct Case {
        const char* pszWhat;
        std::function<void()> fnCall;
    };
    // "file" is a regular file, so no path below it can be made.
    const std::string strBelowFile = folder / "file/below";
    for (const auto& [pszWhat, fnCall] : {
             Case{"write below a file", [&] { WriteFile(strBelowFile, "y"); }},
             Case{"write over a folder", [&] { WriteFile(folder.GetPath(), "y"); }},
             Case{"folder below a file", [&] { MakeFolder(strBelowFile); }},
             Case{"time of a missing file", [&] { SetWriteTime(folder / "missing", 1); }},
         }) {
        // Adds the case's name to a failure message, as the cases share the same checks.
        SCOPED_TRACE(pszWhat);
        try {
            fnCall();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            // Each case works on a path inside the folder or on the folder itself, so its path
            // must appear in the message.
            EXPECT_NE(std::string(error.what()).find(folder.GetPath()), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(ReadFile(folder / "file"), "x");
    EXPECT_EQ(ReadFile(folder / "missing"), "");   // reading never throws
}

TEST(TestFiles, SetWriteTimeKeepsNanosecondsAndTheAccessTime)
{
    CTestFolder folder;
    WriteFile(folder / "f", "x");
    // Gives the access time a known value and leaves the write time alone, the reverse of what
    // SetWriteTime does.
    const struct timespec atime[2] = {{1000, 5}, {0, UTIME_OMIT}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder / "f").c_str(), atime, 0), 0);
    // 999999999 is the largest valid nanosecond value, so any rounding or truncation would show.
    SetWriteTime(folder / "f", 1700000000, 999999999);
    struct stat st {};
    ASSERT_EQ(lstat((folder / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1700000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 999999999);
    EXPECT_EQ(st.st_atim.tv_sec, 1000);
}
