// RenameNoReplace, DeleteFile, CreateDirectory.
#include "CTestFolder.h"
#include "TestFiles.h"

#include "platform/FileSystem.h"
#include "platform/SafeReplace.h"
#include "platform/LastError.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

TEST(RenameNoReplace, RenamesToAFreeNameOnly)
{
    CTestFolder folder;
    WriteFile(folder / "a", "A");
    WriteFile(folder / "b", "B");
    mkdir((folder / "dir").c_str(), 0755);

    struct Case {
        const char* pszTo;
        int nError;
    };
    // The taken names are a file, a folder and the source itself. A plain rename() of "a" to "a"
    // succeeds without doing anything, so the last case pins EEXIST for it.
    const Case refused[] = {{"b", EEXIST}, {"dir", EEXIST}, {"a", EEXIST}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.pszTo);
        // Cleared before the call, so that a code left by the previous pass cannot satisfy the
        // check below.
        SetLastError(0);
        EXPECT_FALSE(RenameNoReplace(folder / "a", folder / c.pszTo));
        EXPECT_EQ(GetLastError(), c.nError);
    }
    EXPECT_EQ(ReadFile(folder / "a"), "A");
    EXPECT_EQ(ReadFile(folder / "b"), "B");

    ASSERT_TRUE(RenameNoReplace(folder / "a", folder / "c")) << GetLastError();
    EXPECT_FALSE(Exists(folder / "a"));
    EXPECT_EQ(ReadFile(folder / "c"), "A");

    SetLastError(0);
    EXPECT_FALSE(RenameNoReplace(folder / "missing", folder / "d"));
    EXPECT_EQ(GetLastError(), ENOENT);
}

TEST(DeleteFile, DeletesFilesAndLinksNeverFolders)
{
    CTestFolder folder;
    // Mode 0444 must not matter: removing a name needs write access to the folder, not to the
    // file.
    WriteFile(folder / "file", "", 0444);
    WriteFile(folder / "target", "stays");
    symlink("target", (folder / "link").c_str());
    mkdir((folder / "dir").c_str(), 0755);

    EXPECT_TRUE(DeleteFile(folder / "file")) << GetLastError();
    EXPECT_FALSE(Exists(folder / "file"));
    // The link itself goes and is not followed, so the file it names keeps its content.
    EXPECT_TRUE(DeleteFile(folder / "link")) << GetLastError();
    EXPECT_FALSE(Exists(folder / "link"));
    EXPECT_EQ(ReadFile(folder / "target"), "stays");

    SetLastError(0);
    EXPECT_FALSE(DeleteFile(folder / "dir"));
    EXPECT_EQ(GetLastError(), EISDIR);
    SetLastError(0);
    EXPECT_FALSE(DeleteFile(folder / "missing"));
    EXPECT_EQ(GetLastError(), ENOENT);
}

TEST(CreateDirectory, CreatesOneFolder)
{
    CTestFolder folder;
    // The umask cuts the mode of a new folder, so it is pinned for this one call and then put
    // back: 0777 & ~022 gives 0755.
    const mode_t nMask = umask(022);
    EXPECT_TRUE(CreateDirectory(folder / "new")) << GetLastError();
    umask(nMask);
    EXPECT_EQ(GetMode(folder / "new"), 0755u);

    struct Case {
        const char* pszName;
        int nError;
    };
    // "new" is taken by the folder made above; "missing/new" fails because the parent is not
    // created along the way.
    const Case refused[] = {{"new", EEXIST}, {"missing/new", ENOENT}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.pszName);
        SetLastError(0);
        EXPECT_FALSE(CreateDirectory(folder / c.pszName));
        EXPECT_EQ(GetLastError(), c.nError);
    }
}
