// Runs of deleting entries: selected files, whole folder trees, folder lists, and the link rule.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"

#include <unistd.h>

namespace {

// Goes into each entry here except the one in the attribute test, which sets attribute bits of its
// own in its place.
constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;

class DeleteRunTest : public RunTest {};

TEST_F(DeleteRunTest, DeleteFilesBySuffix)
{
    WriteFile(P("src/a.tmp"), "a");
    WriteFile(P("src/b.txt"), "b");
    WriteFile(P("src/sub/c.tmp"), std::string(2000, 'c'), 0444);   // read-only files go too
    // The destination is absolute but plays no part in a delete: the log has no Destination File
    // line for it, and the last check shows that it is not created.
    AddEntry(P("src"), "/ignored/destination", PLAIN | EF_DELETE | EF_SUBFOLDERS, 0, {"*.tmp"});
    CRunResult result = Run();
    // The one-byte file is logged as 1 KB and the 2000-byte file as 2 KB. The total is 2 and not
    // 3, because b.txt does not match *.tmp and is left out of the count as well.
    EXPECT_EQ(result.m_strLog, Header() + Action("Delete File.") + FileLines(P("src/a.tmp"), "", "1 KB") +
                                   Action("Delete File.") + FileLines(P("src/sub/c.tmp"), "", "2 KB") +
                                   Summary("2", 2, 0, 0, 0, 0, 0));
    EXPECT_FALSE(Exists(P("src/a.tmp")));
    EXPECT_FALSE(Exists(P("src/sub/c.tmp")));
    EXPECT_TRUE(Exists(P("src/b.txt")));
    EXPECT_TRUE(Exists(P("src/sub")));
    EXPECT_FALSE(Exists("/ignored"));
}

TEST_F(DeleteRunTest, DeleteWholeFolderDepthFirst)
{
    WriteFile(P("top/f1"), "1");
    WriteFile(P("top/a/f2"), "2");
    WriteFile(P("top/a/deep/f3"), "3", 0444);
    WriteFile(P("top/b/f4"), "4");
    AddEntry(P("top"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    CRunResult result = Run();
    // A folder removal logs the folder, with its closing slash, as both current and destination
    // file, and has no File Size line.
    auto removed = [&](const std::string& strFolder) {
        return Action("Delete Folder.") + Line("Current File: ", strFolder) + Line("Destination File: ", strFolder);
    };
    // A folder can only be removed once it is empty, so deep/ must come before a/, and top/ last.
    // The four files get no lines of their own, and the whole tree counts as one deletion: total
    // 1, delete count 1.
    EXPECT_EQ(result.m_strLog, Header() + removed(P("top/a/deep/")) + removed(P("top/a/")) + removed(P("top/b/")) +
                                   removed(P("top/")) + Summary("1", 1, 0, 0, 0, 0, 0));
    EXPECT_FALSE(Exists(P("top")));
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
}

TEST_F(DeleteRunTest, FolderListCountsEachFolder)
{
    WriteFile(P("base/Old/x"), "x");
    WriteFile(P("base/Temp/y"), "y");
    WriteFile(P("base/Keep/z"), "z");
    // With kind 1 the first list names folders under the source and the second holds the file
    // patterns. Each listed folder adds one to the total, so Old and Temp give 2, while Keep is
    // not listed and stays.
    AddEntry(P("base"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS | EF_FOLDERS, 1, {"Old", "Temp"}, {"*.*"});
    CRunResult result = Run();
    EXPECT_NE(result.m_strLog.find(Summary("2", 2, 0, 0, 0, 0, 0)), std::string::npos);
    EXPECT_FALSE(Exists(P("base/Old")));
    EXPECT_FALSE(Exists(P("base/Temp")));
    EXPECT_TRUE(Exists(P("base/Keep/z")));
}

TEST_F(DeleteRunTest, AttributeFilterKeepsFilesAndTheFolder)
{
    WriteFile(P("top/ro"), "read-only", 0444);
    WriteFile(P("top/rw"), "normal");
    // No PLAIN here, so the attribute bits select files: ro was written with mode 0444 and goes,
    // rw is writable and stays. The folder is then not empty and its removal fails.
    AddEntry(P("top"), "", EF_DELETE | EF_DELETE_FOLDERS | EF_ATTR_AND | EF_ATTR_READONLY | EF_ATTR_ARCHIVE, 0,
             {"*.*"});
    CRunResult result = Run();
    // The failed removal still counts as a deletion, so the summary shows delete count 1 beside
    // error count 1. Deleting ro leaves no line in the log.
    EXPECT_EQ(result.m_strLog, Header() + Action("Delete Folder.") + Line("Current File: ", P("top/")) +
                                   Line("Destination File: ", P("top/")) + "ERROR: Directory not empty\r\n\r\n" +
                                   Summary("1", 1, 0, 0, 0, 0, 1));
    EXPECT_FALSE(Exists(P("top/ro")));
    EXPECT_TRUE(Exists(P("top/rw")));
}

TEST_F(DeleteRunTest, MissingFolderIsReportedOnce)
{
    AddEntry(P("gone"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    CRunResult result = Run();
    // The missing source still counts as one entry and one deletion, and it gives a single error,
    // not one from the walk and another from the removal.
    EXPECT_EQ(result.m_strLog, Header() + Action("Delete Folder.") + Line("Current File: ", P("gone/")) +
                                   Line("Destination File: ", P("gone/")) +
                                   "ERROR: No such file or directory\r\n\r\n" + Summary("1", 1, 0, 0, 0, 0, 1));
}

// A walk that deletes never follows a link: the link goes, what it points to stays.
TEST_F(DeleteRunTest, LinksAreDeletedNotFollowed)
{
    WriteFile(P("outside/keep.txt"), "must survive");
    WriteFile(P("outside/file.txt"), "must survive too");
    WriteFile(P("tree/own.txt"), "goes");
    ASSERT_EQ(::symlink(P("outside").c_str(), P("tree/folder-link").c_str()), 0);
    ASSERT_EQ(::symlink(P("outside/file.txt").c_str(), P("tree/file-link.txt").c_str()), 0);
    // Here the source of an entry is itself a link, unlike the links inside tree, which the walk
    // meets on its way.
    ASSERT_EQ(::symlink(P("outside").c_str(), P("top-link").c_str()), 0);
    WriteFile(P("files/x.txt"), "x");
    ASSERT_EQ(::symlink(P("outside").c_str(), P("files/sub-link").c_str()), 0);
    AddEntry(P("tree"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    AddEntry(P("top-link"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    // This entry deletes files but no folders, so sub-link must remain. Were it followed, both
    // files in outside would match *.txt and be lost, and the total would be 5. As it is, tree,
    // top-link and x.txt make 3.
    AddEntry(P("files"), "", PLAIN | EF_DELETE | EF_SUBFOLDERS, 0, {"*.txt"});
    CRunResult result = Run();
    EXPECT_FALSE(Exists(P("tree")));
    EXPECT_FALSE(Exists(P("top-link")));
    EXPECT_FALSE(Exists(P("files/x.txt")));
    EXPECT_TRUE(Exists(P("files/sub-link")));
    EXPECT_EQ(ReadFile(P("outside/keep.txt")), "must survive");
    EXPECT_EQ(ReadFile(P("outside/file.txt")), "must survive too");
    // The counting pass does not follow the link either: the counts agree.
    EXPECT_NE(result.m_strLog.find(Summary("3", 3, 0, 0, 0, 0, 0)), std::string::npos) << result.m_strLog;
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
}

// Mend: a delete-source-folder entry with an empty or relative source deletes nothing.
TEST_F(DeleteRunTest, EmptySourceDeletesNothing)
{
    WriteFile(P("cwd/precious.txt"), "stay");
    // The working folder holds the file at risk: if an empty or "." source were resolved against
    // it, precious.txt would be deleted.
    ASSERT_EQ(::chdir(P("cwd").c_str()), 0);
    AddEntry("", "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    AddEntry(".", "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    AddEntry("", "", PLAIN | EF_DELETE, 0, {"*.*"});
    CRunResult result = Run();
    // The working folder belongs to the whole process, so it is set back before the checks, and a
    // failing check cannot leave later tests inside the scratch folder.
    ASSERT_EQ(::chdir("/"), 0);
    // One error per entry, with or without folder deletion, and a total of 0: a refused entry is
    // not counted as work.
    EXPECT_EQ(result.m_strLog, Header() + "ERROR: Source path is invalid. \r\n" +
                                   "ERROR: Source path is invalid. \r\n" + "ERROR: Source path is invalid. \r\n" +
                                   Summary("0", 0, 0, 0, 0, 0, 3));
    EXPECT_EQ(ReadFile(P("cwd/precious.txt")), "stay");
}

} // namespace
