// The folder-relative calls: CopyFileAt without a prior look-up, EnumerateFolderAt with the DOS
// attributes read later, and FolderStillExists.
#include "CFileTestFolder.h"
#include "TestFiles.h"

#include "PlatformTestHooks.h"
#include "platform/FolderEnum.h"
#include "platform/FileCopy.h"
#include "platform/FolderAt.h"
#include "platform/LastError.h"
#include "platform/Paths.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Runs with and without O_TMPFILE, as the copy does on file systems that lack it.
class CopyFileAtTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ForceNamedTempFiles(GetParam()); }
    // The switch is set through a free function and outlives the fixture object, so it is put back
    // here; otherwise later tests in the same process would run with it.
    void TearDown() override { ForceNamedTempFiles(false); }
    CFileTestFolder m_folder;
};

} // namespace

TEST_P(CopyFileAtTest, WithoutLookUpRefusesTakenNamesAndChangesNothing)
{
    WriteFile(m_folder / "source", "new content");
    WriteFile(m_folder / "readonly", "old", 0444);
    MakeFolder(m_folder / "folder");
    symlink("source", (m_folder / "soft-link").c_str());

    struct Case {
        const char* pszTo;
        int nError;
    };
    // The link case expects the same error as "source" itself: "soft-link" leads to the source, so
    // replacing it counts as copying the file onto itself.
    const Case cases[] = {
        {"readonly", EACCES},
        {"folder", EISDIR},
        {"source", ERROR_SAME_FILE},
        {"soft-link", ERROR_SAME_FILE},
    };
    // The named CUniqueFd has to live as long as fdFolder is used, because Get() only lends the
    // descriptor.
    const CUniqueFd openFolder = OpenFolder(m_folder.GetPath());
    const int fdFolder = openFolder.Get();
    ASSERT_GE(fdFolder, 0) << GetLastError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTo);
        SetLastError(0);
        // The last argument is the stamp of a destination the caller has already looked up. Null
        // here means that nothing was looked up, although the name is taken, so the refusal has to
        // come from the copy itself.
        EXPECT_FALSE(CopyFileAt(fdFolder, "source", fdFolder, c.pszTo, nullptr));
        EXPECT_EQ(GetLastError(), c.nError);
    }
    // The same with whole paths.
    SetLastError(0);
    EXPECT_FALSE(CopyFileAt(WHOLE_PATH, (m_folder / "source").c_str(), WHOLE_PATH,
                            (m_folder / "readonly").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), EACCES);

    EXPECT_EQ(ReadFile(m_folder / "source"), "new content");
    EXPECT_EQ(ReadFile(m_folder / "readonly"), "old");
    EXPECT_EQ(GetMode(m_folder / "readonly"), 0444u);
    // An empty listing shows that the copy was not put inside the folder as "folder/source"
    // either.
    EXPECT_EQ(ListFolder(m_folder / "folder"), "");
    EXPECT_TRUE(m_folder.FindTempFiles().empty());
}

TEST_P(CopyFileAtTest, WithoutLookUpReplacesADanglingLinkAndCopiesIntoAnotherFolder)
{
    WriteFile(m_folder / "src/source", "content", 0640);
    MakeFolder(m_folder / "dst");
    // The target does not exist, so the name is taken by a link while following it finds nothing.
    symlink("nowhere", (m_folder / "dst/dangling").c_str());

    const CUniqueFd openSource = OpenFolder(m_folder / "src");
    const int fdSource = openSource.Get();
    const CUniqueFd openDest = OpenFolder(m_folder / "dst");
    const int fdDest = openDest.Get();
    ASSERT_GE(fdSource, 0);
    ASSERT_GE(fdDest, 0);
    EXPECT_TRUE(CopyFileAt(fdSource, "source", fdDest, "dangling", nullptr)) << GetLastError();
    EXPECT_TRUE(CopyFileAt(fdSource, "source", fdDest, "fresh", nullptr)) << GetLastError();

    struct stat st {};
    // lstat looks at the name itself. With stat, a link that was still there but now led to a file
    // would also pass as a regular file.
    ASSERT_EQ(lstat((m_folder / "dst/dangling").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFile(m_folder / "dst/dangling"), "content");
    EXPECT_EQ(ReadFile(m_folder / "dst/fresh"), "content");
    EXPECT_EQ(GetMode(m_folder / "dst/fresh"), 0640u);
    EXPECT_FALSE(Exists(m_folder / "nowhere"));
    // The exact listing also rules out a "nowhere" beside the link, which is where writing through
    // the link would have put the content.
    EXPECT_EQ(ListFolder(m_folder / "dst"), "dangling fresh");
}

// The lambda turns the parameter into the test name's suffix: false runs as "Unnamed", true as
// "Named". gtest needs these suffixes to be unique.
INSTANTIATE_TEST_SUITE_P(TempFile, CopyFileAtTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Named" : "Unnamed"; });

TEST(EnumerateFolderAt, AttributesReadLaterMatchEnumerateFolder)
{
    CFileTestFolder folder;
    WriteFile(folder / "plain", "data");
    WriteFile(folder / "readonly", "data", 0444);
    WriteFile(folder / ".dotfile", "data");
    MakeFolder(folder / "sub");
    // These entries are made only where the attributes can be stored. Both listings below read the
    // same folder, so the counts agree with or without them.
    if (folder.HasUserXattrs()) {
        WriteFile(folder / "x-hidden-system", "data");
        SetXattr(folder / "x-hidden-system", "0x6");
        MakeFolder(folder / "x-folder-hidden");
        SetXattr(folder / "x-folder-hidden", "0x12");
    }

    CFolderListing whole;
    ASSERT_TRUE(EnumerateFolder(folder.GetPath(), whole));
    // The words from the whole-path listing are the reference, kept by name. A lookup with [] of
    // an unknown name would give 0 rather than fail, which is why the names are compared as well.
    std::map<std::string, uint32_t> expected;
    for (size_t i = 0; i < whole.GetCount(); ++i)
        expected[std::string(whole.Get(i).strName)] = whole.Get(i).dwAttributes;
    if (folder.HasUserXattrs()) {
        EXPECT_EQ(expected["x-hidden-system"], FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    }

    const CUniqueFd openFolder = OpenFolder(folder.GetPath());
    const int fdFolder = openFolder.Get();
    ASSERT_GE(fdFolder, 0) << GetLastError();
    // The folder's path is given without and with a slash at its end; joining an entry's name to
    // it must work for both.
    for (const std::string& strFolder : {folder.GetPath(), folder.GetPath() + "/"}) {
        SCOPED_TRACE(strFolder);
        CFolderListing listing;
        // With false the DOS attributes are left out of the listing, so ReadAttributesAt has to
        // supply them for an entry afterwards.
        ASSERT_TRUE(EnumerateFolderAt(fdFolder, strFolder, listing, false));
        // This has to stop the test on a mismatch, since the loop uses the same index for both
        // listings and could run past the end of the shorter one.
        ASSERT_EQ(listing.GetCount(), whole.GetCount());
        for (size_t i = 0; i < listing.GetCount(); ++i) {
            const CFindData& data = listing.Get(i);
            const std::string strName(data.strName);
            SCOPED_TRACE(strName);
            EXPECT_EQ(strName, whole.Get(i).strName);
            EXPECT_EQ(ReadAttributesAt(fdFolder, strFolder, data), expected[strName]);
            // The same entry again without an open folder: with WHOLE_PATH only strFolder says
            // where it lies.
            EXPECT_EQ(ReadAttributesAt(WHOLE_PATH, strFolder, data), expected[strName]);
        }
        // With the DOS attributes read at once the words are complete in the listing.
        ASSERT_TRUE(EnumerateFolderAt(fdFolder, strFolder, listing, true));
        for (size_t i = 0; i < listing.GetCount(); ++i) {
            SCOPED_TRACE(listing.Get(i).strName);
            EXPECT_EQ(listing.Get(i).dwAttributes, expected[std::string(listing.Get(i).strName)]);
        }
    }
    // Placed last so that the plain cases have already run and been checked; the skip only reports
    // that the attribute cases were left out.
    if (!folder.HasUserXattrs())
        GTEST_SKIP() << "no user extended attributes here: DOS attribute cases not run";
}

TEST(FolderStillExists, FalseOnceTheOpenFolderIsRemoved)
{
    CFileTestFolder folder;
    MakeFolder(folder / "doomed");
    const CUniqueFd openFolder = OpenFolder(folder / "doomed");
    const int fdFolder = openFolder.Get();
    ASSERT_GE(fdFolder, 0) << GetLastError();
    EXPECT_TRUE(FolderStillExists(fdFolder));
    // The folder must be empty for rmdir. The open descriptor stays valid after it, so the answer
    // cannot rest on whether the descriptor still works.
    ASSERT_EQ(rmdir((folder / "doomed").c_str()), 0);
    EXPECT_FALSE(FolderStillExists(fdFolder));
}

TEST(OpenFolderAt, OpensSubFoldersAndRefusesFiles)
{
    CFileTestFolder folder;
    MakeFolder(folder / "sub/deeper");
    WriteFile(folder / "sub/file", "data");
    const CUniqueFd openFolder = OpenFolder(folder.GetPath());
    const int fdFolder = openFolder.Get();
    ASSERT_GE(fdFolder, 0);
    const CUniqueFd openSub = OpenFolderAt(fdFolder, "sub");
    const int fdSub = openSub.Get();
    ASSERT_GE(fdSub, 0) << GetLastError();
    CFileStamp stamp;
    EXPECT_TRUE(LookUpStampAt(fdSub, "deeper", stamp));
    EXPECT_EQ(stamp.nKind, EFileKind::FOLDER);
    // An assertion, because stamp still holds the values of "deeper" and the checks below would
    // otherwise read those. The size of 4 is the length of "data".
    ASSERT_TRUE(LookUpStampAt(fdSub, "file", stamp));
    EXPECT_EQ(stamp.nKind, EFileKind::FILE);
    EXPECT_EQ(stamp.qwSize, 4u);
    SetLastError(0);
    EXPECT_FALSE(LookUpStampAt(fdSub, "missing", stamp));
    EXPECT_EQ(GetLastError(), ENOENT);
    SetLastError(0);
    // The failed result is a CUniqueFd holding -1, and the reason is left in the last error.
    EXPECT_EQ(OpenFolderAt(fdSub, "file").Get(), -1);
    EXPECT_EQ(GetLastError(), ENOTDIR);
    const CUniqueFd openWhole = OpenFolderAt(WHOLE_PATH, (folder / "sub/deeper").c_str());
    const int fdWhole = openWhole.Get();
    EXPECT_GE(fdWhole, 0) << GetLastError();
}

// Mount roots and resolved paths, through the file system: links are followed, missing paths fail.
TEST(MountRootPath, TellsMountRootsFromFolders)
{
    CFileTestFolder folder;
    MakeFolder(folder / "sub");
    ASSERT_EQ(::symlink("/proc", (folder / "proc-link").c_str()), 0);
    struct CCase {
        std::string strPath;
        bool bMountRoot;
    };
    // For "proc-link" the answer is that of /proc, not of the folder the link lies in. A missing
    // path gives false, the same as an ordinary folder.
    const std::vector<CCase> cases = {
        {"/", true},
        {"/proc", true},
        {folder / "proc-link", true},
        {folder / "sub", false},
        {folder / "missing", false},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(IsMountRootPath(c.strPath.c_str()), c.bMountRoot) << c.strPath;
    EXPECT_EQ(ResolvePath(folder / "proc-link"), "/proc");
    // Both sides are resolved, since the test folder's own path may contain links and then would
    // not equal its resolved form.
    EXPECT_EQ(ResolvePath(folder / "sub/../sub"), ResolvePath(folder / "sub"));
    SetLastError(0);
    EXPECT_EQ(ResolvePath(folder / "missing"), "");
    EXPECT_EQ(GetLastError(), ENOENT);
}

// Whole paths opened one name at a time: each link on the way is followed only where the run's
// user or root owns it, the folder reached is the one the path names, and every failure says why.
TEST(OpenTrustedFolder, FollowsOnlyTrustedLinks)
{
    CFileTestFolder folder;
    MakeFolder(folder / "a/b");
    WriteFile(folder / "a/file", "data");
    ASSERT_EQ(::symlink("a/b", (folder / "relative").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "a").c_str(), (folder / "absolute").c_str()), 0);
    // A link to a link, with ".." counted from the folder holding it: "a/up" leads to
    // "../relative" from "a", that is "relative", which leads on to "a/b".
    ASSERT_EQ(::symlink("../relative", (folder / "a/up").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (folder / "loop").c_str()), 0);
    ASSERT_EQ(::symlink("missing", (folder / "dangling").c_str()), 0);
    ASSERT_EQ(::symlink("a", (folder / "other").c_str()), 0);
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        // lchown changes the link and not the folder "a" it names, so only the link belongs to a
        // user who is neither root nor the one running the test.
        ASSERT_EQ(::lchown((folder / "other").c_str(), 12345, 12345), 0);
    }
    struct stat stB;
    // The device and inode of "a/b" identify the folder that the successful cases must reach,
    // whatever path led there.
    ASSERT_EQ(::stat((folder / "a/b").c_str(), &stB), 0);
    struct CCase {
        std::string strPath;
        bool bFollowLink;
        int nError;   // 0: opens a/b
    };
    // bFollowLink concerns only the last name. With false, "relative" is itself a link and gives
    // ELOOP, while "absolute/b" still opens, because its link is on the way and "b" is a real
    // folder.
    std::vector<CCase> cases = {
        {folder / "a/b", true, 0},
        {folder / "a/b/", true, 0},
        {folder / "a/./b/../b", true, 0},
        {folder / "relative", true, 0},
        {folder / "absolute/b", true, 0},
        {folder / "a/up", true, 0},
        {folder / "relative", false, ELOOP},
        {folder / "absolute/b", false, 0},
        {folder / "loop", true, ELOOP},
        {folder / "dangling", true, ENOENT},
        {folder / "a/file", true, ENOTDIR},
        {folder / "a/file/b", true, ENOTDIR},
        {folder / "missing/b", true, ENOENT},
    };
    // Another user's link, on the way and at the end (only root can make one).
    if (bRoot) {
        cases.push_back({folder / "other/b", true, ERROR_UNTRUSTED_LINK});
        cases.push_back({folder / "other", true, ERROR_UNTRUSTED_LINK});
    }
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.strPath + (c.bFollowLink ? "" : " (link at the end not followed)"));
        SetLastError(0);
        const CUniqueFd fd = OpenTrustedFolder(c.strPath.c_str(), c.bFollowLink);
        if (c.nError != 0) {
            EXPECT_FALSE(fd);
            EXPECT_EQ(GetLastError(), c.nError);
            // There is no descriptor to examine after an expected failure.
            continue;
        }
        ASSERT_TRUE(fd) << GetLastError();
        struct stat st;
        ASSERT_EQ(::fstat(fd.Get(), &st), 0);
        // Inode numbers are unique only within one file system, so the device is compared too.
        EXPECT_EQ(st.st_ino, stB.st_ino);
        EXPECT_EQ(st.st_dev, stB.st_dev);
    }
    // The parent of a last name, through links on the way; the name itself is not looked at.
    std::string strName;
    // "relative" is followed to "a/b", which is the parent returned; "new.log" does not exist and
    // comes back as the name.
    const CUniqueFd fdParent = OpenTrustedParent((folder / "relative/new.log").c_str(), strName);
    ASSERT_TRUE(fdParent) << GetLastError();
    EXPECT_EQ(strName, "new.log");
    struct stat st;
    ASSERT_EQ(::fstat(fdParent.Get(), &st), 0);
    EXPECT_EQ(st.st_ino, stB.st_ino);
    // The same path failed with ENOENT in the cases above. Here the link is the last name, so it
    // is handed back unfollowed and its missing target does not matter.
    EXPECT_TRUE(OpenTrustedParent((folder / "dangling").c_str(), strName));
    EXPECT_EQ(strName, "dangling");
    SetLastError(0);
    // The root has no last name to split off, so there is no parent to open.
    EXPECT_FALSE(OpenTrustedParent("/", strName));
    EXPECT_EQ(GetLastError(), ENOENT);
    if (bRoot) {
        SetLastError(0);
        // The refused link is on the way to the parent this time, so leaving the last name alone
        // does not let it through.
        EXPECT_FALSE(OpenTrustedParent((folder / "other/x.log").c_str(), strName));
        EXPECT_EQ(GetLastError(), ERROR_UNTRUSTED_LINK);
    }
}
