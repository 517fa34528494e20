// A schedule on this machine's own systemd user instance, where there is one: the timer made from
// the dialog's form is listed by systemctl --user list-timers, and its service runs the batch file
// and leaves the log. Skipped, with the reason, where the user instance cannot be reached (a
// container, a session without systemd). The units go to the real user unit folder, under a name
// of this test's own scratch batch file, and are removed at the end.
#include "CTestFolder.h"
#include "TestFiles.h"

#include "app/CScheduleForm.h"
#include "app/CScheduler.h"
#include "app/CSystemScheduleSystem.h"
#include "app/ScheduleUnits.h"
#include "model/CBatch.h"
#include "model/CDirCopy.h"
#include "model/EntryFlags.h"
#include "platform/CommandCapture.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

TEST(SystemdSchedule, ATimerFromTheFormIsListedAndItsServiceRunsTheBatch)
{
    const platform::CCommandResult probe = platform::RunCommand({"systemctl", "--user", "show-environment"});
    if (!probe.Succeeded())
        GTEST_SKIP() << "no systemd user instance here: "
                     << (probe.m_bStarted ? probe.m_strErr.substr(0, probe.m_strErr.find('\n')) : "systemctl is not installed");

    CTestFolder dir;
    WriteFile(dir / "src/a.txt", "scheduled");
    MakeFolder(dir / "dst");
    CBatch batch;
    batch.AppendEntry(std::make_unique<CDirCopy>(dir / "src", dir / "dst", EF_NO_ATTRIBUTES, 0, 0));
    batch.GetEntry(0).m_lstProcess.push_back("*.txt");
    std::string strError;
    const std::string strBatch = dir / "scheduled job.qmr";
    ASSERT_TRUE(batch.OnSaveDocument(strBatch, strError)) << strError;

    // The user manager's own unit folder (its XDG_CONFIG_HOME, not the test's).
    const std::string strUnits = platform::GetHomeFolder() + "/.config/systemd/user";
    CSystemScheduleSystem system;
    CScheduler scheduler(system, strUnits, TARVEX_PROGRAM);
    const std::string strName = schedule::GetScheduleName(strBatch);
    // The run's settings and log stay in the scratch folder.
    const std::string strDropIn = strUnits + "/" + strName + ".service.d";
    WriteFile(strDropIn + "/scratch.conf", "[Service]\nEnvironment=\"XDG_CONFIG_HOME=" + dir / "config"
                                               + "\" \"XDG_STATE_HOME=" + dir / "state" + "\"\n");
    struct CCleanUp {
        CScheduler& scheduler;
        std::string strBatch, strDropIn;
        ~CCleanUp()
        {
            bool bRemoved = false;
            std::string strIgnored;
            scheduler.Remove(strBatch, bRemoved, strIgnored);
            RemoveTree(strDropIn);
            platform::RunCommand({"systemctl", "--user", "daemon-reload"});
        }
    } cleanUp{scheduler, strBatch, strDropIn};

    CScheduleForm form(scheduler, strBatch);
    ASSERT_TRUE(form.Open(strError)) << strError;
    form.m_schedule.m_nKind = EScheduleKind::DAILY;
    form.m_schedule.m_nHour = 3;
    form.m_schedule.m_nMinute = 17;
    form.m_schedule.m_bPersistent = true;
    ASSERT_TRUE(form.Save(strError)) << strError;
    EXPECT_NE(form.GetNextRunText().find("03:17"), std::string::npos) << form.GetNextRunText();

    const platform::CCommandResult timers =
        platform::RunCommand({"systemctl", "--user", "list-timers", "--all", "--no-pager", strName + ".timer"});
    EXPECT_TRUE(timers.Succeeded()) << timers.m_strErr;
    EXPECT_NE(timers.m_strOut.find(strName + ".timer"), std::string::npos) << timers.m_strOut;

    const platform::CCommandResult start = platform::RunCommand({"systemctl", "--user", "start", strName + ".service"});
    ASSERT_TRUE(start.Succeeded()) << start.m_strErr;
    // A oneshot service's start waits for the run.
    EXPECT_EQ(ReadFile(dir / "dst/a.txt"), "scheduled");
    EXPECT_NE(ReadFile(dir / "state/tarvex/scheduled job.log").find("Copy Count: 1\r\n"), std::string::npos);
}

} // namespace
