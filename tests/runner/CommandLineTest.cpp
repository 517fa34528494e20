// The command line: whole-argument switches, options, the batch file made absolute.
#include "app/CCommandLine.h"
#include "platform/Paths.h"
#include "runner/RunMode.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Runs argument lists through CCommandLine::Parse and compares the public fields it leaves behind.
// Most cases are table rows: a loop puts a program name in front, parses into a new CCommandLine
// and names an argument of the row when a check fails. Only text is examined, so the batch files
// need not exist. Relative paths are the exception to the tables, since their result depends on
// the current folder, and are checked one by one after them.
struct CCase {
    std::vector<const char*> lstArgs;
    CCommandLine::EAction nAction;
    // Compared for usage errors too: "--preview" without a run switch is refused, yet its bit is
    // set.
    uint32_t nSwitches;
    // An empty text means that no batch file may be set; nullptr means that the path is not
    // compared.
    const char* pszFile;
    // -1 is the value without a "--threads" option. 0 cannot serve for that, because "--threads=0"
    // is accepted.
    int nThreads = -1;
};

TEST(CommandLineTest, Table)
{
    using A = CCommandLine::EAction;
    // Switches match in either case but only as a whole, so "/i" is a switch and "/I2" a path.
    // Empty arguments are skipped, and a second file is an error. Thread counts run from 0 to 64
    // in plain digits: 64 passes, while 65, "2x" and "007" are refused.
    const CCase CASES[] = {
        {{}, A::RUN, 0, ""},
        {{"/home/ivan/x.qmr"}, A::RUN, 0, "/home/ivan/x.qmr"},
        // A path that holds "/I" (or "/VS") is a path, not a switch.
        {{"/srv/Inbox/I/job.qmr"}, A::RUN, 0, "/srv/Inbox/I/job.qmr"},
        {{"/VS/job.qmr"}, A::RUN, 0, "/VS/job.qmr"},
        {{"/jobs/night.qmr", "/i"}, A::RUN, RUN_SWITCH_I, "/jobs/night.qmr"},
        {{"/I", "/jobs/night.qmr"}, A::RUN, RUN_SWITCH_I, "/jobs/night.qmr"},
        {{"/jobs/night.qmr", "/vs"}, A::RUN, RUN_SWITCH_VS, "/jobs/night.qmr"},
        {{"/Vo", "/jobs/a/../night.qmr"}, A::RUN, RUN_SWITCH_VO, "/jobs/night.qmr"},
        {{"/I", "/VS", "/VO"}, A::RUN, RUN_SWITCH_I | RUN_SWITCH_VS | RUN_SWITCH_VO, ""},
        {{"", "/jobs/x.qmr", ""}, A::RUN, 0, "/jobs/x.qmr"},
        {{"--", "-odd.qmr"}, A::RUN, 0, nullptr},
        {{"--help"}, A::HELP, 0, ""},
        {{"/jobs/x.qmr", "--version"}, A::VERSION, 0, "/jobs/x.qmr"},
        {{"--verbose"}, A::USAGE_ERROR, 0, ""},
        {{"-"}, A::USAGE_ERROR, 0, ""},
        {{"/I2"}, A::RUN, 0, "/I2"},
        {{"a.qmr", "b.qmr"}, A::USAGE_ERROR, 0, nullptr},
        {{"/jobs/x.qmr", "/I", "--threads=1"}, A::RUN, RUN_SWITCH_I, "/jobs/x.qmr", 1},
        {{"--threads=8", "/jobs/x.qmr"}, A::RUN, 0, "/jobs/x.qmr", 8},
        {{"--threads=0"}, A::RUN, 0, "", 0},
        {{"--threads=64"}, A::RUN, 0, "", 64},
        {{"--threads=65"}, A::USAGE_ERROR, 0, nullptr},
        {{"--threads="}, A::USAGE_ERROR, 0, nullptr},
        {{"--threads=-1"}, A::USAGE_ERROR, 0, nullptr},
        {{"--threads=2x"}, A::USAGE_ERROR, 0, nullptr},
        {{"--threads=007"}, A::USAGE_ERROR, 0, nullptr},
        {{"--threads"}, A::USAGE_ERROR, 0, nullptr},
        // After "--" it is a file name.
        {{"--", "--threads=4"}, A::RUN, 0, nullptr, -1},
        // A preview is of a run: it needs a switch that starts one.
        {{"/jobs/x.qmr", "/I", "--preview"}, A::RUN, RUN_SWITCH_I | RUN_SWITCH_PREVIEW, "/jobs/x.qmr"},
        {{"--preview", "/VO", "/jobs/x.qmr"}, A::RUN, RUN_SWITCH_VO | RUN_SWITCH_PREVIEW, "/jobs/x.qmr"},
        {{"/jobs/x.qmr", "--preview"}, A::USAGE_ERROR, RUN_SWITCH_PREVIEW, nullptr},
    };
    char szCwd[4096];
    ASSERT_NE(::getcwd(szCwd, sizeof szCwd), nullptr);
    for (const CCase& c : CASES) {
        // Parse gets the program name first, as main would, and must not take it for a file. No
        // null pointer ends the array, so only the count tells its length.
        std::vector<const char*> argv{"tarvex"};
        argv.insert(argv.end(), c.lstArgs.begin(), c.lstArgs.end());
        CCommandLine commandLine;
        commandLine.Parse(static_cast<int>(argv.size()), argv.data());
        std::string strWhat = c.lstArgs.empty() ? "(none)" : c.lstArgs[0];
        EXPECT_EQ(commandLine.m_nAction, c.nAction) << strWhat;
        EXPECT_EQ(commandLine.m_nRunSwitches, c.nSwitches) << strWhat;
        // After another action than RUN the thread count has no expected value.
        if (c.nAction == A::RUN) {
            EXPECT_EQ(commandLine.m_nThreads, c.nThreads) << strWhat;
        }
        if (c.pszFile) {
            EXPECT_EQ(commandLine.m_strBatchFile, c.pszFile) << strWhat;
        }
    }
    // "--time-tolerance=N": whole seconds from 0 to a day; anything else is a usage error.
    const std::pair<const char*, int32_t> TOLERANCES[] = {
        {"--time-tolerance=0", 0}, {"--time-tolerance=2", 2}, {"--time-tolerance=86400", 86400},
        {"--time-tolerance=86401", -2}, {"--time-tolerance=", -2}, {"--time-tolerance=-1", -2},
        {"--time-tolerance=2s", -2}, {"--time-tolerance=999999", -2}, {"--time-tolerance", -2},
    };
    // In this table -2 stands for a usage error and is not compared with the field. A day is 24 *
    // 3600 = 86400 seconds, so 86400 is the last value accepted and 86401 the first refused.
    for (const auto& [pszArg, nExpected] : TOLERANCES) {
        const char* argvTolerance[] = {"tarvex", "/jobs/x.qmr", "/I", pszArg};
        CCommandLine commandLine;
        commandLine.Parse(4, argvTolerance);
        if (nExpected == -2) {
            EXPECT_EQ(commandLine.m_nAction, CCommandLine::EAction::USAGE_ERROR) << pszArg;
        } else {
            EXPECT_EQ(commandLine.m_nAction, CCommandLine::EAction::RUN) << pszArg;
            EXPECT_EQ(commandLine.m_nTimeTolerance, nExpected) << pszArg;
        }
    }
    // A relative batch file is made absolute against the current folder.
    const char* argv[] = {"tarvex", "jobs/./night.qmr", "/I"};
    CCommandLine commandLine;
    commandLine.Parse(3, argv);
    // The expected path is normalized as well, so the check does not depend on how getcwd spells
    // the folder. The "./" in the argument must disappear.
    EXPECT_EQ(commandLine.m_strBatchFile, platform::NormalizeAbsolute(std::string(szCwd) + "/jobs/night.qmr"));
    const char* argvDash[] = {"tarvex", "--", "-odd.qmr"};
    // The object still holds the path and the switch of the parse before, so the new batch file
    // must replace the old one.
    commandLine.Parse(3, argvDash);
    EXPECT_EQ(commandLine.m_strBatchFile, platform::NormalizeAbsolute(std::string(szCwd) + "/-odd.qmr"));
}

} // namespace

namespace {

// "--schedule=WORDS", "--unschedule", "--schedules": on a batch file, with no run switch, one at a time.
TEST(CommandLineTest, ScheduleOptions)
{
    using A = CCommandLine::EAction;
    // The words after "=" are kept exactly as typed, spaces included, but must form a valid
    // schedule: "nightly" and an empty text are refused. The order of file and option does not
    // matter. After "--" the option is only a file name, so the action is RUN and no words are
    // set.
    const struct {
        std::vector<const char*> lstArgs;
        A nAction;
        const char* pszWords;
    } CASES[] = {
        {{"/jobs/x.qmr", "--schedule=daily 02:00"}, A::SCHEDULE, "daily 02:00"},
        {{"--schedule=weekly Mon,Thu 02:00 persistent", "/jobs/x.qmr"}, A::SCHEDULE, "weekly Mon,Thu 02:00 persistent"},
        {{"/jobs/x.qmr", "--unschedule"}, A::UNSCHEDULE, ""},
        {{"/jobs/x.qmr", "--schedules"}, A::LIST_SCHEDULES, ""},
        {{"/jobs/x.qmr", "--schedule=nightly"}, A::USAGE_ERROR, ""},
        {{"/jobs/x.qmr", "--schedule="}, A::USAGE_ERROR, ""},
        {{"/jobs/x.qmr", "--schedule"}, A::USAGE_ERROR, ""},
        {{"--schedules"}, A::USAGE_ERROR, ""},
        {{"/jobs/x.qmr", "--schedules", "/I"}, A::USAGE_ERROR, ""},
        {{"/jobs/x.qmr", "/VS", "--unschedule"}, A::USAGE_ERROR, ""},
        {{"/jobs/x.qmr", "--unschedule", "--schedules"}, A::USAGE_ERROR, ""},
        {{"/jobs/x.qmr", "--schedule=login", "--preview"}, A::USAGE_ERROR, ""},
        {{"--", "--schedules"}, A::RUN, ""},   // a file of that name
    };
    for (const auto& c : CASES) {
        std::vector<const char*> argv{"tarvex"};
        argv.insert(argv.end(), c.lstArgs.begin(), c.lstArgs.end());
        CCommandLine commandLine;
        commandLine.Parse(static_cast<int>(argv.size()), argv.data());
        // The last argument names the row, as the first is often the same batch file.
        EXPECT_EQ(commandLine.m_nAction, c.nAction) << c.lstArgs.back();
        if (c.nAction != A::USAGE_ERROR) {
            EXPECT_EQ(commandLine.m_strScheduleWords, c.pszWords) << c.lstArgs.back();
        } else {
            // A refused line must also leave a text that can be shown to the user; its wording is
            // not fixed here.
            EXPECT_FALSE(commandLine.m_strError.empty()) << c.lstArgs.back();
        }
    }
}

} // namespace
