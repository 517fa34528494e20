// CScheduler over a stand-in system: which tools it runs and in what order, the unit files it
// leaves, the crontab it writes back, and its answers when no backend can keep a schedule.
#include "app/CScheduleForm.h"
#include "app/CScheduler.h"
#include "app/CrontabEdit.h"
#include "app/ScheduleUnits.h"
#include "platform/CommandCapture.h"

#include "CTestFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Gives a call as one string, which is easy to compare and to read in a failure. Blanks inside an
// argument can't be told from those between arguments, which does no harm here because the unit
// names have theirs escaped.
std::string Join(const std::vector<std::string>& argv)
{
    std::string strText;
    for (const std::string& strArg : argv)
        strText += (strText.empty() ? "" : " ") + strArg;
    return strText;
}

// Stands in for the system so that no real tool runs. Tests set the public flags, call the
// scheduler, then look at the recorded calls and the kept crontab. The flags may change in
// mid-test, as when systemd goes away between two log-ins.
class CFakeSystem : public IScheduleSystem {
public:
    platform::CCommandResult Run(const std::vector<std::string>& argv, const std::string& strInput) override
    {
        // Recorded before the answer is chosen, so that failing calls are in the list too.
        m_lstCalls.push_back(Join(argv));
        platform::CCommandResult result;
        // The tools do start here. A failure is shown by the exit status and the error text, not
        // by a program that is not there.
        result.m_bStarted = true;
        if (argv[0] == "systemctl") {
            // Without a user instance every systemctl call fails in the same way, whatever its
            // verb.
            if (!m_bSystemd) {
                result.m_nStatus = 1;
                result.m_strErr = "Failed to connect to bus: No medium found\n";
            } else if (argv.size() > 2 && argv[2] == m_strFailing) {
                result.m_nStatus = 1;
                result.m_strErr = "Failed to " + m_strFailing + ": Access denied\nsecond line\n";
            } else if (argv.size() > 2 && argv[2] == "show") {
                result.m_strOut = "Wed 2027-01-06 02:00:00 UTC\n";
            }
        } else if (argv[0] == "crontab" && argv[1] == "-l") {
            // A user who has no crontab yet gets an exit status of 1 and a message from "crontab
            // -l". The scheduler has to tell this from a real failure.
            if (!m_bHasCrontabFile) {
                result.m_nStatus = 1;
                result.m_strErr = "no crontab for ann\n";
            }
            result.m_strOut = m_bHasCrontabFile ? m_strCrontab : "";
        } else if (argv[0] == "crontab" && argv[1] == "-") {
            // "crontab -" replaces the whole table with its input. Lines that the scheduler failed
            // to pass on would be lost, which the tests see by comparing the full text.
            m_strCrontab = strInput;
            m_bHasCrontabFile = true;
            ++m_nCrontabWrites;
        }
        return result;
    }
    // Knows about crontab alone. Whether systemd is there is found out by calling systemctl, not
    // by looking for the program.
    bool HasProgram(const std::string& strName) override { return strName == "crontab" && m_bCrontab; }
    // Tue 2027-01-05 01:30:20 UTC. A fixed time makes the next runs repeatable.
    std::time_t Now() override { return 1799112620; }

    bool m_bSystemd = false;
    bool m_bCrontab = false;
    bool m_bHasCrontabFile = false;
    std::string m_strCrontab;
    std::string m_strFailing;   // a systemctl verb that fails
    // Counts the writes, so a test can tell "written again with the same text" from "not written".
    int m_nCrontabWrites = 0;
    std::vector<std::string> m_lstCalls;
};

constexpr char BATCH[] = "/home/ann/Jobs/night job.qmr";
// The unit name of BATCH: the prefix, the slashes as "-" and the blank as \x20.
constexpr char NAME[] = "tarvex-home-ann-Jobs-night\\x20job.qmr";

// Words that do not parse fail the test that uses them, but the helper still returns a schedule
// and the test goes on.
CSchedule Words(const char* pszWords)
{
    CSchedule schedule;
    std::string strError;
    EXPECT_TRUE(ParseScheduleWords(pszWords, schedule, strError)) << strError;
    return schedule;
}

// Members are built in the order they are declared. m_scheduler must stay last, because it is
// given the system and the units path, and that path is made from the folder.
class SchedulerTest : public ::testing::Test {
protected:
    CTestFolder m_folder;
    CFakeSystem m_system;
    // Inside the test folder, so that the user's own units are not touched.
    std::string m_strUnits = m_folder / "config/systemd/user";
    CScheduler m_scheduler{m_system, m_strUnits, "/usr/bin/tarvex"};
};

TEST_F(SchedulerTest, ASystemdScheduleIsWrittenEnabledAndRemoved)
{
    m_system.m_bSystemd = true;
    std::string strError;
    // Starts with the opposite of the expected value, to show that Set writes it on success as
    // well.
    bool bUnavailable = true;
    ASSERT_TRUE(m_scheduler.Set(BATCH, Words("daily 02:00 persistent"), strError, bUnavailable)) << strError;
    EXPECT_FALSE(bUnavailable);
    const std::string strTimer = m_strUnits + "/" + NAME + ".timer";
    EXPECT_EQ(ReadFile(strTimer), schedule::BuildTimerUnit(Words("daily 02:00 persistent"), BATCH));
    EXPECT_EQ(ReadFile(m_strUnits + "/" + NAME + ".service"), schedule::BuildServiceUnit("/usr/bin/tarvex", BATCH));
    EXPECT_EQ(ListFolder(m_strUnits), std::string(NAME) + ".service " + NAME + ".timer");   // no temporary left
    // The first call asks whether a user instance answers. The reload has to come before enable,
    // since systemd must first learn of the new files.
    EXPECT_EQ(m_system.m_lstCalls, (std::vector<std::string>{"systemctl --user show-environment",
                                                             "systemctl --user daemon-reload",
                                                             "systemctl --user enable --now " + std::string(NAME) + ".timer"}));

    CScheduleState state;
    // The schedule comes from the timer file and the next run from "systemctl show", whose line
    // end is taken off.
    ASSERT_TRUE(m_scheduler.Read(BATCH, state, strError));
    EXPECT_EQ(state.m_nBackend, EScheduleBackend::SYSTEMD);
    EXPECT_TRUE(state.m_bKnown);
    EXPECT_EQ(state.m_schedule, Words("daily 02:00 persistent"));
    EXPECT_EQ(state.m_strNextRun, "Wed 2027-01-06 02:00:00 UTC");

    // A change restarts the running timer, so it takes the new time.
    m_system.m_lstCalls.clear();
    ASSERT_TRUE(m_scheduler.Set(BATCH, Words("hourly 4"), strError, bUnavailable)) << strError;
    // There is no second show-environment call: a scheduler asks once and keeps the answer. Tests
    // that switch systemd on or off after using a scheduler therefore make a new one.
    EXPECT_EQ(m_system.m_lstCalls, (std::vector<std::string>{"systemctl --user daemon-reload",
                                                             "systemctl --user enable --now " + std::string(NAME) + ".timer",
                                                             "systemctl --user restart " + std::string(NAME) + ".timer"}));
    EXPECT_NE(ReadFile(strTimer).find("OnCalendar=*-*-* 00/4:00:00\n"), std::string::npos);

    m_system.m_lstCalls.clear();
    bool bRemoved = false;
    ASSERT_TRUE(m_scheduler.Remove(BATCH, bRemoved, strError)) << strError;
    EXPECT_TRUE(bRemoved);
    EXPECT_EQ(ListFolder(m_strUnits), "");
    // The timer is stopped and disabled first, then the files go and systemd reloads.
    EXPECT_EQ(m_system.m_lstCalls, (std::vector<std::string>{"systemctl --user disable --now " + std::string(NAME) + ".timer",
                                                             "systemctl --user daemon-reload"}));
    // Having no schedule is an answer, not an error: Read succeeds and IsScheduled is false.
    ASSERT_TRUE(m_scheduler.Read(BATCH, state, strError));
    EXPECT_FALSE(state.IsScheduled());
}

TEST_F(SchedulerTest, AFailingSystemctlIsReportedInOneLine)
{
    m_system.m_bSystemd = true;
    m_system.m_strFailing = "enable";
    std::string strError;
    bool bUnavailable = true;
    EXPECT_FALSE(m_scheduler.Set(BATCH, Words("daily 02:00"), strError, bUnavailable));
    // systemd is there but refused. That is a failure and not "unavailable", which is kept for the
    // case that no backend can hold the schedule.
    EXPECT_FALSE(bUnavailable);
    // The message is made of the command up to its verb and the first line of what it wrote to the
    // error output.
    EXPECT_EQ(strError, "systemctl --user enable failed: Failed to enable: Access denied");
    // A new schedule that could not be started leaves no units that would look like one.
    EXPECT_EQ(ListFolder(m_strUnits), "");
    CScheduleState state;
    ASSERT_TRUE(m_scheduler.Read(BATCH, state, strError));
    EXPECT_FALSE(state.IsScheduled());
}

// A timer made in a desktop session, met where systemd does not answer (a log-in over ssh):
// no second schedule in the crontab; Remove takes the units and their enabling link.
TEST_F(SchedulerTest, ATimerMetWithoutItsInstanceIsNeitherDoubledNorLeftBehind)
{
    m_system.m_bSystemd = true;
    std::string strError;
    bool bUnavailable = false;
    ASSERT_TRUE(m_scheduler.Set(BATCH, Words("daily 02:00"), strError, bUnavailable)) << strError;
    MakeFolder(m_strUnits + "/timers.target.wants");
    ASSERT_EQ(::symlink(("../" + std::string(NAME) + ".timer").c_str(),
                        (m_strUnits + "/timers.target.wants/" + NAME + ".timer").c_str()), 0);

    m_system.m_bSystemd = false;
    m_system.m_bCrontab = true;
    // The first scheduler has already learned that systemd answers; this one finds out anew.
    CScheduler later(m_system, m_strUnits, "/usr/bin/tarvex");
    // The timer would still fire in the next desktop session, so a cron line beside it would run
    // the batch twice.
    EXPECT_FALSE(later.Set(BATCH, Words("daily 03:00"), strError, bUnavailable));
    EXPECT_FALSE(bUnavailable);
    EXPECT_NE(strError.find("systemd user timer"), std::string::npos) << strError;
    EXPECT_EQ(m_system.m_nCrontabWrites, 0);

    bool bRemoved = false;
    // No systemctl call can succeed here, so Remove has to work on the files alone.
    ASSERT_TRUE(later.Remove(BATCH, bRemoved, strError)) << strError;
    EXPECT_TRUE(bRemoved);
    // The folder of links stays, as it may hold links of other timers. Just our link in it is
    // gone.
    EXPECT_EQ(ListFolder(m_strUnits), "timers.target.wants");
    EXPECT_EQ(ListFolder(m_strUnits + "/timers.target.wants"), "");
}

TEST_F(SchedulerTest, WithoutSystemdTheCrontabGetsOneMarkedLine)
{
    m_system.m_bCrontab = true;
    m_system.m_bHasCrontabFile = true;
    m_system.m_strCrontab = "# my jobs\nMAILTO=\"\"\n30 1 * * * /usr/local/bin/backup\n";
    const std::string strBefore = m_system.m_strCrontab;
    std::string strError;
    bool bUnavailable = true;
    ASSERT_TRUE(m_scheduler.Set(BATCH, Words("weekly Mon,Thu 02:00"), strError, bUnavailable)) << strError;
    // Thursday is 4 in cron and Monday is 1. The mark at the end is the unit name, by which Read
    // and Remove find the line again.
    const std::string strLine = "0 2 * * 1,4 '/usr/bin/tarvex' '/home/ann/Jobs/night job.qmr' /I # tarvex:" + std::string(NAME);
    EXPECT_EQ(m_system.m_strCrontab, strBefore + strLine + "\n");
    EXPECT_EQ(ListFolder(m_strUnits), "");   // no units where systemd does not run

    CScheduleState state;
    ASSERT_TRUE(m_scheduler.Read(BATCH, state, strError));
    EXPECT_EQ(state.m_nBackend, EScheduleBackend::CRON);
    EXPECT_EQ(state.m_schedule, Words("weekly Mon,Thu 02:00"));
    // Cron does not tell its next run, so the scheduler works it out from the schedule and the
    // system's Now.
    EXPECT_EQ(state.m_strNextRun, FormatRunTime(crontab::GetNextRun(Words("weekly Mon,Thu 02:00"), 1799112620)));

    // Setting the same schedule again writes nothing.
    const int nWrites = m_system.m_nCrontabWrites;
    ASSERT_TRUE(m_scheduler.Set(BATCH, Words("weekly Mon,Thu 02:00"), strError, bUnavailable));
    // A crontab that would not change is not written back.
    EXPECT_EQ(m_system.m_nCrontabWrites, nWrites);

    bool bRemoved = false;
    ASSERT_TRUE(m_scheduler.Remove(BATCH, bRemoved, strError)) << strError;
    EXPECT_TRUE(bRemoved);
    EXPECT_EQ(m_system.m_strCrontab, strBefore);
    // Removing twice is no error. The call succeeds and bRemoved says that there was nothing to
    // take away.
    ASSERT_TRUE(m_scheduler.Remove(BATCH, bRemoved, strError));
    EXPECT_FALSE(bRemoved);
}

// "crontab -l" fails here because there is no table yet. Set must take that as an empty table and
// write the first one.
TEST_F(SchedulerTest, AUserWithoutACrontabGetsOne)
{
    m_system.m_bCrontab = true;
    std::string strError;
    bool bUnavailable = true;
    ASSERT_TRUE(m_scheduler.Set(BATCH, Words("daily 05:00"), strError, bUnavailable)) << strError;
    EXPECT_EQ(m_system.m_strCrontab, "0 5 * * * '/usr/bin/tarvex' '/home/ann/Jobs/night job.qmr' /I # tarvex:" + std::string(NAME) + "\n");
}

TEST_F(SchedulerTest, NoBackendOrNoCronFormIsUnavailable)
{
    // In the first row there is nowhere to keep a schedule; in the second there is a crontab, but
    // it has no form for a log-in. Both count as unavailable, and the reason tells them apart.
    const struct {
        bool bCrontab;
        const char* pszWords;
        const char* pszReason;
    } CASES[] = {
        {false, "daily 02:00", "neither a systemd user instance nor the crontab program"},
        {true, "login", "log-in"},
    };
    for (const auto& c : CASES) {
        m_system.m_bCrontab = c.bCrontab;
        std::string strError;
        bool bUnavailable = false;
        EXPECT_FALSE(m_scheduler.Set(BATCH, Words(c.pszWords), strError, bUnavailable)) << c.pszWords;
        EXPECT_TRUE(bUnavailable);
        EXPECT_NE(strError.find(c.pszReason), std::string::npos) << strError;
        EXPECT_EQ(m_system.m_nCrontabWrites, 0);
    }
}

TEST_F(SchedulerTest, AScheduleMovedToSystemdLeavesNoCronLine)
{
    m_system.m_bCrontab = true;
    std::string strError;
    bool bUnavailable = true;
    ASSERT_TRUE(m_scheduler.Set(BATCH, Words("daily 02:00"), strError, bUnavailable));
    ASSERT_FALSE(m_system.m_strCrontab.empty());
    m_system.m_bSystemd = true;
    CScheduler later(m_system, m_strUnits, "/usr/bin/tarvex");
    // The new timer goes in and the old cron line goes out in the same call. If the line stayed,
    // the batch would run at 02:00 and at 03:00.
    ASSERT_TRUE(later.Set(BATCH, Words("daily 03:00"), strError, bUnavailable)) << strError;
    EXPECT_EQ(m_system.m_strCrontab, "");
}

// The dialog's rules: what it offers for each place a schedule can be kept, and what Save and
// Remove leave.
TEST_F(SchedulerTest, TheFormOffersWhatTheBackendCanKeep)
{
    // With both backends present systemd is preferred. The crontab alone takes away log-in and
    // persistent, and with neither of them Save is off too. The status is compared by its
    // beginning, as the last text goes on after the words given here.
    const struct {
        bool bSystemd;
        bool bCrontab;
        bool bLogin;
        bool bPersistent;
        bool bSave;
        const char* pszStatus;
    } CASES[] = {
        {true, true, true, true, true, "Not scheduled. A schedule is kept in a systemd user timer."},
        {false, true, false, false, true, "Not scheduled. There is no systemd user instance: a schedule is kept in the crontab."},
        {false, false, false, false, false, "Not scheduled. Neither a systemd user instance nor the crontab program"},
    };
    for (const auto& c : CASES) {
        m_system.m_bSystemd = c.bSystemd;
        m_system.m_bCrontab = c.bCrontab;
        // A new scheduler for each row, since one that has asked for systemd keeps the answer of
        // the row before.
        CScheduler scheduler(m_system, m_strUnits, "/usr/bin/tarvex");
        CScheduleForm form(scheduler, BATCH);
        std::string strError;
        ASSERT_TRUE(form.Open(strError)) << strError;
        // With nothing scheduled, the form starts from the default schedule.
        EXPECT_EQ(form.GetSchedule(), CSchedule());   // daily at 02:00
        EXPECT_EQ(form.IsLoginEnabled(), c.bLogin);
        EXPECT_EQ(form.IsPersistentEnabled(), c.bPersistent);
        EXPECT_EQ(form.IsSaveEnabled(), c.bSave);
        EXPECT_FALSE(form.IsRemoveEnabled());
        EXPECT_TRUE(form.GetStatusText().starts_with(c.pszStatus)) << form.GetStatusText();
        EXPECT_EQ(form.GetNextRunText(), "");
    }
}

TEST_F(SchedulerTest, TheFormSavesChangesAndRemoves)
{
    m_system.m_bCrontab = true;
    CScheduleForm form(m_scheduler, BATCH);
    std::string strError;
    ASSERT_TRUE(form.Open(strError));
    form.m_schedule.m_nKind = EScheduleKind::WEEKLY;
    // A weekly schedule without days would have no run at all. The form refuses it before anything
    // is written, which the write count shows.
    form.m_schedule.m_nDays = 0;
    EXPECT_FALSE(form.Save(strError));
    EXPECT_EQ(strError, "Choose at least one day for a weekly run.");
    EXPECT_EQ(m_system.m_nCrontabWrites, 0);

    // One bit for each day, starting with Monday at bit 0, so Friday is bit 4.
    form.m_schedule.m_nDays = 0x01 | 0x10;   // Monday, Friday
    form.m_schedule.m_nHour = 22;
    form.m_schedule.m_nMinute = 45;
    form.m_schedule.m_bPersistent = true;   // cron cannot: dropped
    ASSERT_TRUE(form.Save(strError)) << strError;
    EXPECT_NE(m_system.m_strCrontab.find("45 22 * * 1,5 "), std::string::npos) << m_system.m_strCrontab;
    // The same form object has taken up the new state after Save; it need not be opened again.
    EXPECT_TRUE(form.IsRemoveEnabled());
    EXPECT_EQ(form.GetStatusText(), "Scheduled: weekly Mon,Fri 22:45, kept in the crontab");
    EXPECT_TRUE(form.GetNextRunText().starts_with("Next run: ")) << form.GetNextRunText();

    // Opened again, it shows what is kept.
    CScheduleForm again(m_scheduler, BATCH);
    ASSERT_TRUE(again.Open(strError));
    // Equal to the words without "persistent", which shows that the flag set above was not kept.
    EXPECT_EQ(again.GetSchedule(), Words("weekly Mon,Fri 22:45"));
    EXPECT_TRUE(again.AreDaysEnabled());
    EXPECT_TRUE(again.IsTimeEnabled());
    EXPECT_FALSE(again.IsEveryHoursEnabled());

    ASSERT_TRUE(again.Remove(strError)) << strError;
    // Our line was the sole entry, so an empty text is left.
    EXPECT_EQ(m_system.m_strCrontab, "");
    EXPECT_FALSE(again.IsRemoveEnabled());
}

// The units as systemd itself reads them, where systemd-analyze is installed: every path we can
// meet gives units without a complaint.
TEST(ScheduleUnitsBySystemd, UnitsPassSystemdAnalyzeVerify)
{
    // This one runs the real tool through platform::RunCommand, so it is skipped where the tool
    // cannot be run.
    if (!platform::RunCommand({"systemd-analyze", "--version"}).Succeeded())
        GTEST_SKIP() << "systemd-analyze is not installed";
    CTestFolder dir;
    int n = 0;
    // The last path has a quote, a semicolon and a tilde, which mean something to a shell but must
    // stay plain text in a unit.
    for (const char* pszBatch : {"/home/ann/night.qmr", "/home/ann/My Jobs/50% \"off\" $HOME.qmr", "/srv/\xe9t\xe9/back\\up.qmr",
                                 "/srv/it's; rm -rf ~.qmr"}) {
        for (const char* pszWords : {"daily 02:00 persistent", "weekly Mon,Sun 23:59", "hourly 6", "login"}) {
            CSchedule sched;
            std::string strError;
            ASSERT_TRUE(ParseScheduleWords(pszWords, sched, strError));
            // A number in each name keeps the sixteen pairs apart in the one folder. A timer and
            // its service share the name, by which systemd pairs them.
            const std::string strName = "tarvex-case" + std::to_string(n++);
            // verify also checks that the command exists and can be executed, so a program found
            // on practically any system takes the place of tarvex.
            WriteFile(dir / (strName + ".service"), schedule::BuildServiceUnit("/bin/true", pszBatch));
            WriteFile(dir / (strName + ".timer"), schedule::BuildTimerUnit(sched, pszBatch));
            const platform::CCommandResult result = platform::RunCommand(
                {"systemd-analyze", "verify", "--man=no", dir / (strName + ".timer"), dir / (strName + ".service")});
            EXPECT_TRUE(result.Succeeded()) << pszBatch << " " << pszWords << ": " << result.m_strErr;
            // verify can print warnings and still succeed, so the error output has to be empty as
            // well.
            EXPECT_EQ(result.m_strErr, "") << pszBatch << " " << pszWords;
        }
    }
}

} // namespace
