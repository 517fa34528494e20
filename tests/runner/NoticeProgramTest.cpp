// The desktop notice after an unattended run, on a private session bus (dbus-run-session) whose
// notification service is a recording stand-in: a failed run sends one notice with the batch's name,
// the error count and the first error; a good run sends none unless "Notify" says always; "never"
// and a missing bus send nothing; the notice's action opens the log.
#include "RunTestSupport.h"
#include "ProgramRun.h"

#include "model/EntryFlags.h"
#include "platform/Process.h"

#include <chrono>
#include <thread>

namespace {

class NoticeProgramTest : public RunTest {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_THREAD__)
        // The notice goes through GLib's D-Bus threads, which ThreadSanitizer sees uninstrumented
        // (it reports their own slices as races); the run's threads are tested without them.
        GTEST_SKIP() << "GLib's D-Bus threads under ThreadSanitizer";
#endif
        m_strSession = platform::FindProgramOnPath("dbus-run-session");
        if (m_strSession.empty())
            GTEST_SKIP() << "dbus-run-session is not installed (Debian package dbus-daemon)";
        MakeFolder(P("bin"));
        MakeFolder(P("runtime"));
        m_batch.m_strFilePath = P("night job.qmr");
    }
    // A batch whose one copy fails (a read-only destination), or succeeds.
    void MakeBatch(bool bFailing)
    {
        WriteFile(P("src/a.txt"), "new");
        WriteFile(P("dst/a.txt"), "old", bFailing ? 0444 : 0644);
        AddEntry(P("src"), P("dst"), EF_NO_ATTRIBUTES, 0, {"*.txt"});
        std::string strError;
        ASSERT_TRUE(m_batch.OnSaveDocument(m_batch.m_strFilePath, strError)) << strError;
    }
    void SetNotify(int nValue)
    {
        WriteFile(P("config/tarvex/user.reg"), "Windows Registry Editor Version 5.00\n\n"
                                               "[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex\\Options]\n"
                                               "\"Notify\"=dword:0000000" + std::to_string(nValue) + "\n");
    }
    // The run under a private bus with the stand-in service.
    CProgramOutput RunOnBus(bool bInvoke = false, const std::string& strProgram = TARVEX_PROGRAM)
    {
        std::vector<std::string> argv{m_strSession, "--", NOTICE_STANDIN, P("notices.txt")};
        if (bInvoke)
            argv.push_back("--invoke");
        argv.insert(argv.end(), {"--", strProgram, m_batch.m_strFilePath, "/I"});
        return RunProgram(argv, Environment(), P(""));
    }
    std::vector<std::pair<std::string, std::string>> Environment()
    {
        return {{"XDG_CONFIG_HOME", P("config")},
                {"XDG_STATE_HOME", P("state")},
                {"XDG_RUNTIME_DIR", P("runtime")},
                {"DBUS_SESSION_BUS_ADDRESS", ""},
                {"DISPLAY", ""},
                // A log viewer that says what it was asked to open.
                {"PATH", P("bin") + ":/usr/bin:/bin"}};
    }

    std::string m_strSession;
};

TEST_F(NoticeProgramTest, AFailedRunSendsOneNoticeWithTheBatchAndItsErrors)
{
    MakeBatch(true);
    const CProgramOutput out = RunOnBus();
    EXPECT_EQ(out.m_nExitCode, 1) << out.m_strErr;
    EXPECT_EQ(out.m_strErr.find("tarvex"), std::string::npos) << out.m_strErr;   // the bus daemon may talk
    EXPECT_EQ(ReadFile(P("notices.txt")),
              "app=Tarvex | icon=dialog-error | summary=Tarvex: night job.qmr failed | body=" + m_batch.m_strFilePath
                  + "\\n1 error\\nFirst error: Permission denied | actions=default,Open Log\n");
}

TEST_F(NoticeProgramTest, TheSettingDecidesWhichRunsAreTold)
{
    const struct {
        int nNotify;   // -1: not set
        bool bFailing;
        bool bNotice;
    } CASES[] = {
        {-1, false, false}, {0, false, false}, {1, false, true}, {1, true, true}, {2, true, false}, {7, true, true},
    };
    for (const auto& c : CASES) {
        RemoveTree(P("notices.txt"));
        RemoveTree(P("config"));
        if (c.nNotify >= 0)
            SetNotify(c.nNotify);
        while (m_batch.GetEntryCount() > 0)
            m_batch.RemoveEntryAt(0);
        MakeBatch(c.bFailing);
        const CProgramOutput out = RunOnBus();
        EXPECT_EQ(out.m_nExitCode, c.bFailing ? 1 : 0) << out.m_strErr;
        const std::string strNotices = ReadFile(P("notices.txt"));
        EXPECT_EQ(!strNotices.empty(), c.bNotice) << c.nNotify << " " << c.bFailing << ": " << strNotices;
        if (c.bNotice && !c.bFailing) {
            EXPECT_NE(strNotices.find("summary=Tarvex: night job.qmr done | body=" + m_batch.m_strFilePath + "\\n0 errors |"),
                      std::string::npos)
                << strNotices;
        }
    }
}

TEST_F(NoticeProgramTest, WithoutASessionBusOnlyTheExitCodeTells)
{
    MakeBatch(true);
    const CProgramOutput out = RunProgram({TARVEX_PROGRAM, m_batch.m_strFilePath, "/I"}, Environment(), P(""));
    EXPECT_EQ(out.m_nExitCode, 1);
    EXPECT_EQ(out.m_strOut, "");
    EXPECT_EQ(out.m_strErr, "");
}

TEST_F(NoticeProgramTest, WithoutItsModuleTheRunStillEndsAsBefore)
{
    // The program alone, without tarvex-notice.so beside it (nor an installation's).
    WriteFile(P("alone/bin/tarvex"), ReadFile(TARVEX_PROGRAM), 0755);
    MakeBatch(true);
    const CProgramOutput out = RunOnBus(false, P("alone/bin/tarvex"));
    EXPECT_EQ(out.m_nExitCode, 1) << out.m_strErr;
    EXPECT_EQ(out.m_strErr.find("tarvex"), std::string::npos) << out.m_strErr;
    EXPECT_EQ(ReadFile(P("notices.txt")), "");
}

TEST_F(NoticeProgramTest, TheNoticesActionOpensTheLog)
{
    WriteFile(P("bin/notepad"), "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + P("opened.txt") + "'\n", 0755);
    MakeBatch(true);
    const CProgramOutput out = RunOnBus(true);
    EXPECT_EQ(out.m_nExitCode, 1) << out.m_strErr;
    // The viewer starts from the notice's own process, a moment after the action.
    for (int i = 0; i < 100 && ReadFile(P("opened.txt")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadFile(P("opened.txt")), P("state/tarvex/night job.log") + "\n");
}

} // namespace
