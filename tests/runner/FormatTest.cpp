// The small rules of the log and the copy step: the KB rule, backup names, the log path, the clock text.
#include "runner/CHeadlessDisplay.h"
#include "runner/CRunClock.h"
#include "runner/CopyOperations.h"
#include "runner/LogOperations.h"
#include "runner/RunBatchThread.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeInKBTest, Table)
{
    const std::pair<uint64_t, uint64_t> CASES[] = {
        {0, 1}, {1023, 1}, {1024, 1}, {1100, 1}, {1536, 2}, {3000, 3}, {10240, 10}, {102400, 101},
        {21 * 1024, 22},
        // The full 64-bit size: 4 GiB and above are no longer cut to their low 32 bits.
        {uint64_t{1} << 32, 4194305}, {(uint64_t{5} << 30) + 1, 5242881},
        {UINT64_MAX, UINT64_MAX / 1024 + 1},
    };
    for (const auto& [qwSize, qwKB] : CASES)
        EXPECT_EQ(SizeInKB(qwSize), qwKB) << qwSize;
}

TEST(BackupNameTest, Table)
{
    const std::tuple<const char*, int, const char*> CASES[] = {
        {"report.txt", 1, "report1.txt"},     {"report.txt", 198, "report198.txt"},
        {"archive.tar.gz", 1, "archive1.tar.gz"}, {"README", 1, "1README"},
        {".profile", 2, "2.profile"},        {"a.", 3, "a3."},
    };
    for (const auto& [pszName, nNumber, pszBackup] : CASES)
        EXPECT_EQ(BackupName(pszName, nNumber), pszBackup);
}

TEST(BuildLogPathTest, Table)
{
    const std::tuple<const char*, const char*, const char*> CASES[] = {
        {"/opt/tarvex", "/jobs/night.qmr", "/opt/tarvex/night.log"},
        {"/opt/tarvex/", "/jobs/night.qmr", "/opt/tarvex/night.log"},
        {"/opt/tarvex", "/jobs/night.backup.qmr", "/opt/tarvex/night.backup.log"},
        {"/opt/tarvex", "/jobs.d/night", "/opt/tarvex/night.log"},   // the dot of a folder is not the name's
        {"/opt/tarvex", "", "/opt/tarvex.log"},                       // never saved
        {"", "/jobs/night.qmr", ""},                                  // no install folder: no log
        {"state/tarvex", "/jobs/night.qmr", ""},
    };
    for (const auto& [pszInstall, pszBatch, pszLog] : CASES)
        EXPECT_EQ(BuildLogPath(pszInstall, pszBatch), pszLog) << pszInstall << " " << pszBatch;
}

TEST(RunClockTest, ElapsedText)
{
    EXPECT_EQ(CRunClock::FormatElapsed(0), "0:0:0");
    EXPECT_EQ(CRunClock::FormatElapsed(61), "0:1:1");
    EXPECT_EQ(CRunClock::FormatElapsed(3600), "1:0:0");
    EXPECT_EQ(CRunClock::FormatElapsed(3600 * 25 + 59), "25:0:59");
}

TEST(HeadlessDisplayTest, MessagesAreOneLine)
{
    EXPECT_EQ(CHeadlessDisplay::OneLine("No such file or directory\r\n  Do you want to CANCEL file processing?"),
              "No such file or directory Do you want to CANCEL file processing?");
    EXPECT_EQ(CHeadlessDisplay::OneLine("Error writing to the logfile.\r\n"), "Error writing to the logfile.");
}

} // namespace
