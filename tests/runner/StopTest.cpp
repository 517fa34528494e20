// Counting, stopping and the error report: Stop Counting, Cancel while counting and while
// processing, a Yes to an error question, the error maximum of "/I", the suppress option.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "runner/CRunDriver.h"
#include "runner/RunMode.h"

#include <algorithm>
#include <csignal>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;

// Fixture for tests that act in the middle of a run. The display's hook is called with each
// progress field as the run reports it; a test picks the moment from the field and the display's
// state, then calls the driver through m_pDriver. That pointer is set only while RunWithDriver has
// a driver alive, so a hook must test it for null. Tests with nothing to do during the run call
// Run() instead.
class StopTest : public RunTest {
protected:
    // 100 files in the top folder and 5 sub folders.
    void MakeTree()
    {
        // Files 0 to 49 go to src/ and 50 to 99 to src/sub0 to src/sub4, ten in each: 57 % 5 is 2,
        // so f57.txt lands in src/sub2/. A walk without sub folders therefore finds 50 files and
        // one with them 100. The numbers keep the names unique, so copies put together in one
        // destination folder do not overwrite each other.
        for (int i = 0; i < 100; ++i) {
            std::string strFolder = i < 50 ? "src/" : "src/sub" + std::to_string(i % 5) + "/";
            WriteFile(P(strFolder + "f" + std::to_string(i) + ".txt"), "x");
        }
    }
    // Presses Cancel (sets the stop flag) when the condition first holds.
    void CancelWhen(std::function<bool(EProgressField)> fnWhen)
    {
        // fnWhen is captured by value because the hook outlives this call; whatever fnWhen itself
        // holds by reference must last until the run ends. The driver is tested first, so a
        // condition that counts its calls does not advance while no driver is published. The hook
        // keeps no memory of having fired: a condition that holds again requests the stop again.
        m_display.SetHook([this, fnWhen](EProgressField nField) {
            if (CRunDriver* pDriver = m_pDriver.load(); pDriver && fnWhen(nField))
                pDriver->RequestStop();
        });
    }
    // Runs the batch on a driver the hooks can reach and returns its log and exit code. When Start
    // fails there is nothing to join, but the exit code is still read.
    CRunResult RunWithDriver()
    {
        CRunResult result;
        {
            // The inner scope destroys the driver before the log file is read below.
            CRunDriver driver(m_batch, m_display, m_options);
            // Published before Start, so that even the first progress report finds the driver.
            m_pDriver = &driver;
            if (driver.Start())
                driver.Join();
            // Copied out here, after Join, because the driver is gone by the time a test looks at
            // it.
            m_bProcessingStopped = driver.WasProcessingStopped();
            result.m_nExitCode = driver.GetExitCode();
            // Cleared while the driver still exists, so that no later hook call can follow a
            // dangling pointer.
            m_pDriver = nullptr;
        }
        result.m_strLog = ReadFile(P("logs/job.log"));
        return result;
    }
    // Atomic because the test writes it while the hook may read it from the thread that runs the
    // batch.
    std::atomic<CRunDriver*> m_pDriver{nullptr};
    // Set by RunWithDriver only. A Cancel during the counting pass leaves it false, one during
    // processing makes it true.
    bool m_bProcessingStopped = false;
};

TEST_F(StopTest, CountsWithAndWithoutSubFolders)
{
    MakeTree();
    AddEntry(P("src"), P("dst1"), PLAIN | EF_SUBFOLDERS, 0, {"*.txt"});
    CRunResult result = Run();
    EXPECT_EQ(m_display.GetTotal(), "100");
    EXPECT_EQ(m_display.GetProgressUpper(), 100u);
    EXPECT_EQ(m_display.GetFilesLeft(), 0);

    // Without this the first entry would run again and the total would be 150 instead of 50.
    m_batch.DeleteContents();
    AddEntry(P("src"), P("dst2"), PLAIN, 0, {"*.txt"});
    Run();
    EXPECT_EQ(m_display.GetTotal(), "50");
}

TEST_F(StopTest, StopCountingProcessesEverythingWithoutATotal)
{
    MakeTree();
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS, 0, {"*.txt"});
    // During the counting pass FILES_LEFT shows the files found so far, so this stops the count at
    // 30 of 100. The files not yet counted must still be copied.
    m_display.SetHook([this](EProgressField nField) {
        CRunDriver* pDriver = m_pDriver.load();
        if (nField == EProgressField::FILES_LEFT && pDriver && m_display.GetPhase() == ERunPhase::COUNTING &&
            m_display.GetFilesLeft() == 30)
            pDriver->StopCounting();
    });
    CRunResult result = RunWithDriver();
    // The first argument of Summary is the total, the fifth the copies and the last the errors.
    EXPECT_NE(result.m_strLog.find(Summary("100", 0, 0, 0, 100, 0, 0)), std::string::npos);
    EXPECT_EQ(m_display.GetTotal(), "100");   // "Unknown" replaced by the sum at the end
    EXPECT_EQ(m_display.GetFilesLeft(), 0);   // set to 0 and not counted down
    EXPECT_EQ(m_display.GetProgressPos(), 0u);
}

TEST_F(StopTest, CancelWhileCountingProcessesNothing)
{
    MakeTree();
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS, 0, {"*.txt"});
    // The phase is tested because FILES_LEFT serves both passes: it rises while counting and falls
    // while processing, and would pass 10 in each.
    CancelWhen([this](EProgressField nField) {
        return nField == EProgressField::FILES_LEFT && m_display.GetPhase() == ERunPhase::COUNTING &&
               m_display.GetFilesLeft() == 10;
    });
    CRunResult result = RunWithDriver();
    // The whole log is compared: the ten files already counted are dropped and the total reads 0.
    EXPECT_EQ(result.m_strLog, Header() + Summary("0", 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(Exists(P("dst")));
    EXPECT_TRUE(m_display.GetMessages().empty());
    EXPECT_FALSE(m_bProcessingStopped);
}

TEST_F(StopTest, CancelWhileProcessing)
{
    MakeTree();
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS, 0, {"*.txt"});
    // Adds the 50 top files to the total, which becomes 150, and must never be started: the stop
    // comes in the first entry.
    AddEntry(P("src"), P("never"), PLAIN, 0, {"*.txt"});
    int nCopied = 0;
    // COUNTER is reported once for each copied file here, so the third report is the third copy.
    // The lambda changes nCopied by reference, which is fine because the run ends before this test
    // does.
    CancelWhen([&](EProgressField nField) {
        return nField == EProgressField::COUNTER && ++nCopied == 3;
    });
    CRunResult result = RunWithDriver();
    // The third file completes, its closing lines are not written, and the walk stops.
    const std::string strTail = "\r\n**** Stopped by user. ****\r\n" + Summary("150", 0, 0, 0, 3, 0, 0);
    // Guards the subtraction below: with a log shorter than the tail the unsigned difference would
    // wrap and substr would throw.
    ASSERT_GE(result.m_strLog.size(), strTail.size());
    EXPECT_EQ(result.m_strLog.substr(result.m_strLog.size() - strTail.size()), strTail);
    // The action heading of the last file is followed directly by the stop line, which shows that
    // its closing lines are missing.
    EXPECT_NE(result.m_strLog.rfind("Action: Copying File.\r\n\r\n**** Stopped"), std::string::npos);
    EXPECT_FALSE(Exists(P("never")));
    ASSERT_EQ(m_display.GetMessages().size(), 1u);
    EXPECT_EQ(m_display.GetMessages()[0].m_strText, "Process canceled by user.  Hit OK to continue.");
    EXPECT_EQ(m_display.GetMessages()[0].m_strCaption, "Process stopped.");
    // 150 less the two files that were finished in full. The third is in the copy count but was
    // not taken off this field before the stop.
    EXPECT_EQ(m_display.GetFilesLeft(), 148);
    EXPECT_TRUE(m_bProcessingStopped);
}

// A signal stops an unattended run in either pass: the stop line names it, the summary follows,
// and the exit code is 1 though no error was counted.
TEST_F(StopTest, ASignalStopsEitherPassWithItsOwnStopLine)
{
    MakeTree();
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS, 0, {"*.txt"});
    m_options.m_nRunSwitches = RUN_SWITCH_I;
    struct CCase {
        const char* pszPass;
        std::function<bool(EProgressField)> fnWhen;
        const char* pszTotal;
        int nCopies;
    };
    // Only the processing case advances this, so it needs no reset between the cases.
    int nCopied = 0;
    const CCase CASES[] = {
        {"counting",
         [this](EProgressField nField) {
             return nField == EProgressField::FILES_LEFT && m_display.GetPhase() == ERunPhase::COUNTING &&
                    m_display.GetFilesLeft() == 10;
         },
         "0", 0},
        {"processing", [&](EProgressField nField) { return nField == EProgressField::COUNTER && ++nCopied == 3; },
         "100", 3},
    };
    for (const CCase& c : CASES) {
        // Each case starts without a destination, so no copy can be left from the case before.
        RemoveTree(P("dst"));
        // The hook refers to the current case and is replaced before the next run.
        m_display.SetHook([this, &c](EProgressField nField) {
            if (CRunDriver* pDriver = m_pDriver.load(); pDriver && c.fnWhen(nField))
                pDriver->StopBySignal(SIGTERM);
        });
        CRunResult result = RunWithDriver();
        const std::string strTail =
            "\r\n**** Stopped by signal SIGTERM. ****\r\n" + Summary(c.pszTotal, 0, 0, 0, c.nCopies, 0, 0);
        ASSERT_GE(result.m_strLog.size(), strTail.size()) << c.pszPass;
        EXPECT_EQ(result.m_strLog.substr(result.m_strLog.size() - strTail.size()), strTail) << c.pszPass;
        EXPECT_EQ(result.m_nExitCode, 1) << c.pszPass;
    }
}

TEST_F(StopTest, YesToAnErrorQuestionStops)
{
    for (const char* pszName : {"a.txt", "b.txt", "c.txt"}) {
        WriteFile(P("src/") + pszName, "new");
        // The read-only destination makes the copy fail, since the entry does not carry
        // EF_OVERWRITE_READONLY.
        WriteFile(P("dst/") + pszName, "old", 0444);
    }
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    m_options.m_dwOptFlags = 0;
    // No to the first error, Yes to the second: the run goes on after a.txt and stops at b.txt.
    m_display.ScriptAnswers({false, true});
    CRunResult result = Run();
    const auto questions = m_display.GetQuestions();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].m_strText, "Permission denied\r\n  Do you want to CANCEL file processing?");
    EXPECT_EQ(questions[0].m_strCaption, "Error");
    EXPECT_EQ(questions[0].m_nIcon, EMessageIcon::WARNING);
    EXPECT_TRUE(questions[0].m_bClockPaused);
    // One pause for each question.
    EXPECT_EQ(m_display.GetPauseCount(), 2);
    // Two errors out of three files that would fail: the third was not tried after the Yes.
    EXPECT_NE(result.m_strLog.find("**** Stopped by user. ****\r\n" + Summary("3", 0, 0, 0, 0, 0, 2)),
              std::string::npos);
    EXPECT_EQ(ReadFile(P("dst/c.txt")), "old");
}

TEST_F(StopTest, SuppressedErrorsAskNothing)
{
    WriteFile(P("src/a.txt"), "new");
    WriteFile(P("dst/a.txt"), "old", 0444);
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    AddEntry(P("missing"), P("dst"), PLAIN, 0, {"*.txt"});
    // With this option an error is only logged and counted. The failed copy does not keep the
    // second entry from running, so its missing source makes the second error.
    m_options.m_dwOptFlags = OPT_SUPPRESS_ERROR_BOXES;
    CRunResult result = Run();
    EXPECT_TRUE(m_display.GetQuestions().empty());
    EXPECT_NE(result.m_strLog.find("ERROR: Source path is invalid. \r\n" + Summary("1", 0, 0, 0, 0, 0, 2)),
              std::string::npos);
}

TEST_F(StopTest, MissingSourceAsksWithThePathAndLeavesTheClock)
{
    AddEntry(P("missing"), P("dst"), PLAIN, 0, {"*.txt"});
    AddEntry(P("also-missing"), P("dst"), PLAIN, 0, {"*.txt"});
    m_options.m_dwOptFlags = 0;
    // No answers are scripted, and the run goes on after the first question, so each entry asks
    // its own.
    CRunResult result = Run();
    const auto questions = m_display.GetQuestions();
    ASSERT_EQ(questions.size(), 2u);
    // The path is part of the question only; the log's error line below does not have it.
    EXPECT_EQ(questions[0].m_strText,
              "Source path is invalid. " + P("missing/") + "  Do you want to CANCEL file processing?");
    EXPECT_EQ(questions[0].m_strCaption, "Tarvex");
    EXPECT_FALSE(questions[0].m_bClockPaused);
    // The action block appears once although two entries fail: the second adds just its error
    // line.
    EXPECT_EQ(result.m_strLog, Header() + Action("Create Folder.") + Line("Current File: ", P("missing/")) +
                                   Line("Destination File: ", P("dst/")) + "ERROR: Source path is invalid. \r\n" +
                                   "ERROR: Source path is invalid. \r\n" + Summary("0", 0, 0, 0, 0, 0, 2));
}

// One row of ErrorMaximumOfAnInvisibleRun: how many copies fail, and whether that many end the
// run.
struct CMaximumCase {
    int nFailing;
    bool bStops;
};

// A signal that lands late still leaves a log that says the run was stopped, before its summary:
// in the last entry's script, or after the walk (while the summary's total is being made). One
// that lands once the summary is written stopped nothing: the log and the exit code say so alike.
TEST_F(StopTest, ASignalLateInTheRunIsInTheLogAndTheExitCodeAlike)
{
    WriteFile(P("src/a.txt"), "a");
    // The script waits on a long sleep, so the last entry is still running when the signal
    // arrives.
    WriteFile(P("scripts/last.sh"), "sleep 30 & wait\n");
    m_options.m_nRunSwitches = RUN_SWITCH_I;
    struct CCase {
        const char* pszWhere;
        bool bScriptLast;
        std::function<bool(EProgressField)> fnWhen;
        bool bStops;
    };
    const CCase CASES[] = {
        {"in the last entry's script", true,
         [this](EProgressField nField) {
             // Fires as the script entry announces itself, which is the last work of the batch.
             return nField == EProgressField::FILE_STATUS && m_display.GetFileStatus() == "Run Script.";
         },
         true},
        {"after the walk", false,
         [this](EProgressField nField) {
             // Counting was stopped, so the total reads "Unknown" during the walk. The first other
             // value in this phase is the sum made for the summary.
             return nField == EProgressField::TOTAL && m_display.GetPhase() == ERunPhase::PROCESSING &&
                    m_display.GetTotal() != "Unknown";
         },
         true},
        {"after the summary", false,
         [this](EProgressField nField) {
             return nField == EProgressField::PHASE && m_display.GetPhase() == ERunPhase::FINISHED;
         },
         false},
    };
    for (const CCase& c : CASES) {
        m_batch.DeleteContents();
        RemoveTree(P("dst"));
        AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
        // The script does not enter the file total, so the same summary of one file and one copy
        // fits all three cases.
        if (c.bScriptLast)
            AddEntry(P("scripts/last.sh"), "", EF_DOS_BATCH, 1, {});
        // Limits each run to one signal and proves that it was sent. The case after the summary
        // expects what an undisturbed run gives, so without the check it would pass even if the
        // hook never fired.
        bool bSignalled = false;
        m_display.SetHook([this, &c, &bSignalled](EProgressField nField) {
            CRunDriver* pDriver = m_pDriver.load();
            if (!pDriver || bSignalled)
                return;
            // Stop Counting at once, so that the summary's total is made after the walk.
            if (nField == EProgressField::PHASE && m_display.GetPhase() == ERunPhase::COUNTING)
                pDriver->StopCounting();
            if (c.fnWhen(nField)) {
                // Set before the call, so that a report raised from inside StopBySignal returns at
                // once.
                bSignalled = true;
                pDriver->StopBySignal(SIGTERM);
            }
        });
        const CRunResult result = RunWithDriver();
        ASSERT_TRUE(bSignalled) << c.pszWhere;
        const std::string strStop = "\r\n**** Stopped by signal SIGTERM. ****\r\n";
        const std::string strSummary = Summary("1", 0, 0, 0, 1, 0, 0);
        const std::string strTail = (c.bStops ? strStop : std::string()) + strSummary;
        ASSERT_GE(result.m_strLog.size(), strTail.size()) << c.pszWhere << "\n" << result.m_strLog;
        EXPECT_EQ(result.m_strLog.substr(result.m_strLog.size() - strTail.size()), strTail)
            << c.pszWhere << "\n" << result.m_strLog;
        // The tail of a run that is not stopped is the summary alone and would match with a stop
        // line in front of it, so the whole log is searched as well.
        EXPECT_EQ(result.m_strLog.find(strStop) != std::string::npos, c.bStops) << c.pszWhere;
        EXPECT_EQ(result.m_nExitCode, c.bStops ? 1 : 0) << c.pszWhere;
    }
}

// "Files left to process:" counts down from the counting pass's total; files that appear after
// it was counted are processed too, and the field stays at 0 instead of going below it.
TEST_F(StopTest, FilesLeftNeverShowsLessThanZeroWhenTheTreeGrows)
{
    MakeTree();
    AddEntry(P("src"), P("dst"), PLAIN | EF_SUBFOLDERS, 0, {"*.txt"});
    // Starts at 0 and can only fall, so a single negative report during the run would show at the
    // end.
    int32_t nLeast = 0;
    bool bGrown = false;
    m_display.SetHook([&](EProgressField nField) {
        // The change to PROCESSING comes after the count is complete, so these three files are in
        // no total. The flag keeps them from being written twice.
        if (nField == EProgressField::PHASE && m_display.GetPhase() == ERunPhase::PROCESSING && !bGrown) {
            bGrown = true;
            for (int i = 0; i < 3; ++i)
                WriteFile(P("src/sub4/late" + std::to_string(i) + ".txt"), "late");
        }
        if (nField == EProgressField::FILES_LEFT)
            nLeast = std::min(nLeast, m_display.GetFilesLeft());
    });
    const CRunResult result = RunWithDriver();
    ASSERT_TRUE(bGrown);
    // The total stays at the 100 that were counted while 103 are copied. Counting down once for
    // each copy would end at -3.
    EXPECT_NE(result.m_strLog.find(Summary("100", 0, 0, 0, 103, 0, 0)), std::string::npos) << result.m_strLog;
    // Without EF_KEEP_STRUCTURE a file from src/sub4 lands directly in dst.
    EXPECT_EQ(ReadFile(P("dst/late2.txt")), "late");
    EXPECT_EQ(nLeast, 0);
    EXPECT_EQ(m_display.GetFilesLeft(), 0);
}

TEST_F(StopTest, ErrorMaximumOfAnInvisibleRun)
{
    // Both sides of the limit: five errors are allowed and the sixth stops the run. With eight
    // failing files the last two are never tried.
    for (const CMaximumCase c : {CMaximumCase{5, false}, CMaximumCase{6, true}, CMaximumCase{8, true}}) {
        m_batch.DeleteContents();
        // The case of five errors leaves dst/zz.txt behind, which would break the check that a
        // stopped run did not copy it.
        RemoveTree(P("src"));
        RemoveTree(P("dst"));
        for (int i = 0; i < c.nFailing; ++i) {
            WriteFile(P("src/f" + std::to_string(i) + ".txt"), "new");
            WriteFile(P("dst/f" + std::to_string(i) + ".txt"), "old", 0444);
        }
        // The one file that can be copied. It has to come after the failing ones for its absence
        // to show the stop, hence a name that sorts last.
        WriteFile(P("src/zz.txt"), "copied unless stopped");
        AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
        m_options.m_dwOptFlags = 0;
        // An unattended run asks nothing even though the suppress option is off.
        m_options.m_nRunSwitches = RUN_SWITCH_I;
        CRunResult result = Run();
        EXPECT_TRUE(m_display.GetQuestions().empty());
        EXPECT_TRUE(m_display.GetMessages().empty());
        EXPECT_EQ(result.m_nExitCode, 1);
        const int nErrors = c.bStops ? 6 : c.nFailing;
        size_t nLines = 0;
        // The step past each hit makes the next search go on from there. The line about the error
        // maximum is spelled "Error" and is not counted.
        for (size_t nPos = 0; (nPos = result.m_strLog.find("ERROR: ", nPos)) != std::string::npos; ++nPos)
            ++nLines;
        EXPECT_EQ(nLines, static_cast<size_t>(nErrors)) << c.nFailing;
        // The failing files and zz.txt. The total comes from the counting pass, so it is 9 for
        // eight failing files even when the run stops at the sixth.
        const std::string strTotal = std::to_string(c.nFailing + 1);
        if (c.bStops) {
            EXPECT_NE(result.m_strLog.find("***** Error maximum was reached *****\r\n" +
                                           Summary(strTotal, 0, 0, 0, 0, 0, 6)),
                      std::string::npos)
                << result.m_strLog;
            EXPECT_FALSE(Exists(P("dst/zz.txt")));
        } else {
            EXPECT_NE(result.m_strLog.find(Summary(strTotal, 0, 0, 0, 1, 0, c.nFailing)), std::string::npos);
            EXPECT_TRUE(Exists(P("dst/zz.txt")));
        }
    }
}

// The error maximum of an unattended run: the error count holds every error, a source folder that
// cannot be listed too, but only a failed operation tests it (a missing source is counted and the
// next entry runs); the error that takes the count past five stops the run, and nothing that fails
// while it winds up is counted after it.
TEST_F(StopTest, TheErrorMaximumHoldsForEveryKindOfError)
{
    struct CCase {
        const char* pszName;
        int nFailingFirst;    // failing copies of the first entry
        int nMissing;         // entries with a source folder that is missing
        int nFailingAfter;    // failing copies of the last entry
        int nCounted;         // errors in the log and the count
        bool bStops;          // the error maximum ends the run
    };
    // In the third row five missing sources bring the count to 5 without a stop, and the first
    // failing copy makes it 6 and ends the run. In the fourth the count passes the limit to 7
    // unchecked, until the first failing copy makes it 8. In the second the failing copies come
    // first and reach only 3; the missing sources that follow do not test the limit.
    const CCase CASES[] = {
        {"missing sources only", 0, 8, 0, 8, false},
        {"copies, then missing sources", 3, 5, 0, 8, false},
        {"missing sources, then copies", 0, 5, 4, 6, true},
        {"seven missing sources, then copies", 0, 7, 2, 8, true},
        {"five missing sources and no more", 0, 5, 0, 5, false},
        {"failing copies only", 8, 0, 0, 6, true},
    };
    for (const CCase& c : CASES) {
        m_batch.DeleteContents();
        RemoveTree(P("src"));
        RemoveTree(P("dst"));
        RemoveTree(P("src2"));
        RemoveTree(P("dst2"));
        for (int i = 0; i < c.nFailingFirst; ++i) {
            WriteFile(P("src/f" + std::to_string(i) + ".txt"), "new");
            WriteFile(P("dst/f" + std::to_string(i) + ".txt"), "old", 0444);
        }
        // Without failing files src does not exist, and an entry for it would add a missing source
        // of its own to the count.
        if (c.nFailingFirst > 0)
            AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
        for (int i = 0; i < c.nMissing; ++i)
            AddEntry(P("missing" + std::to_string(i)), P("dst"), PLAIN, 0, {"*.txt"});
        for (int i = 0; i < c.nFailingAfter; ++i) {
            WriteFile(P("src2/f" + std::to_string(i) + ".txt"), "new");
            WriteFile(P("dst2/f" + std::to_string(i) + ".txt"), "old", 0444);
        }
        // Belongs to the last entry in every row, so its copy exists exactly when the run got to
        // the end.
        WriteFile(P("src2/zz.txt"), "copied unless stopped");
        AddEntry(P("src2"), P("dst2"), PLAIN, 0, {"*.txt"});
        m_options.m_dwOptFlags = 0;
        m_options.m_nRunSwitches = RUN_SWITCH_I;
        const CRunResult result = Run();
        size_t nLines = 0;
        for (size_t nPos = 0; (nPos = result.m_strLog.find("ERROR: ", nPos)) != std::string::npos; ++nPos)
            ++nLines;
        EXPECT_EQ(nLines, static_cast<size_t>(c.nCounted)) << c.pszName << "\n" << result.m_strLog;
        // The count in the summary has to agree with the error lines found in the log.
        EXPECT_NE(result.m_strLog.find("Error Count: " + std::to_string(c.nCounted) + "\r\n"), std::string::npos)
            << c.pszName;
        // The summary must follow the error maximum line directly; an error logged while the run
        // winds up would come between them and break the match.
        EXPECT_EQ(result.m_strLog.find("***** Error maximum was reached *****\r\n\r\n\r\nElapsed time: ") !=
                      std::string::npos,
                  c.bStops)
            << c.pszName << "\n" << result.m_strLog;
        EXPECT_EQ(Exists(P("dst2/zz.txt")), !c.bStops) << c.pszName;
        EXPECT_EQ(result.m_nExitCode, 1) << c.pszName;
    }
}

TEST_F(StopTest, EmptyBatch)
{
    m_options.m_nRunSwitches = RUN_SWITCH_I;
    CRunResult result = Run();
    // An empty batch logs the summary alone, without the header other runs begin with.
    EXPECT_EQ(result.m_strLog, Summary("0", 0, 0, 0, 0, 0, 0));
    // The message is shown even in an unattended run, and the exit code stays 0.
    ASSERT_EQ(m_display.GetMessages().size(), 1u);
    EXPECT_EQ(m_display.GetMessages()[0].m_strText, "The Batch File is empty.");
    EXPECT_EQ(result.m_nExitCode, 0);
}

// The progress bar's range is the whole count, not its low 16 bits.
TEST_F(StopTest, ProgressRangeIsTheFullCount)
{
    // 65537 is 65536 + 1, so its low 16 bits alone would give a range of 1. Each of these delete
    // entries adds one to the total, which spares the test from creating that many files.
    for (int i = 0; i < 65537; ++i)
        AddEntry(P("none"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    // Stops as soon as the range is set, since nothing after it matters here.
    CancelWhen([](EProgressField nField) { return nField == EProgressField::PROGRESS_RANGE; });
    RunWithDriver();
    EXPECT_EQ(m_display.GetProgressUpper(), 65537u);
    EXPECT_EQ(m_display.GetTotal(), "65537");
}

TEST_F(StopTest, CloseDecidesRefreshAndEnd)
{
    struct CCase {
        uint32_t nSwitches;
        uint32_t dwOptFlags;
        bool bRefresh;
        bool bEnd;
    };
    // A refresh needs the option and neither switch: RUN_SWITCH_VS only suppresses it, while
    // RUN_SWITCH_VO also ends the program.
    for (const CCase c : {CCase{0, OPT_REFRESH_VIEWS, true, false}, CCase{0, 0, false, false},
                          CCase{RUN_SWITCH_VS, OPT_REFRESH_VIEWS, false, false},
                          CCase{RUN_SWITCH_VO, OPT_REFRESH_VIEWS, false, true}}) {
        m_options.m_nRunSwitches = c.nSwitches;
        m_options.m_dwOptFlags = c.dwOptFlags;
        // The batch is empty, so each run is over at once and only the options decide what Close
        // returns.
        CRunDriver driver(m_batch, m_display, m_options);
        ASSERT_TRUE(driver.Start());
        driver.Join();
        EXPECT_TRUE(driver.Cancel());   // the button reads "OK": it closes
        CRunDriver::CCloseResult close = driver.Close();
        EXPECT_EQ(close.m_bRefreshViews, c.bRefresh);
        EXPECT_EQ(close.m_bEndProgram, c.bEnd);
    }
}

TEST_F(StopTest, LogThatCannotBeCreated)
{
    // The log is created in this folder, and its parents do not exist.
    m_options.m_strInstallPath = P("no/such/folder");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    CRunDriver driver(m_batch, m_display, m_options);
    // Start fails before any entry is touched, so there is no Join, and the exit code can be read
    // at once.
    EXPECT_FALSE(driver.Start());
    EXPECT_EQ(driver.GetExitCode(), 1);
    ASSERT_EQ(m_display.GetMessages().size(), 1u);
    EXPECT_EQ(m_display.GetMessages()[0].m_strText, "The log file \"" + P("no/such/folder/job.log") +
                                                        "\" cannot be created: No such file or directory.");
    EXPECT_EQ(m_display.GetMessages()[0].m_nIcon, EMessageIcon::STOP);
    EXPECT_FALSE(Exists(P("dst")));
}

} // namespace
