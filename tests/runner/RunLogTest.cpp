// The run log's buffer: written out within about a second, and a failed write reported once.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "runner/CRunDriver.h"
#include "runner/CRunFlags.h"
#include "runner/LogOperations.h"
#include "runner/RunContext.h"

#include <chrono>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace {

class RunLogTest : public RunTest {};

TEST_F(RunLogTest, BufferedLinesReachTheFileWithinASecond)
{
    CRunLog log;
    ASSERT_EQ(log.Create(P("a.log")), CRunLog::ECreate::CREATED);
    ASSERT_TRUE(log.WriteLine("Current File: ", "/x"));
    EXPECT_EQ(ReadFile(P("a.log")), "");   // still in the buffer
    const auto tmLimit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ReadFile(P("a.log")).empty() && std::chrono::steady_clock::now() < tmLimit)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadFile(P("a.log")), "Current File: /x\r\n");
    ASSERT_TRUE(log.WriteLine("two"));
    EXPECT_TRUE(log.Close());
    EXPECT_EQ(ReadFile(P("a.log")), "Current File: /x\r\ntwo\r\n");
}

TEST_F(RunLogTest, FailedWritesAreReportedOncePerRun)
{
    CRunFlags flags;
    RunContext ctx(m_batch, m_display, flags, m_options);
    ASSERT_EQ(ctx.m_log.Create("/dev/full"), CRunLog::ECreate::CREATED);
    WriteLog(ctx, "a line");
    EXPECT_TRUE(m_display.GetMessages().empty());
    EXPECT_FALSE(ctx.m_log.HasFailed());
    FlushLog(ctx);
    ASSERT_EQ(m_display.GetMessages().size(), 1u);
    EXPECT_EQ(m_display.GetMessages()[0].m_strText, "Error writing to the logfile. \"/dev/full\": No space left on device.");
    EXPECT_EQ(m_display.GetMessages()[0].m_nIcon, EMessageIcon::STOP);
    EXPECT_TRUE(ctx.m_log.HasFailed());
    // Nothing buffered: nothing to fail.
    FlushLog(ctx);
    EXPECT_EQ(m_display.GetMessages().size(), 1u);
    // A buffer that fills up is written at once; it fails again, but the run has been told.
    int nFailed = 0;
    for (size_t n = 0; n < CRunLog::BUFFER_SIZE / 10; ++n)
        nFailed += ctx.m_log.WriteLine("123456789") ? 0 : 1;
    EXPECT_EQ(nFailed, 1);
    WriteLog(ctx, "more");
    CloseLog(ctx);
    EXPECT_EQ(m_display.GetMessages().size(), 1u);
}

} // namespace

namespace {

class RunLogFaultTest : public RunTest {
protected:
    // A log whose every write fails as on a full disk: the log's name leads to /dev/full.
    void PutLogOnAFullDisk() { ASSERT_EQ(::symlink("/dev/full", (m_dir / "logs/job.log").c_str()), 0); }
    // Runs the batch without reading the log back (a log that is /dev/full never ends).
    int RunForExitCode()
    {
        CRunDriver driver(m_batch, m_display, m_options);
        if (driver.Start())
            driver.Join();
        driver.Close();
        return driver.GetExitCode();
    }
};

// A log that cannot be written gives exit code 1 and one message with its reason, however many
// writes fail and however long the run takes (the flusher writes about once a second).
TEST_F(RunLogFaultTest, ALogOnAFullDiskIsReportedOnceWithItsReasonAndGivesOne)
{
    for (int i = 0; i < 40; ++i)
        WriteFile(P("src/f" + std::to_string(i) + ".txt"), "data");
    MakeFolder(P("dst"));
    AddEntry(P("src"), P("dst"), EF_NO_ATTRIBUTES, 0, {"*.txt"});
    WriteFile(P("pause.sh"), "sleep 1.2\n");
    AddEntry(P("pause.sh"), "", EF_DOS_BATCH, 1, {});
    AddEntry(P("src"), P("dst2"), EF_NO_ATTRIBUTES, 0, {"*.txt"});
    PutLogOnAFullDisk();
    EXPECT_EQ(RunForExitCode(), 1);
    const auto messages = m_display.GetMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].m_strText,
              "Error writing to the logfile. \"" + P("logs/job.log") + "\": No space left on device.");
    EXPECT_EQ(messages[0].m_nIcon, EMessageIcon::STOP);
    // The run itself went on.
    EXPECT_EQ(ReadFile(P("dst2/f39.txt")), "data");
}

// A second run of a batch whose log is in use by a run still going says so, exits 1, does nothing
// and leaves the first run's log alone.
TEST_F(RunLogFaultTest, ASecondRunWhileTheLogIsInUseIsRefused)
{
    WriteFile(P("src/a.txt"), "a");
    WriteFile(P("hold.sh"), "while [ ! -e release ]; do sleep 0.02; done\n");
    AddEntry(P("hold.sh"), "", EF_DOS_BATCH, 1, {});
    AddEntry(P("src"), P("dst"), EF_NO_ATTRIBUTES, 0, {"*.txt"});
    CRunDriver first(m_batch, m_display, m_options);
    ASSERT_TRUE(first.Start());
    while (m_display.GetFileStatus() != "Run Script.")
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string strLogSoFar = ReadFile(P("logs/job.log"));
    ASSERT_NE(strLogSoFar.find("Run Script."), std::string::npos);

    CRecordingDisplay second;
    CBatch other;   // a batch of the same name elsewhere shares the log's name
    other.m_strFilePath = P("elsewhere/job.qmr");
    other.AppendEntry(std::make_unique<CDirCopy>(P("src"), P("dst-other"), EF_NO_ATTRIBUTES, 0, 0));
    other.GetEntry(0).m_lstProcess = {"*.txt"};
    CRunDriver driver(other, second, m_options);
    EXPECT_FALSE(driver.Start());
    EXPECT_EQ(driver.GetExitCode(), 1);
    const auto messages = second.GetMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].m_strText,
              "The log file \"" + P("logs/job.log") + "\" is in use by another run; this run was not started.");
    EXPECT_EQ(messages[0].m_nIcon, EMessageIcon::STOP);
    EXPECT_FALSE(Exists(P("dst-other")));
    EXPECT_EQ(ReadFile(P("logs/job.log")), strLogSoFar);

    WriteFile(P("release"), "");
    first.Join();
    first.Close();
    EXPECT_EQ(first.GetExitCode(), 0);
    const std::string strLog = ReadFile(P("logs/job.log"));
    EXPECT_EQ(strLog.substr(0, strLogSoFar.size()), strLogSoFar);
    EXPECT_NE(strLog.find("Copy Count: 1\r\n"), std::string::npos);

    // Once the first run has ended, the log is free again.
    CRecordingDisplay third;
    CRunDriver again(other, third, m_options);
    ASSERT_TRUE(again.Start());
    again.Join();
    again.Close();
    EXPECT_EQ(again.GetExitCode(), 0);
    EXPECT_TRUE(third.GetMessages().empty());
}

// A log that is a pipe nobody reads cannot hold the run before it starts: it is a log that cannot
// be created.
TEST_F(RunLogFaultTest, ALogThatIsAPipeWithoutAReaderIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo((m_dir / "logs/job.log").c_str(), 0644), 0);
    WriteFile(P("src/a.txt"), "a");
    AddEntry(P("src"), P("dst"), EF_NO_ATTRIBUTES, 0, {"*.txt"});
    CRunDriver driver(m_batch, m_display, m_options);
    EXPECT_FALSE(driver.Start());
    EXPECT_EQ(driver.GetExitCode(), 1);
    const auto messages = m_display.GetMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].m_strText,
              "The log file \"" + P("logs/job.log") + "\" cannot be created: No such device or address.");
    EXPECT_FALSE(Exists(P("dst")));
}

// Names may hold any control byte (CR, LF, ESC, BEL, ...); in the log CR and LF are written as \r
// and \n, TAB as \t and every other as \xHH, so that no name can make a line of its own or send
// a terminal sequence to whoever reads the log.
TEST_F(RunLogFaultTest, ControlBytesInNamesCannotForgeLogLines)
{
    const std::string strName = "a\r\nAction: Delete File.\nx\r\x1b[2J\a.txt";
    WriteFile(P("src/" + strName), std::string(3000, 'a'));
    MakeFolder(P("dst"));
    AddEntry(P("src"), P("dst"), EF_NO_ATTRIBUTES, 0, {"*.txt"});
    const CRunResult result = Run();
    const std::string strShown = "a\\r\\nAction: Delete File.\\nx\\r\\x1B[2J\\x07.txt";
    EXPECT_EQ(result.m_strLog, Header() + Action("Copying File.") +
                                   FileLines(P("src/" + strShown), P("dst/" + strShown), "3 KB") +
                                   Summary("1", 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(ReadFile(P("dst/" + strName)), std::string(3000, 'a'));
}

TEST(LogText, EveryControlByteIsWrittenAsAnEscape)
{
    const std::pair<std::string, std::string> CASES[] = {
        {"", ""},
        {"/plain/name", "/plain/name"},
        {"\r\n", "\\r\\n"},
        {"a\nb", "a\\nb"},
        {"back\\slash\\n", "back\\slash\\n"},   // a name's own backslashes stay as they are
        {"tab\there", "tab\\there"},
        {"\x1b]0;title\a", "\\x1B]0;title\\x07"},
        {std::string("zero\0byte", 9), "zero\\x00byte"},
        {"\x01\x1f\x7f", "\\x01\\x1F\\x7F"},
        // Bytes from 0x80 up are not control bytes here: UTF-8 names stay as they are.
        {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \xff"},
    };
    for (const auto& [strIn, strOut] : CASES) {
        std::string strBuffer;
        EXPECT_EQ(LogText(strIn, strBuffer), strOut) << strIn;
    }
}

} // namespace
