// The "Schedule" dialog under Xvfb, opened by the frame's Schedule command over a stand-in system
// (no systemd user instance, a crontab kept in memory): what it shows, the controls each kind
// enables, Save and Remove; the Options dialog's "Notify"; and the status bar's last run.
#include "AppTestFixture.h"
#include "SetupDlgTestSupport.h"

#include "app/RunNotice.h"
#include "app/ScheduleUnits.h"
#include "app/ui/CFrameStatusBar.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/CScheduleDlg.h"
#include "resources/CDlgBuilder.h"
#include "resources/CommandIds.h"
#include "TestFiles.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

namespace {

// cron only, with the crontab in memory.
class CCronOnlySystem : public IScheduleSystem {
public:
    // Three answers are enough. "systemctl" starts but fails, which stands for a missing user
    // instance; "-l" returns the kept crontab; any other call replaces it with its input. Apart
    // from "systemctl", a command must carry at least one argument, since argv[1] is read.
    platform::CCommandResult Run(const std::vector<std::string>& argv, const std::string& strInput) override
    {
        platform::CCommandResult result;
        result.m_bStarted = true;
        if (argv[0] == "systemctl") {
            result.m_nStatus = 1;
        } else if (argv[1] == "-l") {
            result.m_strOut = m_strCrontab;
        } else {
            m_strCrontab = strInput;
        }
        return result;
    }
    bool HasProgram(const std::string& strName) override { return strName == "crontab"; }
    // A fixed clock keeps the tests independent of the day they run on. It is 1780 seconds before
    // the first log time used below, which makes it 01:30:20 UTC on 2027-01-05.
    std::time_t Now() override { return 1799112620; }

    // A line that belongs to the user. It has to outlive both saving and removing a schedule.
    std::string m_strCrontab = "# mine\n";
};

// SetValue on a radio button sends no event, so the handler that enables the controls would not
// run. The event is therefore built and processed by hand, and its effect can be checked on the
// next line.
void Choose(wxRadioButton* pButton)
{
    pButton->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, pButton->GetId());
    event.SetEventObject(pButton);
    pButton->GetEventHandler()->ProcessEvent(event);
}

// Handled within the call in the same way, so the error and status texts are up to date when it
// returns.
void Press(wxButton* pButton)
{
    wxCommandEvent event(wxEVT_BUTTON, pButton->GetId());
    event.SetEventObject(pButton);
    pButton->GetEventHandler()->ProcessEvent(event);
}

class ScheduleDlg : public CAppTest {
protected:
    ScheduleDlg()
    {
        m_strBatch = m_folder / "night.qmr";
        // Set before the frame is opened, so each test starts with a batch file that has a name.
        // The test for an unsaved batch clears it again.
        m_doc.GetBatch().m_strFilePath = m_strBatch;
    }
    // Needs the frame, so call it after OpenFrame.
    void InstallHandler()
    {
        m_pFrame->SetScheduleHandler([this](wxWindow* pParent, const std::string& strBatchPath) {
            // Scheduler and dialog are made anew for each command, and only m_system lives on.
            // What a second opening shows must therefore have been read back from the crontab.
            CScheduler scheduler(m_system, m_folder / "units", "/usr/bin/tarvex");
            CScheduleDlg dialog(pParent, scheduler, strBatchPath);
            dialog.RunModal();
        });
    }
    CTestFolder m_folder;
    CCronOnlySystem m_system;
    std::string m_strBatch;
};

} // namespace

TEST_F(ScheduleDlg, TheFrameCommandMakesAndRemovesACronSchedule)
{
    OpenFrame();
    InstallHandler();
    // Walks through a first opening: the default, a refused save, then a good one. The lambda's
    // wxID_CANCEL just closes the dialog, since Save has already written.
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_SCHEDULE),
                  CExpectDlg<CScheduleDlg>([&](CScheduleDlg* pDlg) {
                      EXPECT_EQ(pDlg->GetTitle(), "Schedule");
                      EXPECT_EQ(pDlg->GetParent(), m_pFrame);
                      EXPECT_EQ(pDlg->GetStatusText(),
                                "Not scheduled. There is no systemd user instance: a schedule is kept in the crontab.");
                      // Daily at 02:00 to begin with; cron can neither run at log-in nor make up runs.
                      EXPECT_TRUE(pDlg->GetKindButton(EScheduleKind::DAILY)->GetValue());
                      EXPECT_EQ(pDlg->GetHourCtrl()->GetValue(), 2);
                      EXPECT_FALSE(pDlg->GetKindButton(EScheduleKind::LOGIN)->IsEnabled());
                      EXPECT_FALSE(pDlg->GetPersistentBox()->IsEnabled());
                      EXPECT_FALSE(pDlg->GetRemoveButton()->IsEnabled());
                      // The day boxes belong to the weekly kind and are disabled for a daily run.
                      EXPECT_FALSE(pDlg->GetDayBox(0)->IsEnabled());

                      Choose(pDlg->GetKindButton(EScheduleKind::WEEKLY));
                      EXPECT_TRUE(pDlg->GetDayBox(0)->IsEnabled());
                      EXPECT_TRUE(pDlg->GetHourCtrl()->IsEnabled());
                      EXPECT_FALSE(pDlg->GetEveryHoursCtrl()->IsEnabled());
                      // Day 0 is the only one ticked at first, so clearing it leaves a weekly run
                      // without any day.
                      pDlg->GetDayBox(0)->SetValue(false);
                      Press(pDlg->GetSaveButton());
                      EXPECT_EQ(pDlg->GetErrorText(), "Choose at least one day for a weekly run.");
                      // The check comes before any writing: a refused save leaves the crontab as
                      // it was.
                      EXPECT_EQ(m_system.m_strCrontab, "# mine\n");

                      // The boxes count from Monday as 0, so 1 and 4 are Tuesday and Friday. In
                      // the cron line below they become 2 and 5, because cron counts Sunday as 0.
                      pDlg->GetDayBox(1)->SetValue(true);
                      pDlg->GetDayBox(4)->SetValue(true);
                      pDlg->GetHourCtrl()->SetValue(22);
                      pDlg->GetMinuteCtrl()->SetValue(30);
                      Press(pDlg->GetSaveButton());
                      EXPECT_EQ(pDlg->GetErrorText(), "");
                      EXPECT_EQ(pDlg->GetStatusText(), "Scheduled: weekly Tue,Fri 22:30, kept in the crontab");
                      EXPECT_TRUE(pDlg->GetRemoveButton()->IsEnabled());
                      TakeScreenshot(pDlg, "schedule");
                      return wxID_CANCEL;
                  }));
    // The fields are minute 30, hour 22, any day of the month, any month, then the weekdays. The
    // comment at the end carries the schedule's name, by which a line can be told from the user's
    // own.
    EXPECT_EQ(m_system.m_strCrontab, "# mine\n30 22 * * 2,5 '/usr/bin/tarvex' '" + m_strBatch + "' /I # tarvex:"
                                         + schedule::GetScheduleName(m_strBatch) + "\n");

    // Opened again: the schedule as kept; Remove takes it away.
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_SCHEDULE),
                  CExpectDlg<CScheduleDlg>([&](CScheduleDlg* pDlg) {
                      EXPECT_TRUE(pDlg->GetKindButton(EScheduleKind::WEEKLY)->GetValue());
                      EXPECT_TRUE(pDlg->GetDayBox(1)->GetValue());
                      EXPECT_FALSE(pDlg->GetDayBox(0)->GetValue());
                      EXPECT_EQ(pDlg->GetMinuteCtrl()->GetValue(), 30);
                      Press(pDlg->GetRemoveButton());
                      EXPECT_FALSE(pDlg->GetRemoveButton()->IsEnabled());
                      return wxID_CANCEL;
                  }));
    // Only the schedule's line is gone, and the user's line is back to being the whole crontab.
    EXPECT_EQ(m_system.m_strCrontab, "# mine\n");
    CloseFrame();
}

TEST_F(ScheduleDlg, ABatchFileNeverSavedCannotBeScheduled)
{
    m_doc.GetBatch().m_strFilePath.clear();
    OpenFrame();
    InstallHandler();
    // The menu's state is asked for by sending the update event directly, without opening the
    // menu; the handler leaves its answer in the event.
    wxUpdateUIEvent update(ToMenuId(ID_SCHEDULE));
    m_pFrame->ProcessWindowEvent(update);
    EXPECT_FALSE(update.GetEnabled());
    // No dialog: the strict hook fails the test if one is shown.
    m_pFrame->RouteCommand(ID_SCHEDULE);
    CloseFrame();
}

TEST_F(ScheduleDlg, TheStatusBarShowsThisBatchsLastRun)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Points the program's log folder to the test's own folder, where the log below is written.
    m_machineHive.SetValue("Software\\Zellor Software\\Tarvex\\1.00", "Install Path", CRegValue::Text(m_folder / "logs"));
    WriteFile(m_folder / "logs/night.log", "Tarvex   File name: " + m_strBatch + "\r\n\r\n\r\n\r\nElapsed time: 0:0:1\r\n"
                                           "Total Count: 2\r\nDelete Count: 0\r\nSync Count: 0\r\nDidn't Sync Count: 0\r\n"
                                           "Copy Count: 2\r\nBackup Count: 0\r\nError Count: 1\r\n");
    // The time in the status text is the log file's write time, not something in the log. It must
    // be set after writing, which would otherwise change it again.
    SetWriteTime(m_folder / "logs/night.log", 1799114400);
    OpenFrame();
    m_pFrame->UpdateTitle();
    auto* pStatusBar = dynamic_cast<CFrameStatusBar*>(m_pFrame->GetStatusBar());
    ASSERT_NE(pStatusBar, nullptr);
    // "1 error" and "2 copied" come from the log's Error Count and Copy Count lines.
    EXPECT_EQ(pStatusBar->GetStatusText(CFrameStatusBar::LAST_RUN_FIELD), "Last run Tue 2027-01-05 02:00: 1 error, 2 copied");

    // A run that ends while the window is open shows in the poll.
    WriteFile(m_folder / "logs/night.log", "Tarvex   File name: " + m_strBatch + "\r\n\r\n\r\nError Count: 0\r\n");
    // One hour is 3600 seconds, so 02:00 becomes 03:00. UpdateTitle is not called this time, so
    // the window's own polling has to notice the change within five seconds.
    SetWriteTime(m_folder / "logs/night.log", 1799118000);
    EXPECT_TRUE(PumpUntil([&] { return pStatusBar->GetStatusText(CFrameStatusBar::LAST_RUN_FIELD).StartsWith("Last run Tue 2027-01-05 03:00: 0 errors"); },
                          std::chrono::milliseconds(5000)))
        << pStatusBar->GetStatusText(CFrameStatusBar::LAST_RUN_FIELD);

    // Another batch file of the same name: its log says nothing of this one.
    m_doc.GetBatch().m_strFilePath = m_folder / "other/night.qmr";
    m_pFrame->UpdateTitle();
    EXPECT_EQ(pStatusBar->GetStatusText(CFrameStatusBar::LAST_RUN_FIELD), "");
    CloseFrame();
}

TEST_F(ScheduleDlg, OptionsDialogKeepsTheNotifySetting)
{
    OpenFrame();
    wxTEST_DIALOG(m_pFrame->RouteCommand(ID_OPTIONS),
                  CExpectDlg<COptionsDlg>([&](COptionsDlg* pDlg) {
                      // One radio button a value, "On failure" checked at first.
                      std::vector<wxRadioButton*> lstNotify;
                      // The buttons are found by their labels among the dialog's direct children;
                      // the order of this list gives the indexes used below.
                      for (const char* pszLabel : {"On failure", "Always", "Never"}) {
                          wxRadioButton* pFound = nullptr;
                          for (wxWindow* pChild : pDlg->GetChildren())
                              if (auto* pRadio = dynamic_cast<wxRadioButton*>(pChild); pRadio && pRadio->GetLabel() == pszLabel)
                                  pFound = pRadio;
                          EXPECT_NE(pFound, nullptr) << pszLabel;
                          // An ASSERT macro can't be used in a lambda that returns a value, so the
                          // missing button ends it by hand. The cast keeps both return statements
                          // at type int, which the deduced return type requires.
                          if (pFound == nullptr)
                              return static_cast<int>(wxID_CANCEL);
                          lstNotify.push_back(pFound);
                      }
                      EXPECT_TRUE(lstNotify[0]->GetValue());
                      EXPECT_FALSE(lstNotify[1]->GetValue());
                      EXPECT_FALSE(lstNotify[2]->GetValue());
                      // The row lies above OK and Cancel, inside the dialog.
                      const wxRect ok = pDlg->FindWindow(CDlgBuilder::ToWindowId(1))->GetRect();
                      EXPECT_LT(lstNotify[0]->GetRect().GetBottom(), ok.GetTop());
                      EXPECT_LE(ok.GetBottom(), pDlg->GetClientSize().y);
                      TakeScreenshot(pDlg, "set-options-notify");
                      // No event follows from SetValue, so the choice is stored only if OK reads
                      // the buttons. Setting one button of the group clears the one checked
                      // before.
                      lstNotify[2]->SetValue(true);
                      ClickButton(pDlg, wxID_OK);
                      return pDlg->GetReturnCode();
                  }));
    EXPECT_EQ(m_settings.GetProfileInt(PROFILE_NOTIFY), NOTIFY_NEVER);
    CloseFrame();
}
