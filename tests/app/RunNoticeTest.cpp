// The last run's summary read from its log (status bar and notice), and the notice's rules and texts.
#include "app/LastRunSummary.h"
#include "app/RunNotice.h"

#include "CTestFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The head names the batch and lists the search words, among them a bare "ERROR." line. The parser
// must not take that line for a failure: the "good" case has this head and expects an empty first
// error.
const std::string LOG_HEAD = "Tarvex   File name: /home/ann/night job.qmr\r\n"
                             "\r\n"
                             "To find file operations, search on these texts:\r\n"
                             "Copying File.\r\nCreate Folder.\r\nDidn't Sync File.\r\nSync File.\r\nDelete File.\r\n"
                             "Delete Folder.\r\nERROR.\r\n\r\n";

// The error and copy counts vary, the rest stay fixed. Summary(0, 3) gives 3 copies, 2 backups and
// 1 delete, three different numbers, so a parser that mixed up two of those lines would be caught.
std::string Summary(int nErrors, int nCopies)
{
    return "\r\n\r\nElapsed time: 0:0:3\r\nTotal Count: 4\r\nDelete Count: 1\r\nSync Count: 0\r\n"
           "Didn't Sync Count: 0\r\nCopy Count: " + std::to_string(nCopies) + "\r\nBackup Count: 2\r\nError Count: "
        + std::to_string(nErrors) + "\r\n";
}

// Two failures with different reasons, so that a test can tell the first error from the last one.
const std::string FAILED_COPY = "\r\nAction: Copying File.\r\nERROR: Permission denied\r\n\r\n"
                                "Current File: /src/a\r\nDestination File: /dst/a\r\nFile Size: 1 KB\r\n"
                                "\r\nAction: Copying File.\r\nERROR: No space left on device\r\n\r\n";

TEST(LastRunSummary, TheLogGivesTheCountsTheFirstErrorAndTheStop)
{
    // The error count comes from the summary lines, not from counting ERROR lines: "killed" has
    // two of them but no summary, so it is incomplete with 0 errors. "maximum" is the reverse, 6
    // errors and no error text. Stop lines lose their asterisks, be they four or five, and the
    // blank at the end of the "source" error is trimmed.
    const struct {
        const char* pszName;
        std::string strLog;
        bool bComplete;
        int64_t nErrors;
        const char* pszFirstError;
        const char* pszStop;
    } CASES[] = {
        {"good", LOG_HEAD + "\r\nAction: Copying File.\r\n" + Summary(0, 3), true, 0, "", ""},
        {"errors", LOG_HEAD + FAILED_COPY + Summary(2, 1), true, 2, "Permission denied", ""},
        {"signal", LOG_HEAD + FAILED_COPY + "\r\n**** Stopped by signal SIGTERM. ****" + Summary(2, 0), true, 2,
         "Permission denied", "Stopped by signal SIGTERM."},
        {"maximum", LOG_HEAD + "***** Error maximum was reached *****" + Summary(6, 0), true, 6, "", "Error maximum was reached"},
        {"killed", LOG_HEAD + FAILED_COPY, false, 0, "Permission denied", ""},
        {"source", LOG_HEAD + "ERROR: Source path is invalid. \r\n" + Summary(1, 0), true, 1, "Source path is invalid.", ""},
    };
    for (const auto& c : CASES) {
        const CLastRunSummary summary = ParseRunLog(c.strLog, 100);
        EXPECT_TRUE(summary.m_bRead);
        // The path has a blank in it, so it must be read up to the line end and not just to the
        // next word.
        EXPECT_EQ(summary.m_strBatchPath, "/home/ann/night job.qmr") << c.pszName;
        EXPECT_EQ(summary.m_bComplete, c.bComplete) << c.pszName;
        EXPECT_EQ(summary.m_nErrors, c.nErrors) << c.pszName;
        EXPECT_EQ(summary.m_strFirstError, c.pszFirstError) << c.pszName;
        EXPECT_EQ(summary.m_strStopLine, c.pszStop) << c.pszName;
        EXPECT_EQ(summary.m_tWritten, 100);
    }
    const CLastRunSummary summary = ParseRunLog(LOG_HEAD + Summary(0, 3), 0);
    EXPECT_EQ(summary.m_nCopies, 3);
    EXPECT_EQ(summary.m_nBackups, 2);
    EXPECT_EQ(summary.m_nDeletes, 1);
}

// The status shows a local time, so the zone is fixed first, and tzset makes the C library take up
// the new TZ. The setting stays for the rest of the process.
TEST(LastRunSummary, TheStatusBarSpeaksOnlyOfThisBatchsRun)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::time_t tRun = 1799114400;   // Tue 2027-01-05 02:00 UTC
    const std::string strBatch = "/home/ann/night job.qmr";
    // A copy count of 0 is left out of the text while "0 errors" is still said, and a single error
    // takes the singular. A log without a summary gives "did not finish" and no counts, even
    // though FAILED_COPY put errors into it.
    const struct {
        std::string strLog;
        const char* pszBatch;
        const char* pszStatus;
    } CASES[] = {
        {LOG_HEAD + Summary(0, 3), "/home/ann/night job.qmr",
         "Last run Tue 2027-01-05 02:00: 0 errors, 3 copied, 2 backed up, 1 deleted"},
        {LOG_HEAD + FAILED_COPY + Summary(1, 0), "/home/ann/night job.qmr", "Last run Tue 2027-01-05 02:00: 1 error, 2 backed up, 1 deleted"},
        {LOG_HEAD + FAILED_COPY, "/home/ann/night job.qmr", "Last run Tue 2027-01-05 02:00: did not finish"},
        // Another batch of the same name, in another folder, wrote the log.
        {LOG_HEAD + Summary(0, 3), "/srv/night job.qmr", ""},
        {"garbage\r\n", "/home/ann/night job.qmr", ""},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(FormatLastRunStatus(ParseRunLog(c.strLog, tRun), c.pszBatch), c.pszStatus) << c.pszBatch;
    // A default summary, as when no log could be read, gives an empty status and no made-up run.
    EXPECT_EQ(FormatLastRunStatus(CLastRunSummary(), strBatch), "");
}

TEST(LastRunSummary, ALargeLogIsReadAtBothEnds)
{
    CTestFolder dir;
    std::string strMiddle;
    // The filler grows past 17 MiB and holds no ERROR line. The first error can therefore come
    // just from the head, and the counts just from the tail.
    while (strMiddle.size() < (17u << 20))
        strMiddle += "\r\nAction: Copying File.\r\nCurrent File: /src/some/long/path/name.txt\r\nFile Size: 1 KB\r\n";
    WriteFile(dir / "big.log", LOG_HEAD + FAILED_COPY + strMiddle + Summary(2, 5));
    const CLastRunSummary summary = ReadLastRunSummary(dir / "big.log");
    EXPECT_TRUE(summary.m_bComplete);
    EXPECT_EQ(summary.m_nErrors, 2);
    EXPECT_EQ(summary.m_nCopies, 5);
    EXPECT_EQ(summary.m_strFirstError, "Permission denied");
    EXPECT_FALSE(ReadLastRunSummary(dir / "missing.log").m_bRead);
    // On Linux a folder can be opened for reading and fails at the first read, so a successful
    // open alone must not set m_bRead.
    EXPECT_FALSE(ReadLastRunSummary(dir.GetPath()).m_bRead);   // a folder
}

TEST(RunNotice, TheSettingAndTheExitCodeDecide)
{
    // The last two rows use settings outside the named values. Both expect what NOTIFY_ON_FAILURE
    // would give: a notice for exit code 1 and none for 0.
    const struct {
        int nNotify;
        int nExitCode;
        bool bDue;
    } CASES[] = {
        {NOTIFY_ON_FAILURE, 0, false}, {NOTIFY_ON_FAILURE, 1, true}, {NOTIFY_ALWAYS, 0, true}, {NOTIFY_ALWAYS, 1, true},
        {NOTIFY_NEVER, 0, false},      {NOTIFY_NEVER, 1, false},     {-3, 1, true},            {9, 0, false},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(IsNoticeDue(c.nNotify, c.nExitCode), c.bDue) << c.nNotify << " " << c.nExitCode;
}

TEST(RunNotice, TextsNameTheBatchTheErrorsAndAreSafeToShow)
{
    // The exit code decides between "failed" and "done", not the error count: the SIGTERM row has
    // 0 errors and still failed. A given reason takes the place of the log's lines. The body has
    // its markup characters escaped and the title does not, while Latin-1 bytes become UTF-8 in
    // both.
    const struct {
        std::string strBatch;
        int nExitCode;
        std::string strLog;
        const char* pszReason;
        const char* pszTitle;
        const char* pszBody;
    } CASES[] = {
        {"/home/ann/night job.qmr", 1, LOG_HEAD + FAILED_COPY + Summary(2, 1), "", "Tarvex: night job.qmr failed",
         "/home/ann/night job.qmr\n2 errors\nFirst error: Permission denied"},
        {"/home/ann/night job.qmr", 1, LOG_HEAD + "\r\n**** Stopped by signal SIGTERM. ****" + Summary(0, 0), "",
         "Tarvex: night job.qmr failed", "/home/ann/night job.qmr\n0 errors; Stopped by signal SIGTERM."},
        {"/home/ann/night job.qmr", 0, LOG_HEAD + Summary(0, 1), "", "Tarvex: night job.qmr done", "/home/ann/night job.qmr\n0 errors"},
        {"/home/ann/night job.qmr", 1, "", "", "Tarvex: night job.qmr failed", "/home/ann/night job.qmr\nThe run's log has no summary."},
        {"/j/<b>&co.qmr", 1, "", "Cannot open the file: No such file or directory", "Tarvex: <b>&co.qmr failed",
         "/j/&lt;b&gt;&amp;co.qmr\nCannot open the file: No such file or directory"},
        {"/j/\xe9t\xe9.qmr", 1, "", "x", "Tarvex: \xc3\xa9t\xc3\xa9.qmr failed", "/j/\xc3\xa9t\xc3\xa9.qmr\nx"},
    };
    for (const auto& c : CASES) {
        // An empty log text stands for a run without a log and gives a default summary, not a
        // parsed one.
        const CLastRunSummary summary = c.strLog.empty() ? CLastRunSummary() : ParseRunLog(c.strLog, 0);
        const CRunNoticeText text = BuildRunNotice(c.strBatch, c.nExitCode, summary, c.pszReason);
        EXPECT_EQ(text.m_strTitle, c.pszTitle);
        EXPECT_EQ(text.m_strBody, c.pszBody);
        EXPECT_EQ(text.m_bFailed, c.nExitCode != 0);
    }
}

} // namespace
