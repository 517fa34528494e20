// Preview runs: for each kind of entry the preview's log is the run's log (but for its first line
// and the elapsed time), its exit code is the run's, and it leaves the tree exactly as it was; with
// eight threads looking ahead its records and its log are those of one thread.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "runner/CPreviewRows.h"
#include "runner/CRunDriver.h"
#include "runner/RunBatchThread.h"
#include "runner/RunMode.h"

#include <algorithm>
#include <ftw.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;
constexpr uint32_t TREE = EF_SUBFOLDERS | EF_KEEP_STRUCTURE;

// Everything about one object of a tree that a change would alter.
struct CNode {
    mode_t nMode = 0;   // type and permission bits
    off_t nSize = 0;
    int64_t nWriteSeconds = 0;
    long nWriteNanoseconds = 0;
    int64_t nChangeSeconds = 0;   // the inode's change time: a mode, a link count, an attribute set
    long nChangeNanoseconds = 0;
    std::string strContent;   // a file's bytes, a link's target
    bool operator==(const CNode&) const = default;
};
using CTree = std::map<std::string, CNode>;

CTree* g_pTree = nullptr;

int AddNode(const char* pszPath, const struct stat* pStat, int, struct FTW*)
{
    CNode node;
    node.nMode = pStat->st_mode;
    node.nSize = pStat->st_size;
    node.nWriteSeconds = pStat->st_mtim.tv_sec;
    node.nWriteNanoseconds = pStat->st_mtim.tv_nsec;
    node.nChangeSeconds = pStat->st_ctim.tv_sec;
    node.nChangeNanoseconds = pStat->st_ctim.tv_nsec;
    if (S_ISREG(pStat->st_mode)) {
        node.strContent = ReadFile(pszPath);
    } else if (S_ISLNK(pStat->st_mode)) {
        char szTarget[4096];
        const ssize_t n = ::readlink(pszPath, szTarget, sizeof szTarget);
        node.strContent.assign(szTarget, n > 0 ? static_cast<size_t>(n) : 0);
    }
    (*g_pTree)[pszPath] = node;
    return 0;
}

CTree Snapshot(const std::string& strRoot)
{
    CTree tree;
    g_pTree = &tree;
    ::nftw(strRoot.c_str(), AddNode, 16, FTW_PHYS);
    g_pTree = nullptr;
    return tree;
}

// The log without its elapsed time (and, for a preview, without its first line).
std::string Comparable(std::string strLog, bool bPreview)
{
    if (bPreview) {
        const std::string strFirst = std::string(PREVIEW_LOG_LINE) + "\r\n";
        if (strLog.compare(0, strFirst.size(), strFirst) != 0)
            return "(no preview line) " + strLog;
        strLog.erase(0, strFirst.size());
    }
    const size_t nAt = strLog.find("Elapsed time: ");
    if (nAt != std::string::npos)
        strLog.replace(nAt, strLog.find("\r\n", nAt) - nAt, "Elapsed time: -");
    return strLog;
}

class PreviewTest;

struct CPreviewCase {
    const char* m_pszName;
    void (*m_fnSetUp)(PreviewTest& test);
};

class PreviewTest : public RunTest, public ::testing::WithParamInterface<CPreviewCase> {
public:
    using RunTest::AddEntry;
    using RunTest::P;

    // The preview's log (its own file) and exit code; its decisions to `pSink`, if given.
    CRunResult RunPreview(IDecisionSink* pSink = nullptr)
    {
        CRunOptions options = m_options;
        options.m_nRunSwitches |= RUN_SWITCH_PREVIEW;
        options.m_pDecisionSink = pSink;
        CRunResult result;
        {
            CRunDriver driver(m_batch, m_display, options);
            if (driver.Start())
                driver.Join();
            driver.Close();
            result.m_nExitCode = driver.GetExitCode();
        }
        result.m_strLog = ReadFile(P("logs/job.preview.log"));
        return result;
    }
};

void SetUpCopy(PreviewTest& t)
{
    WriteFile(t.P("t/src/a.txt"), std::string(3000, 'a'));
    WriteFile(t.P("t/src/sub/b.txt"), "b", 0600);
    WriteFile(t.P("t/src/sub/deeper/c.txt"), "c");
    WriteFile(t.P("t/src/ro.txt"), "new");
    WriteFile(t.P("t/old/ro.txt"), "old", 0444);   // read-only, not to be overwritten: an error
    // Missing parents of the destination are made from the top down.
    t.AddEntry(t.P("t/src"), t.P("t/dst/2024/Jan"), PLAIN | TREE, 0, {"*.txt"});
    t.AddEntry(t.P("t/src"), t.P("t/old"), PLAIN, 1, {"ro.txt"});
    // Without the structure, both a.txt go to one folder.
    WriteFile(t.P("t/src/sub/a.txt"), "second a");
    t.AddEntry(t.P("t/src"), t.P("t/flat"), PLAIN | EF_SUBFOLDERS, 0, {"a.txt"});
    // Into a destination that is there: its new sub folders are made by name.
    MakeFolder(t.P("t/have"));
    t.AddEntry(t.P("t/src"), t.P("t/have"), PLAIN | TREE, 0, {"*.txt"});
    // A folder list under a destination that is not there yet.
    t.AddEntry(t.P("t"), t.P("t/lists/x"), PLAIN | TREE | EF_FOLDERS, 1, {"src"}, {"*.txt"});
}

void SetUpSync(PreviewTest& t)
{
    WriteFile(t.P("t/src/same.txt"), "same");
    WriteFile(t.P("t/src/newer.txt"), "newer");
    WriteFile(t.P("t/src/older.txt"), "older");
    WriteFile(t.P("t/src/missing.txt"), "missing");
    WriteFile(t.P("t/src/readonly.txt"), "readonly");
    WriteFile(t.P("t/dst/same.txt"), "same");
    WriteFile(t.P("t/dst/newer.txt"), "old");
    WriteFile(t.P("t/dst/older.txt"), "new");
    WriteFile(t.P("t/dst/readonly.txt"), "old", 0444);
    for (const char* pszName : {"same.txt", "newer.txt", "older.txt", "readonly.txt"})
        SetWriteTime(t.P("t/dst/") + pszName, 1'700'000'000);
    SetWriteTime(t.P("t/src/same.txt"), 1'700'000'000, 900'000'000);   // less than a second apart
    SetWriteTime(t.P("t/src/newer.txt"), 1'700'000'100);
    SetWriteTime(t.P("t/src/older.txt"), 1'600'000'000);
    SetWriteTime(t.P("t/src/readonly.txt"), 1'700'000'100);
    t.AddEntry(t.P("t/src"), t.P("t/dst"), PLAIN | EF_SYNC, 0, {"*.txt"});
    // The same with overwrite read-only files: the read-only destination is replaced.
    WriteFile(t.P("t/dst2/readonly.txt"), "old", 0444);
    SetWriteTime(t.P("t/dst2/readonly.txt"), 1'700'000'000);
    t.AddEntry(t.P("t/src"), t.P("t/dst2"), PLAIN | EF_SYNC | EF_OVERWRITE_READONLY, 1, {"readonly.txt"});
}

void SetUpBackup(PreviewTest& t)
{
    WriteFile(t.P("t/src/report.txt"), "v4");
    WriteFile(t.P("t/src/same.txt"), "same");
    WriteFile(t.P("t/dst/report.txt"), "v3");
    WriteFile(t.P("t/dst/report1.txt"), "v1");
    WriteFile(t.P("t/dst/report2.txt"), "v2");
    WriteFile(t.P("t/dst/same.txt"), "same");
    SetWriteTime(t.P("t/dst/report.txt"), 1'700'000'000);
    SetWriteTime(t.P("t/src/report.txt"), 1'700'000'500);
    SetWriteTime(t.P("t/dst/same.txt"), 1'700'000'000);
    SetWriteTime(t.P("t/src/same.txt"), 1'700'000'000);
    // The maximum reached: the current file is overwritten without a backup.
    WriteFile(t.P("t/src2/full.txt"), "new");
    WriteFile(t.P("t/dst2/full.txt"), "old");
    SetWriteTime(t.P("t/dst2/full.txt"), 1'700'000'000);
    for (int n = 1; n <= 198; ++n)
        WriteFile(t.P("t/dst2/full") + std::to_string(n) + ".txt", "b");
    t.AddEntry(t.P("t/src"), t.P("t/dst"), PLAIN | EF_INCREMENTAL, 0, {"*.txt"});
    t.AddEntry(t.P("t/src2"), t.P("t/dst2"), PLAIN | EF_INCREMENTAL | EF_SYNC, 0, {"*.txt"});
}

// A kept tree big enough for the threads to work ahead (files in groups, sub folders listed and
// looked at ahead): unchanged, older and missing files, a destination folder not there yet, and a
// plain copy onto read-only files.
void SetUpSyncTree(PreviewTest& t)
{
    const char* const FOLDERS[] = {"", "a/", "a/b/", "a/b/c/", "d/", "new/", "new/under/"};
    for (const char* pszFolder : FOLDERS) {
        const bool bMissing = std::string_view(pszFolder).starts_with("new/");
        for (int n = 0; n < 40; ++n) {
            const std::string strName = std::string(pszFolder) + "f" + std::to_string(n) + ".txt";
            WriteFile(t.P("t/src/" + strName), "source " + std::to_string(n));
            SetWriteTime(t.P("t/src/" + strName), 1'700'000'100);
            if (bMissing || n % 4 == 0)
                continue;
            WriteFile(t.P("t/dst/" + strName), "old", n % 8 == 3 ? 0444 : 0644);
            SetWriteTime(t.P("t/dst/" + strName), n % 4 == 1 ? 1'700'000'000 : 1'700'000'100);
        }
    }
    t.AddEntry(t.P("t/src"), t.P("t/dst"), PLAIN | TREE | EF_SYNC, 0, {"*.txt"});
    for (int n = 0; n < 40; n += 3)
        WriteFile(t.P("t/plain/a/f") + std::to_string(n) + ".txt", "old", n % 2 ? 0444 : 0644);
    t.AddEntry(t.P("t/src"), t.P("t/plain"), PLAIN | TREE, 0, {"*.txt"});
}

void SetUpDeleteFiles(PreviewTest& t)
{
    WriteFile(t.P("t/src/a.tmp"), "a");
    WriteFile(t.P("t/src/b.txt"), "b");
    WriteFile(t.P("t/src/sub/c.tmp"), std::string(2000, 'c'), 0444);
    WriteFile(t.P("t/src/sub/old.tmp/d.txt"), "a folder named like a type stays");
    t.AddEntry(t.P("t/src"), "", PLAIN | EF_DELETE | EF_SUBFOLDERS, 0, {"*.tmp"});
    // A missing source: one error.
    t.AddEntry(t.P("t/nothing"), "", PLAIN | EF_DELETE, 0, {"*.tmp"});
}

void SetUpDeleteFolders(PreviewTest& t)
{
    WriteFile(t.P("t/top/f1"), "1");
    WriteFile(t.P("t/top/a/f2"), "2");
    WriteFile(t.P("t/top/a/deep/f3"), "3", 0444);
    WriteFile(t.P("t/top/b/f4"), "4");
    ::symlink(t.P("t/keep").c_str(), t.P("t/top/b/link").c_str());
    WriteFile(t.P("t/keep/k"), "k");
    t.AddEntry(t.P("t/top"), "", PLAIN | EF_DELETE | EF_DELETE_FOLDERS, 0, {"*.*"});
    // The attribute filter keeps a file: its folders cannot be removed, each an error.
    WriteFile(t.P("t/base/Old/sub/ro"), "r", 0444);
    WriteFile(t.P("t/base/Old/sub/rw"), "w");
    WriteFile(t.P("t/base/Temp/y"), "y", 0444);
    WriteFile(t.P("t/base/Keep/z"), "z");
    t.AddEntry(t.P("t/base"), "", EF_ATTR_READONLY | EF_ATTR_AND | EF_DELETE | EF_DELETE_FOLDERS | EF_FOLDERS, 1,
               {"Old", "Temp", "Gone"}, {"*.*"});
}

void SetUpScript(PreviewTest& t)
{
    WriteFile(t.P("t/src/a.txt"), "a");
    WriteFile(t.P("t/scripts/ok.sh"), "echo ran > ran.txt\n");
    WriteFile(t.P("t/scripts/run-me"), "#!/bin/sh\necho ran > \"$PWD/ran-too.txt\"\n", 0755);
    WriteFile(t.P("t/scripts/not-executable"), "#!/bin/sh\n", 0644);
    t.AddEntry(t.P("t/src"), t.P("t/dst"), PLAIN, 1, {"a.txt"});
    t.AddEntry(t.P("t/scripts/ok.sh"), "", EF_DOS_BATCH, 1, {});
    t.AddEntry(t.P("t/scripts/run-me"), "", EF_WSH_SCRIPT, 1, {});
    t.AddEntry(t.P("t/scripts/missing"), "", EF_WSH_SCRIPT, 1, {});
    t.AddEntry(t.P("t/scripts/not-executable"), "", EF_WSH_SCRIPT, 1, {});
}

TEST_P(PreviewTest, SaysWhatTheRunDoesAndChangesNothing)
{
    GetParam().m_fnSetUp(*this);
    const CTree before = Snapshot(P("t"));
    const CRunResult preview = RunPreview();
    EXPECT_TRUE(Snapshot(P("t")) == before) << "the preview changed the tree";
    EXPECT_FALSE(Exists(P("logs/job.log"))) << "the preview wrote the run's log";
    EXPECT_TRUE(m_strLogPath.empty()) << "the preview became the last run's log";

    const CRunResult run = Run();
    EXPECT_EQ(Comparable(preview.m_strLog, true), Comparable(run.m_strLog, false));
    EXPECT_EQ(preview.m_nExitCode, run.m_nExitCode);
    EXPECT_FALSE(Snapshot(P("t")) == before) << "the run changed nothing: the case shows nothing";
}

std::vector<CDecision> DecisionsOf(const CPreviewRows& rows)
{
    std::vector<CDecision> lstDecisions;
    for (size_t n = 0; n < rows.GetCount(); ++n)
        lstDecisions.push_back(rows.GetDecision(n));
    return lstDecisions;
}

std::vector<std::string> LogLines(const std::string& strLog)
{
    std::vector<std::string> lstLines;
    for (size_t nAt = 0; nAt < strLog.size();) {
        const size_t nEnd = strLog.find("\r\n", nAt);
        lstLines.push_back(strLog.substr(nAt, nEnd == std::string::npos ? std::string::npos : nEnd - nAt));
        nAt = nEnd == std::string::npos ? strLog.size() : nEnd + 2;
    }
    return lstLines;
}

std::string WithoutLineEnd(std::string strText)
{
    while (!strText.empty() && (strText.back() == '\n' || strText.back() == '\r'))
        strText.pop_back();
    return strText;
}

// The log's action and error lines, and the first file lines after each action, as the decisions
// say them: the decisions are the log's, one by one in its order.
std::vector<std::string> DecisionLines(const std::vector<CDecision>& lstDecisions)
{
    std::vector<std::string> lstLines;
    for (const CDecision& decision : lstDecisions) {
        std::vector<std::string> lstOwn;
        if (decision.m_nAction != EDecisionAction::ERROR) {
            lstLines.push_back("Action: " + std::string(DecisionLogText(decision.m_nAction)));
            if (!decision.m_strSource.empty())
                lstOwn.push_back("Current File: " + decision.m_strSource);
            if (!decision.m_strDest.empty())
                lstOwn.push_back("Destination File: " + decision.m_strDest);
        }
        if (decision.HasError())
            lstOwn.push_back("ERROR: " + WithoutLineEnd(decision.m_strError));
        std::sort(lstOwn.begin(), lstOwn.end());
        lstLines.insert(lstLines.end(), lstOwn.begin(), lstOwn.end());
    }
    return lstLines;
}

std::vector<std::string> LogDecisionLines(const std::string& strLog)
{
    std::vector<std::string> lstLines;
    std::vector<std::string> lstOwn;   // after an action: its first file lines and its error
    bool bInAction = false;
    auto flush = [&] {
        std::sort(lstOwn.begin(), lstOwn.end());
        lstLines.insert(lstLines.end(), lstOwn.begin(), lstOwn.end());
        lstOwn.clear();
    };
    auto has = [&](const char* pszPrefix) {
        return std::any_of(lstOwn.begin(), lstOwn.end(), [&](const std::string& s) { return s.starts_with(pszPrefix); });
    };
    for (const std::string& strLine : LogLines(strLog)) {
        if (strLine.starts_with("Action: ")) {
            flush();
            lstLines.push_back(strLine);
            bInAction = true;
        } else if (strLine.starts_with("ERROR: ")) {
            if (has("ERROR: ") || !bInAction) {
                flush();
                bInAction = false;
            }
            lstOwn.push_back(WithoutLineEnd(strLine));
            if (!bInAction)
                flush();
        } else if (bInAction && (strLine.starts_with("Current File: ") || strLine.starts_with("Destination File: "))) {
            const char* pszPrefix = strLine.starts_with("Current") ? "Current File: " : "Destination File: ";
            if (!has(pszPrefix))
                lstOwn.push_back(strLine);
        } else if (strLine.starts_with("File Size: ")) {
            flush();
            bInAction = false;
        }
    }
    flush();
    return lstLines;
}

int64_t LogCount(const std::string& strLog, const std::string& strLabel)
{
    const size_t nAt = strLog.rfind("\r\n" + strLabel);
    if (nAt == std::string::npos)
        return -1;
    return std::stoll(strLog.substr(nAt + 2 + strLabel.size()));
}

TEST_P(PreviewTest, RecordsOneDecisionPerLogAction)
{
    GetParam().m_fnSetUp(*this);
    CPreviewRows previewRows;
    const CRunResult preview = RunPreview(&previewRows);
    EXPECT_TRUE(previewRows.IsFinished());
    CPreviewRows runRows;
    m_options.m_pDecisionSink = &runRows;
    const CRunResult run = Run();
    m_options.m_pDecisionSink = nullptr;
    // The logs are as they were without the records.
    EXPECT_EQ(Comparable(preview.m_strLog, true), Comparable(run.m_strLog, false));

    const std::vector<CDecision> lstPreview = DecisionsOf(previewRows);
    ASSERT_FALSE(lstPreview.empty());
    // The run decides alike but where an earlier decision of the run wrote the file it meets: the
    // preview meets the disk as it stands ("Copy new" where the run replaces).
    const std::vector<CDecision> lstRun = DecisionsOf(runRows);
    ASSERT_EQ(lstPreview.size(), lstRun.size());
    std::set<std::string> setWritten;
    for (size_t n = 0; n < lstRun.size(); ++n) {
        CDecision expected = lstPreview[n];
        if (setWritten.count(lstRun[n].m_strDest) != 0 && expected.m_nAction == EDecisionAction::COPY_NEW &&
            lstRun[n].m_nAction == EDecisionAction::REPLACE) {
            expected.m_nAction = EDecisionAction::REPLACE;
            expected.m_nDestTime = lstRun[n].m_nDestTime;
        }
        EXPECT_TRUE(expected == lstRun[n]) << "row " << n << ": " << lstRun[n].m_strSource << ": the preview says "
                                           << DecisionActionName(lstPreview[n].m_nAction) << ", the run "
                                           << DecisionActionName(lstRun[n].m_nAction);
        if (!lstRun[n].HasError())
            setWritten.insert(lstRun[n].m_strDest);
    }
    EXPECT_EQ(DecisionLines(lstPreview), LogDecisionLines(run.m_strLog));
    EXPECT_EQ(DecisionLines(lstPreview), LogDecisionLines(preview.m_strLog));

    // The summary's counts are the log's; the entries' counts add up to them.
    const CPreviewSummary batch = previewRows.GetSummary();
    const std::pair<const char*, ERunCounter> COUNTS[] = {
        {"Delete Count: ", ERunCounter::DELETE}, {"Sync Count: ", ERunCounter::SYNC},
        {"Didn't Sync Count: ", ERunCounter::DIDNT_SYNC}, {"Copy Count: ", ERunCounter::COPY},
        {"Backup Count: ", ERunCounter::BACKUP}, {"Error Count: ", ERunCounter::ERROR_COUNT},
    };
    for (const auto& [pszLabel, nCounter] : COUNTS) {
        int64_t nSum = 0;
        for (int nEntry = 0; nEntry < m_batch.GetEntryCount(); ++nEntry)
            nSum += previewRows.GetSummary(nEntry).m_anCounts[static_cast<size_t>(nCounter)];
        EXPECT_EQ(batch.m_anCounts[static_cast<size_t>(nCounter)], LogCount(preview.m_strLog, pszLabel)) << pszLabel;
        EXPECT_EQ(nSum, LogCount(preview.m_strLog, pszLabel)) << pszLabel;
    }
}

// The files and folders of the logs' folder.
std::set<std::string> NamesIn(const std::string& strFolder)
{
    std::set<std::string> setNames;
    for (const auto& [strPath, node] : Snapshot(strFolder))
        setNames.insert(strPath.substr(strFolder.size()));
    return setNames;
}

TEST_P(PreviewTest, DecidesAndLogsWithEightThreadsAsWithOne)
{
    GetParam().m_fnSetUp(*this);
    const CTree before = Snapshot(P("t"));
    std::vector<CDecision> lstDecisions[2];
    std::string astrLogs[2];
    int anExitCodes[2] = {};
    for (const int nThreads : {1, 8}) {
        SCOPED_TRACE(std::to_string(nThreads) + " threads");
        const size_t nRun = nThreads == 1 ? 0 : 1;
        m_options.m_nThreads = nThreads;
        CPreviewRows rows;
        const CRunResult preview = RunPreview(&rows);
        EXPECT_TRUE(rows.IsFinished());
        lstDecisions[nRun] = DecisionsOf(rows);
        astrLogs[nRun] = Comparable(preview.m_strLog, true);
        anExitCodes[nRun] = preview.m_nExitCode;
        // Nothing made, named, held or set anywhere: no file, no time, no mode, no attribute;
        // beside the preview's log nothing in the logs' folder either (no run record).
        EXPECT_TRUE(Snapshot(P("t")) == before) << "the preview changed the tree";
        EXPECT_EQ(NamesIn(P("logs")), (std::set<std::string>{"", "/job.preview.log"}));
    }
    EXPECT_EQ(astrLogs[1], astrLogs[0]);
    EXPECT_EQ(anExitCodes[1], anExitCodes[0]);
    ASSERT_EQ(lstDecisions[1].size(), lstDecisions[0].size());
    for (size_t n = 0; n < lstDecisions[0].size(); ++n) {
        EXPECT_TRUE(lstDecisions[1][n] == lstDecisions[0][n])
            << "row " << n << ": " << lstDecisions[0][n].m_strSource << ": one thread says "
            << DecisionActionName(lstDecisions[0][n].m_nAction) << ", eight "
            << DecisionActionName(lstDecisions[1][n].m_nAction);
    }
}

const CPreviewCase PREVIEW_CASES[] = {
    {"Copy", SetUpCopy},
    {"Sync", SetUpSync},
    {"SyncTree", SetUpSyncTree},
    {"BackupWithRotation", SetUpBackup},
    {"DeleteFiles", SetUpDeleteFiles},
    {"DeleteFolders", SetUpDeleteFolders},
    {"Script", SetUpScript},
};

INSTANTIATE_TEST_SUITE_P(Entries, PreviewTest, ::testing::ValuesIn(PREVIEW_CASES),
                         [](const ::testing::TestParamInfo<CPreviewCase>& caseInfo) { return caseInfo.param.m_pszName; });

class PreviewLogTest : public RunTest {};

// The preview's log lies beside the run's and leaves the last run's log as it was.
TEST_F(PreviewLogTest, KeepsTheLastRunsLog)
{
    WriteFile(P("src/a.txt"), "a");
    AddEntry(P("src"), P("dst"), PLAIN, 0, {"*.txt"});
    const CRunResult run = Run();
    const std::string strRunLogPath = m_strLogPath;
    EXPECT_EQ(strRunLogPath, P("logs/job.log"));
    m_options.m_nRunSwitches |= RUN_SWITCH_PREVIEW;
    Run();
    EXPECT_EQ(ReadFile(P("logs/job.log")), run.m_strLog);
    EXPECT_EQ(m_strLogPath, strRunLogPath);
    const std::string strPreview = ReadFile(P("logs/job.preview.log"));
    EXPECT_EQ(strPreview.substr(0, strPreview.find("\r\n")), PREVIEW_LOG_LINE);
    EXPECT_NE(strPreview.find(Action("Copying File.")), std::string::npos);
}

TEST(PreviewLogPath, BesideTheRunsLog)
{
    EXPECT_EQ(BuildPreviewLogPath("/opt/tarvex", "/jobs/night.qmr"), "/opt/tarvex/night.preview.log");
    EXPECT_EQ(BuildPreviewLogPath("/opt/tarvex/", "/jobs/night.backup.qmr"), "/opt/tarvex/night.backup.preview.log");
    EXPECT_EQ(BuildPreviewLogPath("relative", "/jobs/night.qmr"), "");
}

} // namespace
