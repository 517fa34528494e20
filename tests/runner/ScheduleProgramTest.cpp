// The program's --schedule, --unschedule and --schedules as a user on a server types them, with
// stand-ins for crontab and systemctl on the search path (the machine's own crontab is never touched).
#include "CTestFolder.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include "app/ScheduleUnits.h"
#include "model/CBatch.h"

#include <gtest/gtest.h>

namespace {

class ScheduleProgramTest : public ::testing::Test {
protected:
    ScheduleProgramTest()
    {
        MakeFolder(m_dir / "bin");
        MakeFolder(m_dir / "config");
        CBatch batch;
        std::string strError;
        // The space in the name makes the tests cover quoting of the path in the crontab line.
        m_strBatch = m_dir / "night job.qmr";
        EXPECT_TRUE(batch.OnSaveDocument(m_strBatch, strError)) << strError;
    }
    // A crontab that keeps the user's table in a scratch file.
    void InstallCrontab()
    {
        // "-l" prints the table, or exits 1 with a message while the file does not exist; "-"
        // replaces the table from standard input; other arguments exit 2. The file therefore
        // appears only once something stores a table, which the tests use as proof of a write. cat
        // has its full path because PATH leads to the scratch bin folder alone.
        WriteFile(m_dir / "bin/crontab",
                  "#!/bin/sh\n"
                  "if [ \"$1\" = -l ]; then\n"
                  "  [ -f \"$FAKE_CRONTAB\" ] || { echo \"no crontab for $USER\" >&2; exit 1; }\n"
                  "  exec /bin/cat \"$FAKE_CRONTAB\"\n"
                  "fi\n"
                  "[ \"$1\" = - ] && exec /bin/cat > \"$FAKE_CRONTAB\"\n"
                  "exit 2\n",
                  0755);
    }
    // A systemctl whose user instance cannot be reached, as in a container.
    void InstallSystemctlWithoutInstance()
    {
        WriteFile(m_dir / "bin/systemctl", "#!/bin/sh\necho 'Failed to connect to bus: No medium found' >&2\nexit 1\n", 0755);
    }
    CProgramOutput Tarvex(const std::vector<std::string>& lstArgs)
    {
        std::vector<std::string> argv{TARVEX_PROGRAM};
        argv.insert(argv.end(), lstArgs.begin(), lstArgs.end());
        // The XDG folders and the table's path all lie in the scratch folder.
        return RunProgram(argv,
                          {{"PATH", m_dir / "bin"},
                           {"XDG_CONFIG_HOME", m_dir / "config"},
                           {"XDG_STATE_HOME", m_dir / "state"},
                           {"FAKE_CRONTAB", m_dir / "crontab.txt"},
                           {"DISPLAY", ""}},
                          m_dir.GetPath());
    }

    CTestFolder m_dir;
    std::string m_strBatch;
};

TEST_F(ScheduleProgramTest, CronKeepsTheScheduleWhereSystemdDoesNotRun)
{
    InstallCrontab();
    InstallSystemctlWithoutInstance();
    // A foreign comment and job come first in the table; both must survive adding and removing the
    // schedule byte for byte.
    const std::string strOther = "# backups\n15 4 * * * /usr/bin/true\n";
    WriteFile(m_dir / "crontab.txt", strOther);

    CProgramOutput out = Tarvex({m_strBatch, "--schedule=weekly Mon,Thu 02:00"});
    ASSERT_EQ(out.m_nExitCode, 0) << out.m_strErr;
    EXPECT_EQ(out.m_strErr, "");
    const std::string strName = schedule::GetScheduleName(m_strBatch);
    // "weekly Mon,Thu 02:00" becomes minute 0, hour 2, any day of the month, any month, weekdays 1
    // and 4. The single quotes keep the path with its space one argument. The shell that cron
    // starts takes the text from # on as a comment, so the tag with the schedule's name does not
    // reach the program.
    const std::string strLine = "0 2 * * 1,4 '" + std::string(TARVEX_PROGRAM) + "' '" + m_strBatch + "' /I # tarvex:" + strName;
    EXPECT_EQ(ReadFile(m_dir / "crontab.txt"), strOther + strLine + "\n");
    EXPECT_NE(out.m_strOut.find("weekly Mon,Thu 02:00"), std::string::npos) << out.m_strOut;
    EXPECT_NE(out.m_strOut.find("kept in: crontab"), std::string::npos) << out.m_strOut;
    // Falling back to cron must leave no systemd folder behind in the configuration.
    EXPECT_FALSE(Exists(m_dir / "config/systemd"));

    out = Tarvex({m_strBatch, "--schedules"});
    EXPECT_EQ(out.m_nExitCode, 0) << out.m_strErr;
    EXPECT_NE(out.m_strOut.find("next run: "), std::string::npos) << out.m_strOut;
    EXPECT_EQ(out.m_strOut.find("not known"), std::string::npos) << out.m_strOut;

    out = Tarvex({m_strBatch, "--unschedule"});
    EXPECT_EQ(out.m_nExitCode, 0) << out.m_strErr;
    EXPECT_EQ(ReadFile(m_dir / "crontab.txt"), strOther);
    out = Tarvex({m_strBatch, "--schedules"});
    EXPECT_EQ(out.m_strOut, m_strBatch + ": no schedule\n");
}

TEST_F(ScheduleProgramTest, NoPlaceForTheScheduleGivesTwoAndOneLine)
{
    InstallSystemctlWithoutInstance();
    // The order matters: InstallCrontab stays in effect once called, so the case without a crontab
    // has to run first. The second case shows that a login schedule is refused even where a
    // crontab is available.
    const struct {
        bool bCrontab;
        const char* pszWhen;
    } CASES[] = {{false, "--schedule=daily 02:00"}, {true, "--schedule=login"}};
    for (const auto& c : CASES) {
        if (c.bCrontab)
            InstallCrontab();
        const CProgramOutput out = Tarvex({m_strBatch, c.pszWhen});
        EXPECT_EQ(out.m_nExitCode, 2) << c.pszWhen;
        EXPECT_TRUE(out.m_strErr.starts_with("tarvex: ")) << out.m_strErr;
        // The first newline must be the last character, which means exactly one line. An empty
        // text would pass this check too, as size() - 1 wraps round to npos; the starts_with check
        // before it rules that out.
        EXPECT_EQ(out.m_strErr.find('\n'), out.m_strErr.size() - 1) << out.m_strErr;
        EXPECT_FALSE(Exists(m_dir / "crontab.txt"));
    }
}

TEST_F(ScheduleProgramTest, BadRequestsChangeNothing)
{
    InstallCrontab();
    InstallSystemctlWithoutInstance();
    WriteFile(m_dir / "damaged.qmr", "not a batch file");
    // Requests that are wrong in themselves give 2: no batch, hour 25, or an option that does not
    // go with --schedule. A well-formed request whose batch file is missing or unreadable gives 1.
    const struct {
        std::vector<std::string> lstArgs;
        int nExitCode;
    } CASES[] = {
        {{"--schedule=daily 02:00"}, 2},                          // no batch file
        {{m_strBatch, "--schedule=daily 25:00"}, 2},
        {{m_strBatch, "--schedule=daily 02:00", "/I"}, 2},
        {{m_strBatch, "--schedule=daily 02:00", "--unschedule"}, 2},
        {{m_dir / "missing.qmr", "--schedule=daily 02:00"}, 1},
        {{m_dir / "damaged.qmr", "--schedule=daily 02:00"}, 1},
    };
    for (const auto& c : CASES) {
        const CProgramOutput out = Tarvex(c.lstArgs);
        EXPECT_EQ(out.m_nExitCode, c.nExitCode) << c.lstArgs.back() << ": " << out.m_strErr;
        EXPECT_TRUE(out.m_strErr.starts_with("tarvex: ")) << out.m_strErr;
        // A working crontab is installed here, so a missing table means that nothing was stored,
        // not that there was no place for it.
        EXPECT_FALSE(Exists(m_dir / "crontab.txt")) << c.lstArgs.back();
    }
}

} // namespace
