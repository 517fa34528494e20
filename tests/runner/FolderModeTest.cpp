// The modes of the folders a copy makes: each takes its source folder's permission bits, set
// before anything is put in it, so that a private folder is never readable in its copy, not
// even while it is being filled (by the walk, or ahead of it by the threads). With 1 and 8 threads.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;
constexpr int THREAD_COUNTS[] = {1, 8};

class FolderModeTest : public RunTest {
protected:
    // Each folder below `strFolder` (links not followed) whose mode has a bit of `nForbidden`,
    // with its mode, for the message; empty when there is none.
    static std::string FindTooOpen(const std::string& strFolder, mode_t nForbidden)
    {
        std::string strFound;
        DIR* pDir = ::opendir(strFolder.c_str());
        if (!pDir)
            return strFound;
        while (const dirent* pEntry = ::readdir(pDir)) {
            const std::string strName = pEntry->d_name;
            const std::string strPath = strFolder + "/" + strName;
            struct stat st;
            if (strName == "." || strName == ".." || ::lstat(strPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                continue;
            if (st.st_mode & nForbidden)
                strFound += strPath + " " + std::to_string(st.st_mode & 07777) + "\n";
            strFound += FindTooOpen(strPath, nForbidden);
        }
        ::closedir(pDir);
        return strFound;
    }

    static void SetMode(const std::string& strPath, mode_t nMode) { ASSERT_EQ(::chmod(strPath.c_str(), nMode), 0); }
};

// Mend: a folder made for a source folder has that folder's mode from the start: never more
// open while it is filled (checked at every file the run shows, when the threads may be filling
// folders ahead under temporary names), and exactly the source's afterwards, for a walk with
// the structure kept and for the folders of a folder list.
TEST_F(FolderModeTest, MadeFoldersTakeTheirSourceFoldersModes)
{
    struct CCase {
        const char* pszFolder;   // below the source and its copy
        mode_t nMode;
    };
    // Private folders: no bit for others, no write for the group.
    const CCase privateFolders[] = {{"p", 0700}, {"p/q", 0700}, {"g", 0750}, {"g/h", 0700}};
    // Other modes, looked at once the run is done.
    const CCase otherFolders[] = {{"o", 0777}, {"x", 0711}, {"s", 02750}, {"t", 01777}, {"r", 0500}};
    for (const int nThreads : THREAD_COUNTS) {
        SCOPED_TRACE("threads " + std::to_string(nThreads));
        m_options.m_nThreads = nThreads;
        for (const char* pszFolder : {"src", "wide", "dst", "dst2", "dst3"})
            RemoveTree(P(pszFolder));
        WriteFile(P("src/top.txt"), "top");
        for (const CCase& c : privateFolders)
            for (int nFile = 0; nFile < 40; ++nFile)
                WriteFile(P("src/") + c.pszFolder + "/f" + std::to_string(nFile) + ".txt", std::string(3000, 'p'), 0600);
        for (const CCase& c : otherFolders)
            WriteFile(P("wide/") + c.pszFolder + "/f.txt", "w");
        // Deepest first: a folder that loses its owner's write bit gets nothing more inside.
        for (const CCase* pCase : {&privateFolders[3], &privateFolders[2], &privateFolders[1], &privateFolders[0]})
            SetMode(P("src/") + pCase->pszFolder, pCase->nMode);
        for (const CCase& c : otherFolders)
            SetMode(P("wide/") + c.pszFolder, c.nMode);
        m_batch.DeleteContents();
        AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"});
        AddEntry(P("src"), P("dst2"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_FOLDERS, 1, {"p", "g"}, {"*.*"});
        AddEntry(P("wide"), P("dst3"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.*"});
        std::string strTooOpen;
        m_display.SetHook([&](EProgressField nField) {
            if (nField != EProgressField::CURRENT_FILE || !strTooOpen.empty())
                return;
            strTooOpen = FindTooOpen(P("dst"), 027) + FindTooOpen(P("dst2"), 027);
        });
        const CRunResult result = Run();
        m_display.SetHook(nullptr);
        EXPECT_EQ(result.m_nExitCode, 0) << result.m_strLog;
        EXPECT_EQ(strTooOpen, "");
        for (const CCase& c : privateFolders) {
            EXPECT_EQ(GetMode(P("dst/") + c.pszFolder), c.nMode) << c.pszFolder;
            EXPECT_EQ(GetMode(P("dst2/") + c.pszFolder), c.nMode) << c.pszFolder;
            EXPECT_EQ(ReadFile(P("dst/") + c.pszFolder + "/f39.txt"), std::string(3000, 'p')) << c.pszFolder;
        }
        for (const CCase& c : otherFolders) {
            // A user other than root keeps the owner's bits on what the run made, so that this
            // run and the next can write into it ("r" then is 0700).
            const mode_t nExpected = ::geteuid() == 0 ? c.nMode : (c.nMode | S_IRWXU);
            EXPECT_EQ(GetMode(P("dst3/") + c.pszFolder), nExpected) << c.pszFolder;
            EXPECT_EQ(ReadFile(P("dst3/") + c.pszFolder + "/f.txt"), "w") << c.pszFolder;
        }
        // A folder that was there keeps its own mode.
        SetMode(P("dst/p"), 0755);
        Run();
        EXPECT_EQ(GetMode(P("dst/p")), 0755u);
        SetMode(P("dst/p"), 0700);
    }
}

} // namespace
