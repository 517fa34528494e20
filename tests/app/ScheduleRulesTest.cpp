// The rules of schedules without touching the system: unit names from paths, the unit texts against
// golden files, the words and the calendar and cron forms they give, the crontab edit and the next
// run that cron makes.
#include "app/CSchedule.h"
#include "app/CrontabEdit.h"
#include "app/ScheduleUnits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the bytes as they are, since the texts are compared exactly. A file that does
// not open fails the check with its name, and the caller then compares with an empty text.
std::string ReadData(const std::string& strName)
{
    std::ifstream file(std::string(TARVEX_TEST_DATA) + "/schedule/" + strName, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(file.good() || file.eof()) << strName;
    return text.str();
}

// Every "\" of an escaped name begins a whole "\xNN".
bool EscapesAreWhole(const std::string& strName)
{
    for (size_t i = 0; i < strName.size(); ++i) {
        if (strName[i] != '\\')
            continue;
        // An escape at i needs three more characters, so i + 3 must still be an index: "a\x2" has
        // its backslash at 1 and size 4, and is refused. The casts keep bytes above 127 from
        // reaching isxdigit as negative values, which is undefined.
        if (i + 3 >= strName.size() || strName[i + 1] != 'x' || !std::isxdigit(static_cast<unsigned char>(strName[i + 2]))
            || !std::isxdigit(static_cast<unsigned char>(strName[i + 3])))
            return false;
    }
    return true;
}

TEST(ScheduleNames, PathsAreEscapedAsSystemdEscapesThem)
{
    // The outer slashes go, runs of slashes become one, and each remaining slash turns into "-". A
    // real "-" must then be escaped. A dot is escaped just at the start of the whole path, so
    // "/a/.b" keeps its dot. Escaping works byte by byte: a two-byte UTF-8 letter gives two
    // escapes, and a path that is not UTF-8 still gets a name.
    const struct {
        const char* pszPath;
        const char* pszEscaped;
    } CASES[] = {
        {"/home/ann/Jobs/night.qmr", "home-ann-Jobs-night.qmr"},
        {"/home/ann/My Jobs/night job.qmr", "home-ann-My\\x20Jobs-night\\x20job.qmr"},
        {"/", "-"},
        {"//srv//jobs/", "srv-jobs"},
        {"/a-b/c", "a\\x2db-c"},
        {"/.hidden/x.qmr", "\\x2ehidden-x.qmr"},
        {"/a/.b", "a-.b"},
        {"/back\\slash", "back\\x5cslash"},
        {"/caf\xc3\xa9.qmr", "caf\\xc3\\xa9.qmr"},
        {"/d/\xe9t\xe9.qmr", "d-\\xe9t\\xe9.qmr"},   // Latin-1 bytes, not UTF-8
        {"/tab\there:_x", "tab\\x09here:_x"},
        {"/pct%$", "pct\\x25\\x24"},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(schedule::EscapeUnitPath(c.pszPath), c.pszEscaped) << c.pszPath;
}

TEST(ScheduleNames, NamesAreUniquePerPathAndFitSystemd)
{
    EXPECT_EQ(schedule::GetScheduleName("/home/ann/night.qmr"), "tarvex-home-ann-night.qmr");
    // One batch name in two folders.
    EXPECT_NE(schedule::GetScheduleName("/home/ann/a/night.qmr"), schedule::GetScheduleName("/home/ann/b/night.qmr"));
    // A "-" in a folder name is escaped, so "a-b/c" and "a/b-c" stay apart.
    EXPECT_NE(schedule::GetScheduleName("/a-b/c.qmr"), schedule::GetScheduleName("/a/b-c.qmr"));

    const std::string strFolder = "/home/ann/" + std::string(200, 'f') + "/";
    const std::string strSpaces = "/home/ann/" + std::string(100, ' ') + "/";
    // The three bases are too long in different ways: plain letters, 100 blanks that escape to 400
    // characters, and 300 Latin-1 bytes that escape to 1200. "one" and "two" differ after the long
    // part, so a plain cut would give both batches the same name.
    for (const std::string& strBase : {strFolder, strSpaces, std::string("/") + std::string(300, '\xe9') + "/"}) {
        const std::string strOne = schedule::GetScheduleName(strBase + "one.qmr");
        const std::string strTwo = schedule::GetScheduleName(strBase + "two.qmr");
        // ".service" is the longer of the two unit endings, so a name that fits with it also fits
        // with ".timer".
        EXPECT_LE(strOne.size() + std::string(".service").size(), schedule::UNIT_NAME_MAX) << strOne;
        EXPECT_NE(strOne, strTwo);
        EXPECT_EQ(strOne, schedule::GetScheduleName(strBase + "one.qmr"));   // stable
        EXPECT_TRUE(strOne.starts_with("tarvex-home-ann-") || strOne.starts_with("tarvex-\\x")) << strOne;
        // A cut name ends in 17 characters that are not part of the escaped path. They are taken
        // off, so that the check sees the place of the cut itself.
        EXPECT_TRUE(EscapesAreWhole(strOne.substr(0, strOne.size() - 17))) << strOne;
    }
    // Every cut length lands outside an escape: paths of spaces growing one byte at a time.
    for (size_t n = 55; n < 65; ++n) {
        const std::string strPath = "/" + std::string(n, ' ');
        const std::string strName = schedule::GetScheduleName(strPath);
        EXPECT_LE(strName.size() + 8, schedule::UNIT_NAME_MAX);
        // The name does not tell whether it was cut, so it is compared with the prefix and the
        // full escaped path.
        const bool bCut = strName != "tarvex-" + schedule::EscapeUnitPath(strPath);
        EXPECT_EQ(bCut, n > 60) << n;   // 7 + 4n + 8 bytes fit up to 60 escapes
        EXPECT_TRUE(EscapesAreWhole(bCut ? strName.substr(0, strName.size() - 17) : strName)) << strName;
    }
}

TEST(ScheduleWords, WordsGiveTheCalendarAndCronForms)
{
    // Words are read in either case and with loose spacing, and come back in one form: two-digit
    // hours and days from Monday to Sunday. Cron counts Sunday as 0, hence "1,0" for Mon,Sun. The
    // persistent flag shows in neither the calendar nor the cron form, and at log-in it is
    // dropped. Log-in has no time, so both forms are empty.
    const struct {
        const char* pszWords;
        const char* pszCanonical;
        const char* pszCalendar;
        const char* pszCron;
    } CASES[] = {
        {"daily 02:00", "daily 02:00", "*-*-* 02:00:00", "0 2 * * *"},
        {"DAILY 2:05", "daily 02:05", "*-*-* 02:05:00", "5 2 * * *"},
        {"daily 23:59 persistent", "daily 23:59 persistent", "*-*-* 23:59:00", "59 23 * * *"},
        {"weekly Mon,Thu 02:00", "weekly Mon,Thu 02:00", "Mon,Thu *-*-* 02:00:00", "0 2 * * 1,4"},
        {"weekly sun,mon 00:30", "weekly Mon,Sun 00:30", "Mon,Sun *-*-* 00:30:00", "30 0 * * 1,0"},
        {"weekly Sat 12:00 Persistent", "weekly Sat 12:00 persistent", "Sat *-*-* 12:00:00", "0 12 * * 6"},
        {"  hourly   6 ", "hourly 6", "*-*-* 00/6:00:00", "0 */6 * * *"},
        {"hourly 1", "hourly 1", "*-*-* *:00:00", "0 * * * *"},
        {"login", "login", "", ""},
        {"login persistent", "login", "", ""},
    };
    for (const auto& c : CASES) {
        CSchedule schedule;
        std::string strError;
        ASSERT_TRUE(ParseScheduleWords(c.pszWords, schedule, strError)) << c.pszWords << ": " << strError;
        EXPECT_EQ(schedule.ToWords(), c.pszCanonical) << c.pszWords;
        EXPECT_EQ(schedule.GetCalendar(), c.pszCalendar) << c.pszWords;
        EXPECT_EQ(schedule.GetCronFields(), c.pszCron) << c.pszWords;
        // The canonical words must parse to an equal schedule, so ToWords may lose nothing that
        // the comparison looks at.
        CSchedule again;
        ASSERT_TRUE(ParseScheduleWords(schedule.ToWords(), again, strError));
        EXPECT_EQ(again, schedule) << c.pszWords;
    }
}

TEST(ScheduleWords, BadWordsAreRefusedWithAReason)
{
    // The near misses mark the limits: "2:05" is good but "2:5" is not, as minutes need two
    // digits; hours end at 23; and the hourly step runs from 1 to 23.
    for (const char* pszWords : {"", "daily", "daily 24:00", "daily 02:60", "daily 2:5", "daily 02:00 extra",
                                 "weekly 02:00", "weekly Mon 02:00 03:00", "weekly Mon,,Thu 02:00", "weekly Mo 02:00",
                                 "hourly 0", "hourly 24", "hourly -1", "hourly x", "login now", "monthly 1 02:00",
                                 "persistent"}) {
        CSchedule schedule;
        // A value that differs from the default hour of 2, so that a parser writing into its
        // output before it has accepted all the words is noticed.
        schedule.m_nHour = 7;
        std::string strError;
        EXPECT_FALSE(ParseScheduleWords(pszWords, schedule, strError)) << pszWords;
        EXPECT_NE(strError.find("unknown schedule"), std::string::npos) << pszWords;
        // The reason must fit on one line.
        EXPECT_EQ(strError.find('\n'), std::string::npos);
        EXPECT_EQ(schedule.m_nHour, 7) << "a refused schedule leaves the old one";
    }
}

TEST(ScheduleUnitTexts, UnitsMatchTheGoldenFiles)
{
    // The batch paths bring in what unit files treat specially: blanks, percent signs, quotes, a
    // dollar sign and a backslash. The "latin1" path is not UTF-8, and the timer text made from it
    // must still be, which the last check of the loop asks for.
    const struct {
        const char* pszBatch;
        const char* pszWords;
        const char* pszGolden;
    } CASES[] = {
        {"/home/ann/Jobs/night.qmr", "daily 02:00", "night"},
        {"/home/ann/My Jobs/50% \"off\" $HOME.qmr", "weekly Mon,Thu 02:30 persistent", "quoted"},
        {"/home/ann/\xe9t\xe9/back\\up.qmr", "hourly 6", "latin1"},
        {"/home/ann/Jobs/morning.qmr", "login", "login"},
    };
    for (const auto& c : CASES) {
        CSchedule sched;
        std::string strError;
        ASSERT_TRUE(ParseScheduleWords(c.pszWords, sched, strError));
        EXPECT_EQ(schedule::BuildServiceUnit("/usr/bin/tarvex", c.pszBatch), ReadData(std::string(c.pszGolden) + ".service"))
            << c.pszGolden;
        const std::string strTimer = schedule::BuildTimerUnit(sched, c.pszBatch);
        EXPECT_EQ(strTimer, ReadData(std::string(c.pszGolden) + ".timer")) << c.pszGolden;
        // The timer is also read back. Without this step a change to the written form could pass
        // with new golden files and leave the program unable to know its own timers.
        CSchedule back;
        std::string strTrigger;
        EXPECT_TRUE(schedule::ReadTimerSchedule(strTimer, back, strTrigger)) << c.pszGolden;
        EXPECT_EQ(back, sched) << c.pszGolden;
        EXPECT_TRUE(schedule::IsUtf8(strTimer));
    }
}

TEST(ScheduleUnitTexts, ATimerChangedByHandIsNotTakenForOurs)
{
    CSchedule sched;
    std::string strError;
    ASSERT_TRUE(ParseScheduleWords("daily 02:00", sched, strError));
    const std::string strTimer = schedule::BuildTimerUnit(sched, "/j.qmr");
    // The timer carries its schedule twice, as words in a comment and as settings, and the two
    // must agree. The edits change the time, add a second trigger, remove the words and add
    // Persistent. The trigger text then reports what the file really holds, with several triggers
    // joined by "; ". Persistent is no trigger and is not listed, but it is enough to have the
    // timer refused.
    const struct {
        const char* pszFrom;
        const char* pszTo;
        const char* pszTrigger;
    } EDITS[] = {
        {"OnCalendar=*-*-* 02:00:00", "OnCalendar=*-*-* 03:15:00", "OnCalendar=*-*-* 03:15:00"},
        {"OnCalendar=*-*-* 02:00:00", "OnCalendar=*-*-* 02:00:00\nOnBootSec=5min",
         "OnCalendar=*-*-* 02:00:00; OnBootSec=5min"},
        {"# Schedule: daily 02:00\n", "", "OnCalendar=*-*-* 02:00:00"},
        {"\n\n[Install]", "\nPersistent=true\n\n[Install]", "OnCalendar=*-*-* 02:00:00"},
    };
    for (const auto& e : EDITS) {
        std::string strEdited = strTimer;
        // The searched text must occur in the timer: with npos as the position, replace throws
        // std::out_of_range.
        strEdited.replace(strEdited.find(e.pszFrom), std::string(e.pszFrom).size(), e.pszTo);
        CSchedule back;
        // Hour 9 is in none of the texts, so it shows that a refused timer leaves the caller's
        // schedule alone.
        back.m_nHour = 9;
        std::string strTrigger;
        EXPECT_FALSE(schedule::ReadTimerSchedule(strEdited, back, strTrigger)) << e.pszTo;
        EXPECT_EQ(strTrigger, e.pszTrigger);
        EXPECT_EQ(back.m_nHour, 9);
    }
}

// A crontab of a user who keeps other jobs, comments, blank lines and odd spacing.
const std::string OTHER_LINES = "# m h  dom mon dow   command\n"
                                "MAILTO=ann@example.org\n"
                                "\n"
                                "*/5 * * * * /usr/bin/fetchmail -s   # mail\n"
                                "0 3 * * * '/usr/bin/tarvex' '/home/ann/other.qmr' /I # tarvex:tarvex-home-ann-other.qmr\n"
                                "\t@reboot   echo hi\r\n";

// SetLine finds its line by the mark at the end, not by the command. It replaces that line,
// appends one when there is none, and removes it when the new line is empty. The other lines
// include another batch's entry, a leading tab and a CRLF ending, and all of them must come
// through unchanged.
TEST(CrontabEdit, OnlyTheMarkedLineChanges)
{
    const std::string strName = "tarvex-home-ann-night.qmr";
    const std::string strLine = "0 2 * * * '/usr/bin/tarvex' '/home/ann/night.qmr' /I # tarvex:" + strName;
    // Same mark as strLine but another hour, so SetLine has to see it as a new version of the same
    // entry.
    const std::string strLater = "0 4 * * * '/usr/bin/tarvex' '/home/ann/night.qmr' /I # tarvex:" + strName;

    const std::string strAdded = crontab::SetLine(OTHER_LINES, strName, strLine);
    EXPECT_EQ(strAdded, OTHER_LINES + strLine + "\n");
    EXPECT_EQ(crontab::FindLine(strAdded, strName), strLine);
    // The other schedule's name begins like ours but is another name.
    EXPECT_EQ(crontab::FindLine(strAdded, "tarvex-home-ann-other"), "");

    // Changed in place: the lines after it stay where they were.
    const std::string strWithTail = strAdded + "# last comment\n";
    EXPECT_EQ(crontab::SetLine(strWithTail, strName, strLater), OTHER_LINES + strLater + "\n# last comment\n");
    // Removed: everything else byte for byte.
    EXPECT_EQ(crontab::SetLine(strWithTail, strName, ""), OTHER_LINES + "# last comment\n");
    // Removing a schedule that is not there must give back the same text.
    EXPECT_EQ(crontab::SetLine(OTHER_LINES, strName, ""), OTHER_LINES);
    // Two copies of the line (a crontab edited by hand) become one.
    EXPECT_EQ(crontab::SetLine(strAdded + strLine + "\n", strName, strLater), OTHER_LINES + strLater + "\n");
    // Empty crontab.
    EXPECT_EQ(crontab::SetLine("", strName, strLine), strLine + "\n");
    EXPECT_EQ(crontab::SetLine(strLine + "\n", strName, ""), "");
    // A last line without its line end gets one before ours, and keeps having none when ours goes.
    EXPECT_EQ(crontab::SetLine("0 1 * * * true", strName, strLine), "0 1 * * * true\n" + strLine + "\n");
    EXPECT_EQ(crontab::SetLine(strLine + "\n0 1 * * * true", strName, ""), "0 1 * * * true");
}

TEST(CrontabEdit, LinesQuoteForTheShellAndCron)
{
    CSchedule sched;
    std::string strError;
    ASSERT_TRUE(ParseScheduleWords("weekly Mon,Fri 02:00", sched, strError));
    std::string strLine;
    ASSERT_TRUE(crontab::BuildLine(sched, "/opt/tar vex/tarvex", "/home/ann/it's 100%.qmr", "tarvex-x", strLine, strError));
    // The shell needs each quote in a path written as '\'' inside the quoted word. Cron reads a
    // bare % as a line end before the shell sees the command, so it becomes \% even between
    // quotes.
    EXPECT_EQ(strLine, "0 2 * * 1,5 '/opt/tar vex/tarvex' '/home/ann/it'\\''s 100\\%.qmr' /I # tarvex:tarvex-x");

    ASSERT_TRUE(ParseScheduleWords("login", sched, strError));
    // Cron fields cannot express a log-in, so BuildLine refuses and gives the reason.
    EXPECT_FALSE(crontab::BuildLine(sched, "/usr/bin/tarvex", "/j.qmr", "tarvex-j.qmr", strLine, strError));
    EXPECT_NE(strError.find("log-in"), std::string::npos);
    ASSERT_TRUE(ParseScheduleWords("daily 01:00", sched, strError));
    // A crontab entry is one line, so a path with a line break cannot be kept in it.
    EXPECT_FALSE(crontab::BuildLine(sched, "/usr/bin/tarvex", "/two\nlines.qmr", "tarvex-x", strLine, strError));
}

TEST(CrontabEdit, LinesReadBackAsTheirSchedule)
{
    // None of these is persistent, since a cron line has no place for that flag and would read
    // back without it.
    for (const char* pszWords : {"daily 02:00", "daily 23:59", "weekly Mon,Thu 02:30", "weekly Sun 00:00",
                                 "weekly Mon,Tue,Wed,Thu,Fri,Sat,Sun 06:15", "hourly 1", "hourly 6"}) {
        CSchedule sched;
        std::string strError;
        ASSERT_TRUE(ParseScheduleWords(pszWords, sched, strError));
        std::string strLine;
        ASSERT_TRUE(crontab::BuildLine(sched, "/usr/bin/tarvex", "/j.qmr", "tarvex-j.qmr", strLine, strError));
        CSchedule back;
        EXPECT_TRUE(crontab::ReadLine(strLine, back)) << strLine;
        EXPECT_EQ(back, sched) << strLine;
    }
    CSchedule back;
    // Some of these are good cron lines that the schedule words cannot express, such as a day of
    // the month, a range or "@daily". Others are out of range: minute 61, weekday 8, a step of 0.
    // ReadLine must refuse both kinds and not round them to something near.
    for (const char* pszLine : {"*/10 * * * * x", "0 2 1 * * x", "0 2 * 5 * x", "0 2-4 * * * x", "61 2 * * * x",
                                "0 2 * * 8 x", "@daily x", "0 */0 * * * x"})
        EXPECT_FALSE(crontab::ReadLine(pszLine, back)) << pszLine;
}

TEST(CrontabEdit, NextRunIsTheFirstMinuteCronStartsIt)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Tue 2027-01-05 01:30:20 UTC.
    const std::time_t tNow = 1799112620;
    // Checks that the number really is a Tuesday in the hour after 01:00, since the expected times
    // below are counted from it.
    std::tm check{};
    gmtime_r(&tNow, &check);
    ASSERT_EQ(check.tm_wday, 2);
    ASSERT_EQ(check.tm_hour, 1);
    // 01:30:20 is 3600 + 1800 + 20 = 5420 seconds after midnight.
    const std::time_t tMidnight = tNow - 5420;
    // A run must lie after the current minute, so 01:31 is 40 seconds away. Hourly steps count
    // from midnight and not from now: a step of 5 gives 05:00, and a step of 6 gives 06:00.
    const struct {
        const char* pszWords;
        std::time_t tNext;
    } CASES[] = {
        {"daily 02:00", tMidnight + 7200},
        {"daily 01:30", tMidnight + 5400 + 86400},   // this minute has begun: tomorrow
        {"daily 01:31", tNow + 40},
        {"weekly Tue 01:00", tMidnight + 3600 + 7 * 86400},   // today's has passed: next week
        {"weekly Mon,Thu 02:00", tMidnight + 2 * 86400 + 7200},
        {"hourly 1", tMidnight + 7200},
        {"hourly 6", tMidnight + 6 * 3600},
        {"hourly 5", tMidnight + 5 * 3600},
    };
    for (const auto& c : CASES) {
        CSchedule sched;
        std::string strError;
        ASSERT_TRUE(ParseScheduleWords(c.pszWords, sched, strError));
        EXPECT_EQ(crontab::GetNextRun(sched, tNow), c.tNext) << c.pszWords;
    }
    CSchedule login;
    login.m_nKind = EScheduleKind::LOGIN;
    // A log-in has no time that can be foretold, and -1 says so.
    EXPECT_EQ(crontab::GetNextRun(login, tNow), -1);
}

} // namespace
