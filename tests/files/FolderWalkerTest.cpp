// The one folder walk: its order and events, its link and mount rules, the stop, and the bound on
// open descriptors at any depth (folders reached through links included).
#include "CTestFolder.h"
#include "TestFiles.h"

#include "platform/CFolderWalker.h"
#include "platform/FolderAt.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Records every event as a line: "F path", "E path", "L path how", "K path" (a link not followed).
class CRecorder : public IFolderVisitor {
public:
    bool IsStopped() override { return m_nStopAfterFiles >= 0 && m_nFiles >= m_nStopAfterFiles; }
    void VisitFile(int fdFolder, const std::string& strFolder, const CListedEntry& listed) override
    {
        const CFindData& entry = listed.Get();
        ++m_nFiles;
        CheckFolder(fdFolder, strFolder);
        Add("F " + strFolder.substr(m_nTop) + std::string(entry.strName));
    }
    bool EnterFolder(int, const std::string& strFolder, const CListedEntry& listed) override
    {
        const CFindData& entry = listed.Get();
        Add("E " + strFolder.substr(m_nTop) + std::string(entry.strName));
        return entry.strName != "refused";
    }
    void EnteredFolder(int fdSub, const std::string& strSub) override
    {
        CheckFolder(fdSub, strSub);
        m_nMaxOpen = std::max(m_nMaxOpen, m_pWalker->OpenCount());
    }
    void LeaveFolder(int, const std::string& strFolder, const CListedEntry& listed, EFolderEnd nEnd) override
    {
        const CFindData& entry = listed.Get();
        static const char* const ENDS[] = {"walked", "not-opened", "other-fs"};
        Add("L " + strFolder.substr(m_nTop) + std::string(entry.strName) + " " + ENDS[static_cast<int>(nEnd)]);
    }
    void VisitFolderLink(int, const std::string& strFolder, const CListedEntry& listed) override
    {
        const CFindData& entry = listed.Get();
        Add("K " + strFolder.substr(m_nTop) + std::string(entry.strName));
    }

    // With `bRecord` false only the counts are kept (deep trees).
    bool m_bRecord = true;
    std::vector<std::string> m_lstEvents;
    int m_nFiles = 0;
    int m_nStopAfterFiles = -1;
    size_t m_nTop = 0;
    size_t m_nMaxOpen = 0;
    bool m_bFolderMismatch = false;
    CFolderWalker* m_pWalker = nullptr;

private:
    void Add(std::string strEvent)
    {
        if (m_bRecord)
            m_lstEvents.push_back(std::move(strEvent));
    }
    // The descriptor handed over is the folder whose path is given (checked where the path is short).
    void CheckFolder(int fdFolder, const std::string& strFolder)
    {
        if (strFolder.size() > 3000)
            return;
        struct stat stFd;
        struct stat stPath;
        if (::fstat(fdFolder, &stFd) != 0 || ::stat(strFolder.c_str(), &stPath) != 0 ||
            stFd.st_ino != stPath.st_ino || stFd.st_dev != stPath.st_dev)
            m_bFolderMismatch = true;
    }
};

class FolderWalkerTest : public ::testing::Test {
protected:
    // Walks the folder; false if the top could not be listed.
    bool Walk(const std::string& strTop, const CWalkOptions& options)
    {
        m_recorder.m_nTop = strTop.size() + 1;
        m_recorder.m_pWalker = &m_walker;
        CUniqueFd fd = OpenSubFolder(WHOLE_PATH, strTop.c_str(), true);
        return m_walker.Walk(std::move(fd), strTop + "/", options, m_recorder);
    }

    CTestFolder m_dir;
    CFolderWalker m_walker;
    CRecorder m_recorder;
};

// Removes a deep tree relative to descriptors (its whole paths are long).
void RemoveDeep(int fdFolder)
{
    DIR* pDir = ::fdopendir(::dup(fdFolder));
    std::vector<std::pair<std::string, bool>> lstEntries;
    while (const dirent* pEntry = ::readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        if (strName != "." && strName != "..")
            lstEntries.emplace_back(strName, pEntry->d_type == DT_DIR);
    }
    ::closedir(pDir);
    for (const auto& [strName, bFolder] : lstEntries) {
        if (bFolder) {
            CUniqueFd fdSub = OpenSubFolder(fdFolder, strName.c_str(), false);
            if (fdSub)
                RemoveDeep(fdSub.Get());
        }
        ::unlinkat(fdFolder, strName.c_str(), bFolder ? AT_REMOVEDIR : 0);
    }
}

} // namespace

TEST_F(FolderWalkerTest, VisitsInListingOrderDepthFirst)
{
    WriteFile(m_dir / "t/b.txt", "");
    WriteFile(m_dir / "t/A/x", "");
    WriteFile(m_dir / "t/A/deep/y", "");
    WriteFile(m_dir / "t/c/z", "");
    WriteFile(m_dir / "t/refused/never", "");
    WriteFile(m_dir / "outside/o", "");
    ASSERT_EQ(::symlink((m_dir / "outside").c_str(), (m_dir / "t/link").c_str()), 0);
    ASSERT_EQ(::symlink((m_dir / "t").c_str(), (m_dir / "t/c/loop").c_str()), 0);
    ASSERT_EQ(::symlink("missing", (m_dir / "t/dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo((m_dir / "t/pipe").c_str(), 0644), 0);

    struct CCase {
        const char* pszName;
        bool bFollowLinks;
        bool bSubFolders;
        EListing nListing;
        std::vector<std::string> lstEvents;
    };
    // "refused" is not taken by EnterFolder, so it is not left either; the loop back to the top
    // is passed over, the file beside it is not.
    const std::vector<std::string> followed = {
        "E A", "E A/deep", "F A/deep/y", "L A/deep walked", "F A/x", "L A walked", "F b.txt", "E c",
        "F c/z", "L c walked", "F dangling", "E link", "F link/o", "L link walked", "F pipe", "E refused"};
    const CCase cases[] = {
        {"following links", true, true, EListing::FULL, followed},
        {"counting's listing", true, true, EListing::KINDS, followed},
        {"not following links", false, true, EListing::FULL,
         {"E A", "E A/deep", "F A/deep/y", "L A/deep walked", "F A/x", "L A walked", "F b.txt", "E c", "K c/loop",
          "F c/z", "L c walked", "F dangling", "K link", "F pipe", "E refused"}},
        {"no sub folders", true, false, EListing::KINDS, {"F b.txt", "F dangling", "F pipe"}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_recorder.m_lstEvents.clear();
        CWalkOptions options;
        options.m_bFollowLinks = c.bFollowLinks;
        options.m_bSubFolders = c.bSubFolders;
        options.m_nListing = c.nListing;
        ASSERT_TRUE(Walk(m_dir / "t", options));
        EXPECT_EQ(m_recorder.m_lstEvents, c.lstEvents);
        EXPECT_FALSE(m_recorder.m_bFolderMismatch);
    }
    m_recorder.m_lstEvents.clear();
    EXPECT_FALSE(Walk(m_dir / "missing", CWalkOptions()));
    EXPECT_TRUE(m_recorder.m_lstEvents.empty());
}

// A stop ends the walk, and each folder in hand is still left (deepest first).
TEST_F(FolderWalkerTest, StopLeavesEveryFolderInHand)
{
    WriteFile(m_dir / "t/a/b/1", "");
    WriteFile(m_dir / "t/a/b/2", "");
    WriteFile(m_dir / "t/z", "");
    m_recorder.m_nStopAfterFiles = 1;
    ASSERT_TRUE(Walk(m_dir / "t", CWalkOptions()));
    EXPECT_EQ(m_recorder.m_lstEvents,
              (std::vector<std::string>{"E a", "E a/b", "F a/b/1", "L a/b walked", "L a walked"}));
}

// A tree far deeper than the descriptors held, some levels reached through links (which the walk
// cannot climb back out of by ".."): every file is visited, with a bounded number of descriptors.
TEST_F(FolderWalkerTest, DeepTreesKeepFewDescriptorsOpen)
{
    constexpr int DEPTH = 300;
    MakeFolder(m_dir / "t");
    MakeFolder(m_dir / "linked");
    {
        CUniqueFd fd = OpenSubFolder(WHOLE_PATH, (m_dir / "t").c_str(), true);
        for (int i = 0; i < DEPTH; ++i) {
            ASSERT_EQ(::close(::openat(fd.Get(), "f", O_WRONLY | O_CREAT, 0644)), 0);
            const std::string strName = "d" + std::to_string(i);
            if (i % 50 == 25) {
                // This level lies elsewhere; the tree goes on inside it.
                const std::string strTarget = m_dir / ("linked/" + strName);
                MakeFolder(strTarget);
                ASSERT_EQ(::symlinkat(strTarget.c_str(), fd.Get(), strName.c_str()), 0);
            } else {
                ASSERT_EQ(::mkdirat(fd.Get(), strName.c_str(), 0755), 0);
            }
            fd = OpenSubFolder(fd.Get(), strName.c_str(), true);
            ASSERT_TRUE(fd);
        }
    }
    m_recorder.m_bRecord = false;
    ASSERT_TRUE(Walk(m_dir / "t", CWalkOptions()));
    EXPECT_EQ(m_recorder.m_nFiles, DEPTH);
    EXPECT_LE(m_recorder.m_nMaxOpen, CFolderChain::MAX_OPEN);
    EXPECT_EQ(m_walker.OpenCount(), 0u);
    EXPECT_FALSE(m_recorder.m_bFolderMismatch);
    for (const char* pszTop : {"t", "linked"}) {
        CUniqueFd fd = OpenSubFolder(WHOLE_PATH, (m_dir / pszTop).c_str(), true);
        RemoveDeep(fd.Get());
    }
}

// With one file system kept, a mount inside is not entered but reported.
TEST_F(FolderWalkerTest, OneFileSystemStopsAtMountPoints)
{
    WriteFile(m_dir / "t/own", "");
    MakeFolder(m_dir / "t/mnt");
    if (::mount("none", (m_dir / "t/mnt").c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no mount permission";
    WriteFile(m_dir / "t/mnt/inside", "");
    CWalkOptions options;
    options.m_bOneFileSystem = true;
    const bool bWalked = Walk(m_dir / "t", options);
    std::vector<std::string> lstOneFs = m_recorder.m_lstEvents;
    m_recorder.m_lstEvents.clear();
    options.m_bOneFileSystem = false;
    Walk(m_dir / "t", options);
    ::umount2((m_dir / "t/mnt").c_str(), MNT_DETACH);
    ASSERT_TRUE(bWalked);
    EXPECT_EQ(lstOneFs, (std::vector<std::string>{"E mnt", "L mnt other-fs", "F own"}));
    EXPECT_EQ(m_recorder.m_lstEvents,
              (std::vector<std::string>{"E mnt", "F mnt/inside", "L mnt walked", "F own"}));
}
