/*
 * Turns the program's arguments into an action, run switches, option values and at most one batch
 * file, and supplies the help and version texts. Parse resets the object and goes through the
 * arguments once, stopping at the first error or at a request for help or the version. Rules that
 * depend on the whole line, such as what a preview or a schedule option needs, are checked after
 * the loop, so the order of the arguments does not matter to them. An error is left as the
 * USAGE_ERROR action with its text in m_strError; nothing is printed or run here.
 */
#include "app/CCommandLine.h"

#include "app/CSchedule.h"
#include "platform/Paths.h"
#include "runner/FileSelection.h"
#include "runner/RunMode.h"

#include <string_view>

#ifndef TARVEX_VERSION
// The build can define this; it must be a string literal, since GetVersion appends it to a string.
#define TARVEX_VERSION "0"
#endif

namespace {

// The "=" is part of the prefix, so "--threads 4" does not match and ends as an unknown option.
constexpr std::string_view THREADS_OPTION = "--threads=";
// The limit is also written out in Parse's error text, and ParseThreads takes no more than two
// digits; a larger limit must change both.
constexpr int MAX_THREADS = 64;

// A thread count: decimal digits only (at most two), 0 to MAX_THREADS.
bool ParseThreads(std::string_view strValue, int& nThreads)
{
    // Two digits keep the value at 99 or less, so the sum below cannot overflow. Leading zeros
    // count as digits: "08" is 8, "008" is refused.
    if (strValue.empty() || strValue.size() > 2)
        return false;
    int nValue = 0;
    for (const char c : strValue) {
        if (c < '0' || c > '9')
            return false;
        nValue = nValue * 10 + (c - '0');
    }
    if (nValue > MAX_THREADS)
        return false;
    // Set only on success, so a refused value leaves the caller's number as it was.
    nThreads = nValue;
    return true;
}

constexpr std::string_view TOLERANCE_OPTION = "--time-tolerance=";
// One day in seconds. Its five digits are the length limit in ParseTolerance.
constexpr int32_t TOLERANCE_MAXIMUM = 86400;

// Decimal digits only, 0 to the maximum.
bool ParseTolerance(std::string_view strValue, int32_t& nSeconds)
{
    // Five digits reach 99999 at most, well inside an int32_t; "86401" passes this test and is
    // refused by the maximum below.
    if (strValue.empty() || strValue.size() > 5)
        return false;
    int32_t nValue = 0;
    for (const char c : strValue) {
        if (c < '0' || c > '9')
            return false;
        nValue = nValue * 10 + (c - '0');
    }
    if (nValue > TOLERANCE_MAXIMUM)
        return false;
    nSeconds = nValue;
    return true;
}

// The whole schedule must arrive as one argument, so its spaces need quoting in a shell:
// --schedule="daily 03:00".
constexpr std::string_view SCHEDULE_OPTION = "--schedule=";

} // namespace

void CCommandLine::Parse(int argc, const char* const* argv)
{
    *this = CCommandLine();
    // After "--" each argument is taken as a file name, which lets a batch file be called
    // "-job.qmr" or "/I".
    bool bOptionsEnded = false;
    bool bHaveFile = false;
    for (int i = 1; i < argc; ++i) {
        // A null pointer is read as an empty argument, which is skipped further down.
        const std::string_view strArg = argv[i] ? argv[i] : "";
        if (!bOptionsEnded) {
            // Whole arguments are compared, so a path such as "/Invoices/a.qmr" is not mistaken
            // for /I. The switches add up: "/i /VS" sets both bits.
            if (EqualsNoCase(strArg, "/VS")) {
                m_nRunSwitches |= RUN_SWITCH_VS;
                continue;
            }
            if (EqualsNoCase(strArg, "/VO")) {
                m_nRunSwitches |= RUN_SWITCH_VO;
                continue;
            }
            if (EqualsNoCase(strArg, "/I")) {
                m_nRunSwitches |= RUN_SWITCH_I;
                continue;
            }
            if (strArg == "--") {
                bOptionsEnded = true;
                continue;
            }
            if (!strArg.empty() && strArg.front() == '-') {
                if (strArg == "--help" || strArg == "-h") {
                    // Returns at once, so later arguments and the checks after the loop no longer
                    // count: "--preview --help" shows the help. An error earlier on the line still
                    // comes first.
                    m_nAction = EAction::HELP;
                    return;
                }
                if (strArg == "--version") {
                    m_nAction = EAction::VERSION;
                    return;
                }
                if (strArg.starts_with(THREADS_OPTION)) {
                    if (!ParseThreads(strArg.substr(THREADS_OPTION.size()), m_nThreads)) {
                        m_nAction = EAction::USAGE_ERROR;
                        m_strError = "invalid thread count in " + std::string(strArg) + " (0 to 64)";
                        return;
                    }
                    continue;
                }
                if (strArg.starts_with(SCHEDULE_OPTION) || strArg == "--unschedule" || strArg == "--schedules") {
                    // The action is RUN until a schedule option changes it, so a second one is
                    // refused, even the same one given twice.
                    if (m_nAction != EAction::RUN) {
                        m_nAction = EAction::USAGE_ERROR;
                        m_strError = "give one of --schedule, --unschedule and --schedules";
                        return;
                    }
                    if (strArg == "--unschedule") {
                        m_nAction = EAction::UNSCHEDULE;
                    } else if (strArg == "--schedules") {
                        m_nAction = EAction::LIST_SCHEDULES;
                    } else {
                        m_strScheduleWords = std::string(strArg.substr(SCHEDULE_OPTION.size()));
                        CSchedule schedule;
                        // The words are parsed here only to report a bad schedule at once, with
                        // the parser's own text in m_strError. The parsed result is dropped and
                        // the words themselves are kept.
                        if (!ParseScheduleWords(m_strScheduleWords, schedule, m_strError)) {
                            m_nAction = EAction::USAGE_ERROR;
                            return;
                        }
                        m_nAction = EAction::SCHEDULE;
                    }
                    continue;
                }
                if (strArg == "--preview") {
                    // Only sets the bit; whether a run switch goes with it is checked after the
                    // loop, so "--preview /I" and "/I --preview" are equal.
                    m_nRunSwitches |= RUN_SWITCH_PREVIEW;
                    continue;
                }
                if (strArg.starts_with(TOLERANCE_OPTION)) {
                    // When the option is repeated, the last value holds.
                    if (!ParseTolerance(strArg.substr(TOLERANCE_OPTION.size()), m_nTimeTolerance)) {
                        m_nAction = EAction::USAGE_ERROR;
                        m_strError = "--time-tolerance takes a number of seconds from 0 to 86400: " + std::string(strArg);
                        return;
                    }
                    continue;
                }
                // Whatever else begins with "-" ends here, a lone "-" included.
                m_nAction = EAction::USAGE_ERROR;
                m_strError = "unknown option " + std::string(strArg);
                return;
            }
        }
        // An empty argument is ignored, also after "--", and does not count as a batch file.
        if (strArg.empty())
            continue;
        if (bHaveFile) {
            m_nAction = EAction::USAGE_ERROR;
            m_strError = "more than one batch file given: " + std::string(strArg);
            return;
        }
        // Made absolute here, so that the stored path does not depend on the current folder later.
        m_strBatchFile = platform::MakeAbsolute(strArg);
        bHaveFile = true;
    }
    // The schedule options act on a batch file and run nothing now.
    if (m_nAction == EAction::SCHEDULE || m_nAction == EAction::UNSCHEDULE || m_nAction == EAction::LIST_SCHEDULES) {
        if (m_strBatchFile.empty()) {
            m_nAction = EAction::USAGE_ERROR;
            m_strError = "--schedule, --unschedule and --schedules need a batch file";
        } else if (m_nRunSwitches != 0) {
            // Any run switch is refused, the preview bit included: "job.qmr --schedules /I" is an
            // error.
            m_nAction = EAction::USAGE_ERROR;
            m_strError = "--schedule, --unschedule and --schedules run nothing: give no /I, /VS, /VO or --preview";
        }
        return;
    }
    // A preview is of a run: it needs one of the switches that start one.
    if ((m_nRunSwitches & RUN_SWITCH_PREVIEW) && !(m_nRunSwitches & (RUN_SWITCH_I | RUN_SWITCH_VS | RUN_SWITCH_VO))) {
        // "job.qmr --preview" ends here, while "job.qmr --preview /vs" passes.
        m_nAction = EAction::USAGE_ERROR;
        m_strError = "--preview needs /I, /VS or /VO";
    }
}

// True for a preview with /I too, and when /VS or /VO is given beside /I.
bool CCommandLine::IsInvisibleRun() const { return (m_nRunSwitches & RUN_SWITCH_I) != 0; }

std::string CCommandLine::GetUsage()
{
    // Option names, ranges and defaults are written out by hand, so a change to an option in Parse
    // needs the same change here.
    return "Usage: tarvex [BATCHFILE.qmr] [/I | /VS | /VO] [--preview] [--time-tolerance=N]\n"
           "       [--threads=N]\n"
           "       tarvex BATCHFILE.qmr --schedule=WHEN | --unschedule | --schedules\n"
           "Runs a Tarvex batch file.\n"
           "  /I         run the batch file unattended and invisibly; the log goes to the \"Install Path\"\n"
           "             folder; exit status 1 when errors were counted, else 0\n"
           "  /VS        run it in the window, which closes after the run\n"
           "  /VO        run it in the window, which waits for OK after the run\n"
           "  --preview  with /I, /VS or /VO: walk the batch file as the run would and write the log it\n"
           "             would write, to JOB.preview.log beside the run's JOB.log, changing nothing and\n"
           "             running no script; the exit status is the run's\n"
           "  --time-tolerance=N\n"
           "             for this run, a sync or backup copies a file only when it is at least N seconds\n"
           "             newer than its destination (0: as the destination's file system keeps times,\n"
           "             2 on FAT and exFAT, else 1); overrides the \"Time Tolerance\" setting\n"
           "  --threads=N\n"
           "             work with N threads in this run (0: automatic, up to eight and never more than\n"
           "             the processors; 1: one thread); the files, the log and the counts stay those of\n"
           "             a one-thread run; overrides the \"Threads\" setting\n"
           "  --schedule=WHEN\n"
           "             run the batch file unattended (/I) on a schedule: WHEN is \"daily HH:MM\",\n"
           "             \"weekly Mon,Thu HH:MM\", \"hourly N\" (every N hours from midnight) or \"login\",\n"
           "             with \"persistent\" at the end to make up runs missed while the computer was\n"
           "             off; a systemd user timer (~/.config/systemd/user/tarvex-NAME.timer) where\n"
           "             systemd runs for the user, else a line of the user's crontab; replaces the\n"
           "             batch file's schedule; exit status 2 when neither can keep it\n"
           "  --unschedule\n"
           "             remove the batch file's schedule\n"
           "  --schedules\n"
           "             show the batch file's schedule and its next run\n"
           "  --help     show this text\n"
           "  --version  show the version\n"
           "Switches are whole arguments and ignore case. Without a switch the window opens.\n";
}

std::string CCommandLine::GetVersion() { return std::string("tarvex ") + TARVEX_VERSION + "\n"; }
