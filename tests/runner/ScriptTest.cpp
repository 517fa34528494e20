// Script entries: they run in their turn, are logged, report failures, and stop with the run.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "runner/CRunDriver.h"

#include <chrono>
#include <unistd.h>
#include <thread>

namespace {

// Turns the attribute test off, so that the name lists alone decide which files are selected.
constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;

class ScriptTest : public RunTest {};

TEST_F(ScriptTest, ScriptsRunInTheirTurn)
{
    WriteFile(P("src/a.txt"), "a");
    WriteFile(P("src/b.txt"), "b");
    // "../dst" and the bare listing.txt only work out if the script runs in its own folder. The
    // listing also proves the order: b.txt is copied by a later entry, so it must not show up.
    WriteFile(P("scripts/ok.sh"), "ls ../dst > listing.txt\n");
    WriteFile(P("scripts/fails.sh"), "exit 3\n");
    // Has no extension and is started through its #! line, hence the executable mode.
    WriteFile(P("scripts/run-me"), "#!/bin/sh\necho ran > \"$PWD/ran.txt\"\n", 0755);
    AddEntry(P("src"), P("dst"), PLAIN, 1, {"a.txt"});
    AddEntry(P("scripts/ok.sh"), "", EF_DOS_BATCH, 1, {});
    AddEntry(P("scripts/fails.sh"), "", EF_DOS_BATCH, 1, {});
    AddEntry(P("scripts/run-me"), "", EF_WSH_SCRIPT, 1, {});
    AddEntry(P("scripts/missing"), "", EF_WSH_SCRIPT, 1, {});
    AddEntry(P("src"), P("dst"), PLAIN, 1, {"b.txt"});
    CRunResult result = Run();
    auto script = [](const std::string& strPath) { return Action("Run Script.") + Line("Current File: ", strPath); };
    // The total of 6 is four scripts plus two files. The two errors are the exit status 3 and the
    // missing script; neither stops the later entries. "Create Folder." appears once, because dst
    // already exists when b.txt is copied. Files left ends at 6 - 2 = 4.
    EXPECT_EQ(result.m_strLog,
              Header() + Action("Create Folder.") + Line("Current File: ", P("src/")) +
                  Line("Destination File: ", P("dst/")) + Action("Copying File.") +
                  FileLines(P("src/a.txt"), P("dst/a.txt"), "1 KB") + script(P("scripts/ok.sh")) + script(P("scripts/fails.sh")) +
                  "ERROR: The script ended with exit status 3.\r\n\r\n" + script(P("scripts/run-me")) +
                  script(P("scripts/missing")) + "ERROR: No such file or directory\r\n\r\n" +
                  Action("Copying File.") + FileLines(P("src/b.txt"), P("dst/b.txt"), "1 KB") +
                  Summary("6", 0, 0, 0, 2, 0, 2));
    // The first script ran after the first copy, in its own folder.
    EXPECT_EQ(ReadFile(P("scripts/listing.txt")), "a.txt\n");
    EXPECT_EQ(ReadFile(P("scripts/ran.txt")), "ran\n");
    // Scripts are counted but never counted down.
    EXPECT_EQ(m_display.GetFilesLeft(), 4);
}

// A script entry that names a folder (or a link to one) runs nothing and is an error, as a
// missing script file is, for either kind of script; the run goes on with the next entry.
TEST_F(ScriptTest, AScriptEntryNamingAFolderIsAnError)
{
    MakeFolder(P("scripts/folder"));
    ASSERT_EQ(::symlink(P("scripts/folder").c_str(), P("scripts/link").c_str()), 0);
    WriteFile(P("src/a.txt"), "a");
    const std::pair<const char*, uint32_t> CASES[] = {
        {"scripts/folder", EF_DOS_BATCH},
        {"scripts/folder", EF_WSH_SCRIPT},
        {"scripts/link", EF_DOS_BATCH},
    };
    for (const auto& [pszScript, dwKind] : CASES) {
        // Each case starts with an empty batch and without dst; a dst left from the case before
        // would drop the "Create Folder." block from the expected log.
        m_batch.DeleteContents();
        RemoveTree(P("dst"));
        AddEntry(P(pszScript), "", dwKind, 1, {});
        AddEntry(P("src"), P("dst"), PLAIN, 1, {"a.txt"});
        const CRunResult result = Run();
        // Total 2 is the script entry plus a.txt: one copy and one error.
        EXPECT_EQ(result.m_strLog, Header() + Action("Run Script.") + Line("Current File: ", P(pszScript)) +
                                       "ERROR: Is a directory\r\n\r\n" + Action("Create Folder.") +
                                       Line("Current File: ", P("src/")) + Line("Destination File: ", P("dst/")) +
                                       Action("Copying File.") + FileLines(P("src/a.txt"), P("dst/a.txt"), "1 KB") +
                                       Summary("2", 0, 0, 0, 1, 0, 1))
            << pszScript << " " << dwKind;
        // The failed script alone makes the exit code 1, although the copy after it succeeded.
        EXPECT_EQ(result.m_nExitCode, 1) << pszScript;
    }
}

TEST_F(ScriptTest, CancelStopsARunningScript)
{
    // The shell sits in wait while sleep runs as its child. Left alone the script takes 30
    // seconds, so ending within the 20 allowed below shows that Cancel cut it short.
    WriteFile(P("scripts/long.sh"), "sleep 30 & wait\n");
    AddEntry(P("scripts/long.sh"), "", EF_DOS_BATCH, 1, {});
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.*"});
    CRunDriver driver(m_batch, m_display, m_options);
    const auto tmStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(driver.Start());
    // Start returns while the run is still going, so the test polls the status to learn that the
    // script's turn has come. The extra 200 ms give the script time to get going before it is
    // cancelled.
    while (m_display.GetFileStatus() != "Run Script.")
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(driver.Cancel());
    driver.Join();
    EXPECT_LT(std::chrono::steady_clock::now() - tmStart, std::chrono::seconds(20));
    EXPECT_TRUE(driver.WasProcessingStopped());
    const std::string strLog = ReadFile(P("logs/job.log"));
    // The stop line must follow the script's own line directly, with no "ERROR." text between
    // them: a script ended by Cancel is not a failed script, which the error count of 0 confirms.
    EXPECT_NE(strLog.find(Line("Current File: ", P("scripts/long.sh")) + "\r\n**** Stopped by user. ****\r\n"),
              std::string::npos)
        << strLog;
    EXPECT_EQ(driver.GetErrorCount(), 0);
}

} // namespace
