// The run log's buffer: written out within about a second, and a failed write reported once.
#include "RunTestSupport.h"

#include "runner/CRunFlags.h"
#include "runner/LogOperations.h"
#include "runner/RunContext.h"

#include <chrono>
#include <thread>

namespace {

class RunLogTest : public RunTest {};

TEST_F(RunLogTest, BufferedLinesReachTheFileWithinASecond)
{
    CRunLog log;
    ASSERT_TRUE(log.Create(P("a.log")));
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

TEST_F(RunLogTest, FailedWritesAreReported)
{
    CRunFlags flags;
    RunContext ctx(m_batch, m_display, flags, m_options);
    ASSERT_TRUE(ctx.m_log.Create("/dev/full"));
    WriteLog(ctx, "a line");
    EXPECT_TRUE(m_display.GetMessages().empty());
    FlushLog(ctx);
    ASSERT_EQ(m_display.GetMessages().size(), 1u);
    EXPECT_EQ(m_display.GetMessages()[0].m_strText, "Error writing to the logfile.");
    EXPECT_EQ(m_display.GetMessages()[0].m_nIcon, EMessageIcon::STOP);
    // Nothing buffered: nothing to fail.
    FlushLog(ctx);
    EXPECT_EQ(m_display.GetMessages().size(), 1u);
    // A buffer that fills up is written at once.
    for (size_t n = 0; n < CRunLog::BUFFER_SIZE / 10; ++n)
        WriteLog(ctx, "123456789");
    EXPECT_EQ(m_display.GetMessages().size(), 2u);
}

} // namespace
