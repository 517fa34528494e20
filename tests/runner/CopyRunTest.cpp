// Runs of copying entries on small trees, checking the whole log text and the files.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Switches the attribute test off, so files are chosen by name alone. Without it and without
// another relationship bit nothing is copied, as AttributesThatDoNotMatch shows.
constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;
// Seconds since 1970. OLD and NEW lie 100,000,000 seconds apart, so coarse file times cannot blur
// which one is newer.
const int64_t OLD = 1'600'000'000;
const int64_t NEW = 1'700'000'000;

class CopyRunTest : public RunTest {};

TEST_F(CopyRunTest, OneFileIntoAnExistingFolder)
{
    WriteFile(P("src/data.bin"), std::string(3000, 'x'));
    MakeFolder(P("dst"));
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.bin"});
    CRunResult result = Run();
    // The log is compared as one whole text, so an extra, missing or reordered line fails the
    // test. In Summary the first argument is the number of files handled; the last five count
    // synced, not synced, copied and backed-up files, then errors.
    EXPECT_EQ(result.m_strLog, Header() + Action("Copying File.") +
                                   FileLines(P("src/data.bin"), P("dst/data.bin"), "3 KB") +
                                   Summary("1", 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(ReadFile(P("dst/data.bin")), std::string(3000, 'x'));
    EXPECT_EQ(result.m_nExitCode, 0);
    EXPECT_EQ(m_strLogPath, P("logs/job.log"));
    // The display must agree with the log at the end: no files left, and a progress position equal
    // to the total of 1.
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
    EXPECT_EQ(m_display.GetProgressPos(), 1u);
    EXPECT_EQ(m_display.GetTotal(), "1");
    EXPECT_EQ(m_display.GetFileStatus(), "Copying File.");
    EXPECT_EQ(m_display.GetPhases(),
              (std::vector<ERunPhase>{ERunPhase::COUNTING, ERunPhase::PROCESSING, ERunPhase::FINISHED, ERunPhase::ENDED}));
    EXPECT_TRUE(m_display.GetMessages().empty());
}

// Only save exists, so 2024 is made first and Jan inside it, with one log block for each. The last
// folder is logged with a trailing slash and the one above it without. The empty file is reported
// as 1 KB.
TEST_F(CopyRunTest, MissingFoldersAreCreatedFromTheTopDown)
{
    WriteFile(P("src/a.txt"), "");
    MakeFolder(P("save"));
    AddEntry(P("src"), P("save/2024/Jan"), PLAIN, 0, {"*.*"});
    CRunResult result = Run();
    EXPECT_EQ(result.m_strLog,
              Header() + Action("Create Folder.") + Line("Current File: ", P("src/")) +
                  Line("Destination File: ", P("save/2024")) + Action("Create Folder.") +
                  Line("Current File: ", P("src/")) + Line("Destination File: ", P("save/2024/Jan/")) +
                  Action("Copying File.") + FileLines(P("src/a.txt"), P("save/2024/Jan/a.txt"), "1 KB") +
                  Summary("1", 0, 0, 0, 1, 0, 0));
}

TEST_F(CopyRunTest, SubFoldersWithAndWithoutStructure)
{
    WriteFile(P("src/a.txt"), "top");
    WriteFile(P("src/sub/a.txt"), "sub");
    // The folder old.txt matches the pattern *.txt but must be walked as a folder, not copied as a
    // file.
    WriteFile(P("src/sub/old.txt/inner.txt"), "a folder named like a file type");
    MakeFolder(P("flat"));
    MakeFolder(P("tree"));
    AddEntry(P("src"), P("flat"), PLAIN | EF_SUBFOLDERS, 0, {"*.txt"});
    AddEntry(P("src"), P("tree"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.txt"});
    CRunResult result = Run();
    // Without the structure the second a.txt overwrites the first in one folder.
    EXPECT_EQ(ReadFile(P("flat/a.txt")), "sub");
    EXPECT_EQ(ReadFile(P("flat/inner.txt")), "a folder named like a file type");
    EXPECT_FALSE(Exists(P("flat/sub")));
    EXPECT_EQ(ReadFile(P("tree/a.txt")), "top");
    EXPECT_EQ(ReadFile(P("tree/sub/a.txt")), "sub");
    EXPECT_EQ(ReadFile(P("tree/sub/old.txt/inner.txt")), "a folder named like a file type");
    EXPECT_NE(result.m_strLog.find(Action("Create Folder.") + Line("Current File: ", P("src/sub/")) +
                                   Line("Destination File: ", P("tree/sub"))),
              std::string::npos);
    // Both entries find the same three files, so the total is 3 + 3 = 6. The overwritten a.txt
    // still counts as a copy.
    EXPECT_NE(result.m_strLog.find(Summary("6", 0, 0, 0, 6, 0, 0)), std::string::npos);
}

TEST_F(CopyRunTest, SyncCopiesOnlyNewerFiles)
{
    WriteFile(P("src/new.txt"), "fresh");          // not at the destination yet: "Copying File."
    WriteFile(P("src/same.txt"), "same");
    WriteFile(P("src/newer.txt"), "newer");
    WriteFile(P("src/older.txt"), "older");
    WriteFile(P("dst/same.txt"), "dest same");
    WriteFile(P("dst/newer.txt"), "dest newer");
    WriteFile(P("dst/older.txt"), "dest older");
    SetWriteTime(P("src/same.txt"), OLD);
    ::timespec times[2] = {{OLD, 999'000'000}, {OLD, 999'000'000}};   // less than a second apart
    ::utimensat(AT_FDCWD, P("dst/same.txt").c_str(), times, 0);
    SetWriteTime(P("src/newer.txt"), NEW);
    SetWriteTime(P("dst/newer.txt"), OLD);
    SetWriteTime(P("src/older.txt"), OLD);
    SetWriteTime(P("dst/older.txt"), NEW);
    // Four files cover the four outcomes: new.txt is missing at the destination and is copied,
    // newer.txt is synced, older.txt and same.txt are left alone. That gives 1 copied, 1 synced
    // and 2 not synced, which are the figures in the summary. The log takes the files in name
    // order, with new.txt ahead of newer.txt.
    AddEntry(P("src"), P("dst"), PLAIN | EF_SYNC, 0, {"*.txt"});
    CRunResult result = Run();
    EXPECT_EQ(result.m_strLog,
              Header() + Action("Copying File.") + FileLines(P("src/new.txt"), P("dst/new.txt"), "1 KB") +
                  Action("Sync File.") + FileLines(P("src/newer.txt"), P("dst/newer.txt"), "1 KB") +
                  Action("Didn't Sync File.") + FileLines(P("src/older.txt"), P("dst/older.txt"), "1 KB") +
                  Action("Didn't Sync File.") + FileLines(P("src/same.txt"), P("dst/same.txt"), "1 KB") +
                  Summary("4", 0, 1, 2, 1, 0, 0));
    EXPECT_EQ(ReadFile(P("dst/newer.txt")), "newer");
    EXPECT_EQ(ReadFile(P("dst/older.txt")), "dest older");
    EXPECT_EQ(ReadFile(P("dst/same.txt")), "dest same");
}

// Without EF_SYNC the file times play no part, so an older source replaces a newer destination.
TEST_F(CopyRunTest, PlainCopyOverwritesANewerFile)
{
    WriteFile(P("src/a.txt"), "source");
    WriteFile(P("dst/a.txt"), "newer destination");
    SetWriteTime(P("src/a.txt"), OLD);
    SetWriteTime(P("dst/a.txt"), NEW);
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    Run();
    EXPECT_EQ(ReadFile(P("dst/a.txt")), "source");
}

TEST_F(CopyRunTest, IncrementalBackupRotatesNumberedNames)
{
    // The old report.txt must move aside before v4 is copied. Numbers 1 and 2 are taken, so it
    // becomes report3.txt, and the existing backups keep their names. A higher number therefore
    // means a later backup.
    WriteFile(P("src/report.txt"), "v4");
    WriteFile(P("src/same.txt"), "unchanged");
    WriteFile(P("dst/report.txt"), "v3");
    WriteFile(P("dst/report1.txt"), "v1");
    WriteFile(P("dst/report2.txt"), "v2");
    WriteFile(P("dst/same.txt"), "unchanged");
    SetWriteTime(P("src/report.txt"), NEW);
    SetWriteTime(P("dst/report.txt"), OLD);
    SetWriteTime(P("src/same.txt"), OLD);
    SetWriteTime(P("dst/same.txt"), NEW);
    // Sync and incremental backup together: the backup wins.
    AddEntry(P("src"), P("dst"), PLAIN | EF_INCREMENTAL | EF_SYNC, 0, {"*.txt"});
    CRunResult result = Run();
    // The unchanged file appears in the log and in the total of 2, but none of the other counters
    // includes it. The backup counter holds just report.txt.
    EXPECT_EQ(result.m_strLog,
              Header() + Action("Incrementing backup.") +
                  FileLines(P("src/report.txt"), P("dst/report.txt"), "1 KB") +
                  Action("Didn't backup file. No change detected.") +
                  FileLines(P("src/same.txt"), P("dst/same.txt"), "1 KB") + Summary("2", 0, 0, 0, 0, 1, 0));
    EXPECT_EQ(ReadFile(P("dst/report.txt")), "v4");
    EXPECT_EQ(ReadFile(P("dst/report3.txt")), "v3");
    EXPECT_EQ(ReadFile(P("dst/report1.txt")), "v1");
}

TEST_F(CopyRunTest, IncrementalBackupMaximum)
{
    WriteFile(P("src/r.txt"), "new");
    WriteFile(P("dst/r.txt"), "old");
    // With r1.txt to r198.txt present the limit is reached, so no r199.txt may appear.
    for (int n = 1; n <= 198; ++n)
        WriteFile(P("dst/r" + std::to_string(n) + ".txt"), "backup");
    SetWriteTime(P("src/r.txt"), NEW);
    SetWriteTime(P("dst/r.txt"), OLD);
    // AddEntry returns the stored entry, so its m_nKind can still be changed before Run(). The
    // list holds a file name here, not a pattern.
    AddEntry(P("src"), P("dst"), PLAIN | EF_INCREMENTAL, 0, {"r.txt"}).m_nKind = 1;
    CRunResult result = Run();
    EXPECT_NE(result.m_strLog.find(Action("Didn't backup file. Backup max reached.")), std::string::npos);
    EXPECT_NE(result.m_strLog.find(Summary("1", 0, 0, 0, 0, 1, 0)), std::string::npos);
    // At the limit the backup is skipped but the copy still takes place, so the previous content
    // of r.txt is lost. The summary counts the file as backed up all the same.
    EXPECT_EQ(ReadFile(P("dst/r.txt")), "new");
    EXPECT_FALSE(Exists(P("dst/r199.txt")));
}

// Mend: a backup rename that fails is reported, and the only old version is not overwritten.
TEST_F(CopyRunTest, FailedBackupRenameCopiesNothing)
{
    WriteFile(P("src/report.txt"), "new");
    WriteFile(P("dst/report.txt"), "the only old version");
    // A dangling link holds the first backup name: the look-up finds nothing there, but the
    // rename must not replace it.
    ASSERT_EQ(::symlink("nowhere", P("dst/report1.txt").c_str()), 0);
    SetWriteTime(P("src/report.txt"), NEW);
    SetWriteTime(P("dst/report.txt"), OLD);
    AddEntry(P("src"), P("dst"), PLAIN | EF_INCREMENTAL, 0, {"*.txt"});
    CRunResult result = Run();
    // "File exists" comes from the refused rename; an ordinary rename would have replaced the link
    // without an error. The failure counts as one error and not as a backup, and it stops the
    // copy, because overwriting report.txt now would destroy its content.
    EXPECT_EQ(result.m_strLog, Header() + Action("Incrementing backup.") + "ERROR: File exists\r\n\r\n" +
                                   FileLines(P("src/report.txt"), P("dst/report.txt"), "1 KB") +
                                   Summary("1", 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(ReadFile(P("dst/report.txt")), "the only old version");
    EXPECT_EQ(result.m_nExitCode, 1);
}

TEST_F(CopyRunTest, ReadOnlyDestination)
{
    WriteFile(P("src/a.txt"), "new a");
    WriteFile(P("src/b.txt"), "new b");
    // Mode 0444 takes away write permission for everyone. Root may write to such a file anyway, so
    // the expected error depends on the run looking at the mode itself.
    WriteFile(P("dst1/a.txt"), "old a", 0444);
    WriteFile(P("dst2/b.txt"), "old b", 0444);
    SetWriteTime(P("src/a.txt"), NEW);
    SetWriteTime(P("src/b.txt"), NEW);
    SetWriteTime(P("dst1/a.txt"), OLD);
    SetWriteTime(P("dst2/b.txt"), OLD);
    // Without overwrite read-only files the copy fails with the access error, root or not.
    AddEntry(P("src"), P("dst1"), PLAIN | EF_SYNC, 0, {"a.txt"}).m_nKind = 1;
    AddEntry(P("src"), P("dst2"), PLAIN | EF_SYNC | EF_OVERWRITE_READONLY, 0, {"b.txt"}).m_nKind = 1;
    CRunResult result = Run();
    // An error in the first entry does not stop the run: the second entry still syncs its file.
    // The error line stands between the action and the file lines, and a single error is enough
    // for exit code 1.
    EXPECT_EQ(result.m_strLog,
              Header() + Action("Sync File.") + "ERROR: Permission denied\r\n\r\n" +
                  FileLines(P("src/a.txt"), P("dst1/a.txt"), "1 KB") + Action("Sync File.") +
                  FileLines(P("src/b.txt"), P("dst2/b.txt"), "1 KB") + Summary("2", 0, 1, 0, 0, 0, 1));
    EXPECT_EQ(ReadFile(P("dst1/a.txt")), "old a");
    EXPECT_EQ(ReadFile(P("dst2/b.txt")), "new b");
    EXPECT_EQ(result.m_nExitCode, 1);
}

TEST_F(CopyRunTest, DestinationBelowAFileFails)
{
    WriteFile(P("src/a.txt"), "a");
    WriteFile(P("plain"), "a file where a folder should be");
    AddEntry(P("src"), P("plain/sub"), PLAIN, 1, {"a.txt"});
    CRunResult result = Run();
    // The folder cannot be made (its parent is a file), and the copy fails in turn.
    EXPECT_EQ(result.m_strLog, Header() + "ERROR: File exists\r\n\r\n" + "ERROR: Not a directory\r\n\r\n" +
                                   Action("Copying File.") + "ERROR: Not a directory\r\n\r\n" +
                                   FileLines(P("src/a.txt"), P("plain/sub/a.txt"), "1 KB") +
                                   Summary("1", 0, 0, 0, 0, 0, 3));
    EXPECT_EQ(ReadFile(P("plain")), "a file where a folder should be");
}

TEST_F(CopyRunTest, AttributesThatDoNotMatch)
{
    WriteFile(P("src/rw.txt"), "writable");
    WriteFile(P("src/ro.txt"), "read-only", 0444);
    MakeFolder(P("dst"));
    // Read-only files only (AND): a regular file also reads archive, so the mask holds both.
    AddEntry(P("src"), P("dst"), EF_ATTR_AND | EF_ATTR_READONLY | EF_ATTR_ARCHIVE, 0, {"*.txt"});
    // No relationship bit at all: nothing passes.
    AddEntry(P("src"), P("dst"), 0, 1, {"rw.txt"});
    CRunResult result = Run();
    EXPECT_EQ(result.m_strLog,
              Header() + Action("Copying File.") + FileLines(P("src/ro.txt"), P("dst/ro.txt"), "1 KB") +
                  Action("Didn't process file because file attributes didn't match.") +
                  FileLines(P("src/rw.txt"), P("dst/rw.txt"), "1 KB") +
                  Action("Didn't process file because file attributes didn't match.") +
                  FileLines(P("src/rw.txt"), P("dst/rw.txt"), "1 KB") + Summary("3", 0, 0, 0, 1, 0, 0));
    EXPECT_FALSE(Exists(P("dst/rw.txt")));
    // Refused files also count down the display. The total is 3, two files of the first entry and
    // one of the second, and it must reach 0 although one file was copied.
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
}

TEST_F(CopyRunTest, FolderListAndSizes)
{
    WriteFile(P("data/Letters/l.txt"), std::string(1536, 'l'));
    WriteFile(P("data/Photos/p.jpg"), std::string(102400, 'p'));
    WriteFile(P("data/Other/o.txt"), "not listed");
    MakeFolder(P("save"));
    // With EF_FOLDERS the first list names folders below the source and the second holds the file
    // patterns used inside them. A folder that is not listed, such as Other, is left out.
    AddEntry(P("data"), P("save"), PLAIN | EF_FOLDERS, 1, {"Letters", "Photos"}, {"*.*"});
    CRunResult result = Run();
    // The size shown is the whole number of 1024-byte units plus one: 1536 bytes give 1 + 1 = 2
    // KB, and 102400 bytes, exactly 100 units, give 101 KB.
    EXPECT_EQ(result.m_strLog,
              Header() + Action("Create Folder.") + Line("Current File: ", P("data/Letters/")) +
                  Line("Destination File: ", P("save/Letters/")) + Action("Copying File.") +
                  FileLines(P("data/Letters/l.txt"), P("save/Letters/l.txt"), "2 KB") + Action("Create Folder.") +
                  Line("Current File: ", P("data/Photos/")) + Line("Destination File: ", P("save/Photos/")) +
                  Action("Copying File.") + FileLines(P("data/Photos/p.jpg"), P("save/Photos/p.jpg"), "101 KB") +
                  Summary("2", 0, 0, 0, 2, 0, 0));
    EXPECT_FALSE(Exists(P("save/Other")));
}

TEST_F(CopyRunTest, TwoRunsReplaceTheLog)
{
    WriteFile(P("src/a.txt"), "a");
    AddEntry(P("src"), P("dst"), PLAIN | EF_SYNC, 0, {"*.txt"});
    Run();
    // The second run finds its own copy at the destination, not older than the source, and so
    // skips it. The log holds one header and one summary, which shows that the first run's text
    // was replaced and not extended.
    CRunResult second = Run();
    EXPECT_EQ(second.m_strLog, Header() + Action("Didn't Sync File.") +
                                   FileLines(P("src/a.txt"), P("dst/a.txt"), "1 KB") + Summary("1", 0, 0, 1, 0, 0, 0));
}

TEST_F(CopyRunTest, TreeDeeperThanTheHeldFoldersIsCopiedWhole)
{
    // Below 64 levels the walk goes on by whole paths; files on both sides of the switch and at
    // the bottom must arrive.
    std::string strPath;
    for (int nLevel = 1; nLevel <= 70; ++nLevel) {
        strPath += "/d";
        // Levels 62 to 66 lie on both sides of level 64, so a folder lost or visited twice at the
        // switch shows up in the files or the count.
        if (nLevel >= 62 && nLevel <= 66)
            WriteFile(P("src" + strPath + "/f.txt"), "level " + std::to_string(nLevel));
    }
    WriteFile(P("src" + strPath + "/deepest.txt"), "bottom");
    MakeFolder(P("dst"));
    // Keeping the structure matters here: in a single folder the five files named f.txt would
    // overwrite one another and the levels could not be told apart.
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, {"*.txt"});
    CRunResult result = Run();
    EXPECT_EQ(ReadFile(P("dst" + strPath + "/deepest.txt")), "bottom");
    // Builds the same path again level by level. The text in each f.txt names its own level, so a
    // file that landed at the wrong depth is noticed too.
    std::string strLevel;
    for (int nLevel = 1; nLevel <= 66; ++nLevel) {
        strLevel += "/d";
        if (nLevel >= 62) {
            EXPECT_EQ(ReadFile(P("dst" + strLevel + "/f.txt")), "level " + std::to_string(nLevel)) << nLevel;
        }
    }
    // Five files named f.txt and deepest.txt make 6.
    EXPECT_NE(result.m_strLog.find(Summary("6", 0, 0, 0, 6, 0, 0)), std::string::npos);
    EXPECT_EQ(result.m_nExitCode, 0);
}

} // namespace
