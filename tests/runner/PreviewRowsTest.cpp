// The decisions of a preview as rows: what each file's row says (action, sizes, times, backup
// names, errors), the recorder's grouping of log lines into decisions, and the row store's
// filters, sorts, summaries and CSV.
#include "RunTestSupport.h"

#include "model/EntryFlags.h"
#include "runner/CDecisionRecorder.h"
#include "runner/CPreviewRows.h"
#include "runner/CRunDriver.h"
#include "runner/PreviewExport.h"
#include "runner/RunMode.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

// The tests fill a CPreviewRows in three ways and read it back: a whole preview run through
// CRunDriver, a CDecisionRecorder fed log lines by hand, and decisions added straight to the
// store. Decision() builds both the expected results of the recorder test and the rows of the
// store fixture, so the two speak of the same values. The last test puts the recorder on a worker
// thread and polls the store until it is finished. Entry numbers are zero-based throughout, while
// the CSV prints them from 1.
constexpr uint32_t PLAIN = EF_NO_ATTRIBUTES;

class PreviewRowsRunTest : public RunTest {
protected:
    void Preview()
    {
        // Work on a copy, so the preview switch and the sink pointer do not stay behind in the
        // fixture's own options.
        CRunOptions options = m_options;
        options.m_nRunSwitches |= RUN_SWITCH_PREVIEW;
        options.m_pDecisionSink = &m_rows;
        CRunDriver driver(m_batch, m_display, options);
        // Join only follows a successful Start, but Close is called either way, and before the
        // caller looks at the rows.
        if (driver.Start())
            driver.Join();
        driver.Close();
    }

    // The row of the file whose source ends with `strName`.
    CPreviewRow Find(const std::string& strName, int nEntry) const
    {
        // The name alone is not enough as a key: older.txt is handled by entry 0 and again by
        // entry 1, with different actions.
        for (size_t n = 0; n < m_rows.GetCount(); ++n) {
            const CPreviewRow row = m_rows.GetRow(n);
            if (row.m_nEntry == nEntry && row.m_strSourceName == strName)
                return row;
        }
        // ADD_FAILURE does not stop the test. The caller goes on with a default row, so its field
        // checks may fail too after this message.
        ADD_FAILURE() << "no row for " << strName;
        return {};
    }

    CPreviewRows m_rows;
};

// One expected row. m_bError only says whether there is an error text, because the wording is not
// compared; an empty m_pszBackup means that no backup name is expected.
struct CFileRowCase {
    const char* m_pszName;
    int m_nEntry;
    EDecisionAction m_nAction;
    bool m_bError;
    uint64_t m_qwSize;
    int64_t m_nSourceTime;
    int64_t m_nDestTime;
    const char* m_pszBackup;
};

TEST_F(PreviewRowsRunTest, EachFileSaysWhatTheRunWouldDoWithIt)
{
    // The texts' lengths are the sizes expected in CASES: "missing" is 7 bytes, "readonly" is 8.
    // The row reports the source's size, not that of the destination, where "old" would give 3.
    WriteFile(P("src/missing.txt"), "missing");
    WriteFile(P("src/newer.txt"), "newer");
    WriteFile(P("src/older.txt"), "older");
    WriteFile(P("src/readonly.txt"), "readonly");
    WriteFile(P("dst/newer.txt"), "old");
    WriteFile(P("dst/older.txt"), "new");
    WriteFile(P("dst/readonly.txt"), "old", 0444);
    SetWriteTime(P("src/missing.txt"), 1'650'000'000);
    SetWriteTime(P("src/newer.txt"), 1'700'000'100);
    SetWriteTime(P("src/older.txt"), 1'600'000'000);
    SetWriteTime(P("src/readonly.txt"), 1'700'000'100);
    // All the destinations get one time, so the source times alone decide: newer.txt and
    // readonly.txt are 100 seconds ahead, older.txt is far behind. Times are set after the
    // contents, since writing a file changes its time.
    for (const char* pszName : {"newer.txt", "older.txt", "readonly.txt"})
        SetWriteTime(P("dst/") + pszName, 1'700'000'000);
    AddEntry(P("src"), P("dst"), PLAIN | EF_SYNC, 0, {"*.txt"});
    // A plain copy over a file that is there.
    AddEntry(P("src"), P("dst"), PLAIN, 1, {"older.txt"});
    // Backups: the next free number, no change, the maximum reached.
    WriteFile(P("bsrc/report.txt"), "v4");
    WriteFile(P("bsrc/same.txt"), "same");
    // With report1.txt taken, the first free number is 2, hence the expected backup name
    // report2.txt.
    WriteFile(P("bdst/report.txt"), "v3");
    WriteFile(P("bdst/report1.txt"), "v1");
    WriteFile(P("bdst/same.txt"), "same");
    SetWriteTime(P("bsrc/report.txt"), 1'700'000'500);
    SetWriteTime(P("bdst/report.txt"), 1'700'000'000);
    // Equal content and equal times on both sides make this the "no change" case; moving either
    // time would alter the decision under test.
    SetWriteTime(P("bsrc/same.txt"), 1'700'000'000);
    SetWriteTime(P("bdst/same.txt"), 1'700'000'000);
    AddEntry(P("bsrc"), P("bdst"), PLAIN | EF_INCREMENTAL, 0, {"*.txt"});
    WriteFile(P("fsrc/full.txt"), "new");
    WriteFile(P("fdst/full.txt"), "old");
    SetWriteTime(P("fsrc/full.txt"), 1'700'000'100);
    SetWriteTime(P("fdst/full.txt"), 1'700'000'000);
    // Fills the numbers 1 to 198, which leaves none for a further backup, so full.txt is expected
    // as REPLACE_NO_BACKUP with an empty backup name.
    for (int n = 1; n <= 198; ++n)
        WriteFile(P("fdst/full") + std::to_string(n) + ".txt", "b");
    AddEntry(P("fsrc"), P("fdst"), PLAIN | EF_INCREMENTAL, 1, {"full.txt"});
    // One preview covers the four entries. Their numbers in CASES follow the order of the AddEntry
    // calls, so a new entry put in between shifts the later ones.
    Preview();

    const CFileRowCase CASES[] = {
        {"missing.txt", 0, EDecisionAction::COPY_NEW, false, 7, 1'650'000'000, NO_TIME, ""},
        {"newer.txt", 0, EDecisionAction::REPLACE_OLDER, false, 5, 1'700'000'100, 1'700'000'000, ""},
        {"older.txt", 0, EDecisionAction::NOT_NEWER, false, 5, 1'600'000'000, 1'700'000'000, ""},
        // Read-only and no leave to overwrite it: the copy fails.
        {"readonly.txt", 0, EDecisionAction::REPLACE_OLDER, true, 8, 1'700'000'100, 1'700'000'000, ""},
        {"older.txt", 1, EDecisionAction::REPLACE, false, 5, 1'600'000'000, 1'700'000'000, ""},
        {"report.txt", 2, EDecisionAction::BACKUP_COPY, false, 2, 1'700'000'500, 1'700'000'000, "report2.txt"},
        {"same.txt", 2, EDecisionAction::NO_CHANGE, false, 4, 1'700'000'000, 1'700'000'000, ""},
        {"full.txt", 3, EDecisionAction::REPLACE_NO_BACKUP, false, 3, 1'700'000'100, 1'700'000'000, ""},
    };
    for (const CFileRowCase& c : CASES) {
        SCOPED_TRACE(std::string(c.m_pszName) + " of entry " + std::to_string(c.m_nEntry));
        const CPreviewRow row = Find(c.m_pszName, c.m_nEntry);
        // Comparing the names rather than the enum values makes a failure readable.
        EXPECT_EQ(DecisionActionName(row.m_nAction), DecisionActionName(c.m_nAction));
        EXPECT_EQ(!row.m_strError.empty(), c.m_bError) << row.m_strError;
        EXPECT_TRUE(row.m_bHasSize);
        EXPECT_EQ(row.m_qwSize, c.m_qwSize);
        EXPECT_EQ(row.m_nSourceTime, c.m_nSourceTime);
        EXPECT_EQ(row.m_nDestTime, c.m_nDestTime);
        EXPECT_EQ(row.m_strBackup, c.m_pszBackup);
        EXPECT_EQ(row.m_strDestName, c.m_pszName);
    }
    // The lookups above would not notice a surplus row. The total is 8: four rows of entry 0, one
    // of entry 1, two of entry 2 and one of entry 3.
    EXPECT_EQ(m_rows.GetCount(), std::size(CASES)) << "a row too many or too few";

    // The entries' summaries: rows and bytes per group, and the log's counts.
    const CPreviewSummary first = m_rows.GetSummary(0);
    EXPECT_EQ(first.m_anRows[static_cast<size_t>(EPreviewCategory::COPY_NEW)], 1);
    // Entry 0 has two REPLACE_OLDER rows, but the failed readonly.txt is grouped under ERROR. That
    // leaves newer.txt alone here, with its 5 bytes instead of 13.
    EXPECT_EQ(first.m_anRows[static_cast<size_t>(EPreviewCategory::REPLACE)], 1);
    EXPECT_EQ(first.m_aqwBytes[static_cast<size_t>(EPreviewCategory::REPLACE)], 5u);
    EXPECT_EQ(first.m_anRows[static_cast<size_t>(EPreviewCategory::UNCHANGED)], 1);
    EXPECT_EQ(first.m_anRows[static_cast<size_t>(EPreviewCategory::ERROR)], 1);
    EXPECT_EQ(first.m_anCounts[static_cast<size_t>(ERunCounter::COPY)], 1);
    EXPECT_EQ(first.m_anCounts[static_cast<size_t>(ERunCounter::SYNC)], 1);
    EXPECT_EQ(first.m_anCounts[static_cast<size_t>(ERunCounter::DIDNT_SYNC)], 1);
    EXPECT_EQ(first.m_anCounts[static_cast<size_t>(ERunCounter::ERROR_COUNT)], 1);
    EXPECT_EQ(m_rows.GetSummary(2).m_anCounts[static_cast<size_t>(ERunCounter::BACKUP)], 1);
    // Without an argument the summary covers the whole batch. Entry 2 gives one of the two
    // backups; full.txt in entry 3 is the only other file handled with EF_INCREMENTAL.
    EXPECT_EQ(m_rows.GetSummary().m_anCounts[static_cast<size_t>(ERunCounter::BACKUP)], 2);
}

// ---- the recorder alone: log lines in, decisions out

struct CRecorderCall {
    // ENTRY and SIZE carry their number in m_qwValue, END carries nothing, and the other kinds use
    // the text.
    enum EKind { ENTRY, ACTION, SOURCE, DEST, SIZE, ERROR, END } m_nKind;
    const char* m_pszText = "";
    uint64_t m_qwValue = 0;
};

struct CRecorderCase {
    const char* m_pszName;
    std::vector<CRecorderCall> m_lstCalls;
    std::vector<CDecision> m_lstExpected;
};

// bSize keeps a known size of 0 apart from no size at all: a folder has none, while an empty file
// has bSize true and qwSize 0.
CDecision Decision(int nEntry, EDecisionAction nAction, const char* pszSource, const char* pszDest,
                   const char* pszError = "", bool bSize = false, uint64_t qwSize = 0)
{
    // Times and backup name keep their defaults. That suits the recorder cases, which never note
    // either.
    CDecision d;
    d.m_nEntry = nEntry;
    d.m_nAction = nAction;
    d.m_strSource = pszSource;
    d.m_strDest = pszDest;
    d.m_strError = pszError;
    d.m_bHasSize = bSize;
    d.m_qwSize = qwSize;
    return d;
}

TEST(DecisionRecorder, GroupsTheLogsLinesIntoDecisions)
{
    using C = CRecorderCall;
    // The cases pin down where a decision ends. An error may come before the file lines and still
    // belong to the open action, as in the first case. SIZE closes a file's decision, so an error
    // after it starts a new one. A folder has no size line: it takes the next error, and END or a
    // new entry separates it from what follows.
    const CRecorderCase CASES[] = {
        {"a copy that fails keeps its file lines",
         {{C::ENTRY, "", 2}, {C::ACTION, "Copying File."}, {C::ERROR, "Permission denied.\r\n"}, {C::SOURCE, "/s/a"},
          {C::DEST, "/d/a"}, {C::SIZE, "", 10}},
         {Decision(2, EDecisionAction::COPY_NEW, "/s/a", "/d/a", "Permission denied.\r\n", true, 10)}},
        {"a folder made, then the file",
         {{C::ENTRY, "", 0}, {C::ACTION, "Create Folder."}, {C::SOURCE, "/s/"}, {C::DEST, "/d/x"},
          {C::ACTION, "Copying File."}, {C::SOURCE, "/s/a"}, {C::DEST, "/d/x/a"}, {C::SIZE, "", 1}},
         {Decision(0, EDecisionAction::CREATE_FOLDER, "/s/", "/d/x"),
          Decision(0, EDecisionAction::COPY_NEW, "/s/a", "/d/x/a", "", true, 1)}},
        {"an error after a finished file is a decision of its own",
         {{C::ENTRY, "", 0}, {C::ACTION, "Delete File."}, {C::SOURCE, "/s/a"}, {C::SIZE, "", 1},
          {C::ERROR, "Source path is invalid. ", 0}},
         {Decision(0, EDecisionAction::DELETE_FILE, "/s/a", "", "", true, 1),
          Decision(0, EDecisionAction::ERROR, "/p/", "", "Source path is invalid. ")}},
        {"a mount point: the folder line, then its error",
         {{C::ENTRY, "", 1}, {C::SOURCE, "/s/mnt/"}, {C::ERROR, "mount\r\n"}},
         {Decision(1, EDecisionAction::ERROR, "/s/mnt/", "", "mount\r\n")}},
        {"a folder removed takes the error that follows, and no later one",
         {{C::ENTRY, "", 0}, {C::ACTION, "Delete Folder."}, {C::SOURCE, "/t/a/"}, {C::DEST, "/t/a/"},
          {C::ERROR, "Directory not empty\r\n"}, {C::END}, {C::ERROR, "Permission denied\r\n"}},
         {Decision(0, EDecisionAction::DELETE_FOLDER, "/t/a/", "/t/a/", "Directory not empty\r\n"),
          Decision(0, EDecisionAction::ERROR, "/p/", "", "Permission denied\r\n")}},
        {"a script's error, then the next entry",
         {{C::ENTRY, "", 3}, {C::ACTION, "Run Script."}, {C::SOURCE, "/x.sh"}, {C::ERROR, "exit 1\r\n"},
          {C::ENTRY, "", 4}, {C::ACTION, "Didn't Sync File."}, {C::SOURCE, "/s/b"}, {C::SIZE, "", 0}},
         {Decision(3, EDecisionAction::RUN_SCRIPT, "/x.sh", "", "exit 1\r\n"),
          Decision(4, EDecisionAction::NOT_NEWER, "/s/b", "", "", true, 0)}},
    };
    for (const CRecorderCase& c : CASES) {
        SCOPED_TRACE(c.m_pszName);
        CPreviewRows rows;
        // Store and recorder are new for each case, so a decision left open by one cannot leak
        // into the next.
        CDecisionRecorder recorder(&rows);
        for (const CRecorderCall& call : c.m_lstCalls) {
            switch (call.m_nKind) {
            case C::ENTRY: recorder.BeginEntry(static_cast<int>(call.m_qwValue)); break;
            case C::ACTION: recorder.OnAction(call.m_pszText); break;
            case C::SOURCE: recorder.OnSource(call.m_pszText); break;
            case C::DEST: recorder.OnDest(call.m_pszText); break;
            case C::SIZE: recorder.OnSize(call.m_qwValue); break;
            // The path "/p/" shows up as the source only when no source line is pending. In the
            // mount point case "/s/mnt/" is already known and wins.
            case C::ERROR: recorder.OnError(call.m_pszText, "/p/"); break;
            case C::END: recorder.EndDecision(); break;
            }
        }
        // Several cases stop without a SIZE or END, so the rows are counted only after Finish.
        recorder.Finish();
        EXPECT_TRUE(rows.IsFinished());
        // ASSERT, because the loop below reads rows up to the expected count and must not go past
        // the end of the store.
        ASSERT_EQ(rows.GetCount(), c.m_lstExpected.size());
        for (size_t n = 0; n < c.m_lstExpected.size(); ++n)
            EXPECT_TRUE(rows.GetDecision(n) == c.m_lstExpected[n])
                << n << ": " << DecisionActionName(rows.GetDecision(n).m_nAction) << " " << rows.GetDecision(n).m_strSource
                << " [" << rows.GetDecision(n).m_strError << "]";
    }
}

// ---- the store: filters and sorts

class PreviewRowsStoreTest : public ::testing::Test {
protected:
    // Rows 0 to 3 belong to entry 0, rows 4 and 5 to entry 1, row 6 to entry 2. The sort cases
    // lean on the equal sizes of rows 1 and 6, the folders without size or time, and the mixed
    // case of the names. Changing a value here means working out the expected orders again.
    void SetUp() override
    {
        // Walk order 0 to 6.
        Add(0, EDecisionAction::CREATE_FOLDER, "/src/", "/dst/Sub", 0, false);
        Add(0, EDecisionAction::COPY_NEW, "/src/b.txt", "/dst/Sub/b.txt", 300, true, 30);
        Add(0, EDecisionAction::NOT_NEWER, "/src/A.TXT", "/dst/A.TXT", 100, true, 10, 50);
        // The error text moves this row from the replace group to the error group, in filters as
        // well as summaries.
        Add(0, EDecisionAction::REPLACE_OLDER, "/src/c.doc", "/dst/c.doc", 200, true, 20, 5, "Permission denied.\r\n");
        Add(1, EDecisionAction::DELETE_FILE, "/tmp/x.tmp", "", 5, true, 40);
        Add(1, EDecisionAction::DELETE_FOLDER, "/tmp/old/", "/tmp/old/", 0, false);
        // The comma and the quotes in the name are there for the CSV test, which must quote the
        // field and double the inner quotes.
        Add(2, EDecisionAction::REPLACE, "/src/sub/a,\"q\".txt", "/dst/sub/a,\"q\".txt", 300, true, 30, 25);
    }

    // The size comes before its flag here but after it in Decision(). Both convert silently to
    // each other, so a swapped pair would still compile.
    void Add(int nEntry, EDecisionAction nAction, const char* pszSource, const char* pszDest, uint64_t qwSize, bool bSize,
             int64_t nSourceTime = NO_TIME, int64_t nDestTime = NO_TIME, const char* pszError = "")
    {
        CDecision d = Decision(nEntry, nAction, pszSource, pszDest, pszError, bSize, qwSize);
        d.m_nSourceTime = nSourceTime;
        d.m_nDestTime = nDestTime;
        m_rows.AddDecision(std::move(d));
    }

    CPreviewRows m_rows;
};

// The category's value is its bit position in the filter's mask, so a filter can ask for several
// groups at once.
constexpr uint32_t Bit(EPreviewCategory n) { return 1u << static_cast<int>(n); }

// m_nEntry is zero-based and -1 stands for all entries; the case named "deletes of entry 2"
// therefore passes 1. m_lstExpected holds row numbers of the store, in the order shown.
struct CViewCase {
    const char* m_pszName;
    uint32_t m_dwCategories;
    int m_nEntry;
    const char* m_pszText;
    EPreviewColumn m_nColumn;
    bool m_bAscending;
    std::vector<uint32_t> m_lstExpected;
};

TEST_F(PreviewRowsStoreTest, FiltersAndSortsAsTheWindowAsks)
{
    const uint32_t ALL = ~0u;
    const uint32_t CHANGED = ALL & ~Bit(EPreviewCategory::UNCHANGED);
    // Sorting by size puts rows 0 and 5, which have none, first, then 5, 100, 200 and the two of
    // 300. Descending is not the plain reverse: rows 1 and 6 tie and stay in that order. By
    // destination, ignoring case places "/dst/sub/a" of row 6 before "/dst/Sub/b.txt" of row 1,
    // and the empty path of row 4 leads.
    const CViewCase CASES[] = {
        {"everything in walk order", ALL, -1, "", EPreviewColumn::ORDER, true, {0, 1, 2, 3, 4, 5, 6}},
        {"unchanged hidden", CHANGED, -1, "", EPreviewColumn::ORDER, true, {0, 1, 3, 4, 5, 6}},
        {"errors only (a failed replace is an error)", Bit(EPreviewCategory::ERROR), -1, "", EPreviewColumn::ORDER, true, {3}},
        {"replaces only", Bit(EPreviewCategory::REPLACE), -1, "", EPreviewColumn::ORDER, true, {6}},
        {"deletes of entry 2", Bit(EPreviewCategory::DELETE), 1, "", EPreviewColumn::ORDER, true, {4, 5}},
        {"one entry", ALL, 0, "", EPreviewColumn::ORDER, true, {0, 1, 2, 3}},
        {"text in any case, source or destination", ALL, -1, "SUB", EPreviewColumn::ORDER, true, {0, 1, 6}},
        {"text across folder and name", ALL, -1, "src/a", EPreviewColumn::ORDER, true, {2}},
        {"text nowhere", ALL, -1, "zzz", EPreviewColumn::ORDER, true, {}},
        {"size, ties in walk order", ALL, -1, "", EPreviewColumn::SIZE, true, {0, 5, 4, 2, 3, 1, 6}},
        {"size descending, ties still in walk order", ALL, -1, "", EPreviewColumn::SIZE, false, {1, 6, 3, 2, 4, 0, 5}},
        {"source path in the walk's order of names", ALL, -1, "", EPreviewColumn::SOURCE, true, {0, 2, 1, 3, 6, 5, 4}},
        {"destination path, any case", CHANGED, -1, "", EPreviewColumn::DEST, true, {4, 3, 0, 6, 1, 5}},
        {"entry descending", ALL, -1, "", EPreviewColumn::ENTRY, false, {6, 4, 5, 0, 1, 2, 3}},
        {"destination time, none first", ALL, -1, "", EPreviewColumn::DEST_TIME, true, {0, 1, 4, 5, 3, 6, 2}},
        {"action name", ALL, 0, "", EPreviewColumn::ACTION, true, {1, 0, 2, 3}},
    };
    for (const CViewCase& c : CASES) {
        SCOPED_TRACE(c.m_pszName);
        CPreviewFilter filter;
        filter.m_dwCategories = c.m_dwCategories;
        filter.m_nEntry = c.m_nEntry;
        filter.m_strText = c.m_pszText;
        // Select only picks the rows; Sort then reorders that list in place and leaves the store
        // untouched.
        std::vector<uint32_t> lstRows = m_rows.Select(filter);
        m_rows.Sort(lstRows, c.m_nColumn, c.m_bAscending);
        EXPECT_EQ(lstRows, c.m_lstExpected);
    }
    // Rows added later are picked up from where the view stopped.
    Add(2, EDecisionAction::COPY_NEW, "/src/sub/z", "/dst/sub/z", 1, true);
    CPreviewFilter filter;
    // The second argument is the first row to look at. Seven rows were there before, so only the
    // new row 7 comes back.
    EXPECT_EQ(m_rows.Select(filter, 7), std::vector<uint32_t>{7});
}

TEST_F(PreviewRowsStoreTest, KeepsFoldersOnceAndTheRowsAsGiven)
{
    // Source folder "/src/" is kept once for rows 0 to 3.
    const CPreviewRow row = m_rows.GetRow(2);
    EXPECT_EQ(row.m_strSourceFolder, "/src/");
    EXPECT_EQ(row.m_strSourceName, "A.TXT");
    // Compares addresses, not text: both rows must point to the same stored folder, which equal
    // copies would not satisfy.
    EXPECT_EQ(m_rows.GetRow(1).m_strSourceFolder.data(), row.m_strSourceFolder.data());
    EXPECT_EQ(m_rows.GetRow(5).m_strSourceFolder, "/tmp/");
    // A folder's own path is split before its last part, and the trailing slash stays with the
    // name: "/tmp/old/" gives "/tmp/" and "old/".
    EXPECT_EQ(m_rows.GetRow(5).m_strSourceName, "old/");
    EXPECT_EQ(m_rows.GetRow(0).Dest(), "/dst/Sub");
    for (size_t n = 0; n < m_rows.GetCount(); ++n)
        EXPECT_EQ(m_rows.GetDecision(n).m_strSource, m_rows.GetRow(n).Source());
    // The batch's summary: rows and bytes per group.
    const CPreviewSummary summary = m_rows.GetSummary();
    EXPECT_EQ(summary.m_anRows[static_cast<size_t>(EPreviewCategory::ERROR)], 1);
    EXPECT_EQ(summary.m_aqwBytes[static_cast<size_t>(EPreviewCategory::COPY_NEW)], 300u);
    EXPECT_EQ(summary.m_anRows[static_cast<size_t>(EPreviewCategory::DELETE)], 2);
    // The deleted folder has no size and adds nothing, so the 5 bytes are those of x.tmp alone.
    EXPECT_EQ(m_rows.GetSummary(1).m_aqwBytes[static_cast<size_t>(EPreviewCategory::DELETE)], 5u);
    // An entry without rows gives zeros.
    EXPECT_EQ(m_rows.GetSummary(7).m_anRows[0], 0);
}

TEST_F(PreviewRowsStoreTest, WritesCsvWithQuotedFields)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The zone is set first because the expected text depends on it: second 20 reads 00:00:20 on
    // 1970-01-01 only in UTC.
    const std::string strCsv = BuildPreviewCsv(m_rows, {3, 6});
    // Row 3 belongs to entry 0 and is printed as entry 1. The line end of its error text is
    // dropped, while empty fields keep their commas so that the columns stay aligned.
    EXPECT_EQ(strCsv, "Entry,Action,Source,Destination,Size,Source time,Destination time,Backup name,Error\r\n"
                      "1,Replace older,/src/c.doc,/dst/c.doc,200,1970-01-01 00:00:20,1970-01-01 00:00:05,,Permission denied.\r\n"
                      "3,Replace (plain copy),\"/src/sub/a,\"\"q\"\".txt\",\"/dst/sub/a,\"\"q\"\".txt\",300,"
                      "1970-01-01 00:00:30,1970-01-01 00:00:25,,\r\n");
    CTestFolder dir;
    std::string strError;
    ASSERT_TRUE(SavePreviewCsv(m_rows, {3, 6}, dir / "rows.csv", strError)) << strError;
    EXPECT_EQ(ReadFile(dir / "rows.csv"), strCsv);
    // A folder that is not there: an error, and no file.
    EXPECT_FALSE(SavePreviewCsv(m_rows, {3}, dir / "none/rows.csv", strError));
    EXPECT_FALSE(strError.empty());
    // A missing source log must fail without leaving an empty copy behind.
    EXPECT_FALSE(SavePreviewLog(dir / "no.log", dir / "copy.log", strError));
    EXPECT_FALSE(Exists(dir / "copy.log"));
    WriteFile(dir / "p.log", "PREVIEW\r\nlines\r\n");
    ASSERT_TRUE(SavePreviewLog(dir / "p.log", dir / "copy.log", strError)) << strError;
    EXPECT_EQ(ReadFile(dir / "copy.log"), "PREVIEW\r\nlines\r\n");
}

} // namespace

namespace {

// A walk of many rows for the store read while it grows: rows over several of its blocks of
// rows and of names, one name longer than a block's share, a new folder every 50 rows, an error
// of its own every 1000 rows, three entries.
constexpr size_t GROWING_ROWS = 3 * 4096 + 1000 + 37;

// Names are computed from the row number, so writer and reader agree without sharing a list. Row
// 5000 has the oversized name and is also the first row of entry 1 and of folder f100.
std::string GrowingName(size_t n)
{
    if (n == 5000)
        return std::string(300000, 'L') + ".dat";
    return "file" + std::to_string(n) + "-" + std::string(100, 'n') + ".dat";
}

std::string GrowingFolder(size_t n) { return "/src/f" + std::to_string(n / 50) + "/"; }

int GrowingEntry(size_t n) { return static_cast<int>(n / 5000); }

// True for 999, 1999 and so on up to 12999, which makes 13 errors in 13325 rows.
bool IsGrowingError(size_t n) { return n % 1000 == 999; }

void WalkGrowing(CPreviewRows& rows)
{
    CDecisionRecorder recorder(&rows);
    for (size_t n = 0; n < GROWING_ROWS; ++n) {
        // Called for rows 0, 5000 and 10000 only, where the entry number changes.
        if (n == 0 || GrowingEntry(n) != GrowingEntry(n - 1))
            recorder.BeginEntry(GrowingEntry(n));
        const std::string strSource = GrowingFolder(n) + GrowingName(n);
        if (IsGrowingError(n)) {
            // The row before ended with its size, so no decision is open and the error becomes a
            // row of its own, with strSource as its source.
            recorder.OnError("The system cannot find the path specified.\r\n", strSource);
            recorder.OnCount(ERunCounter::ERROR_COUNT);
            continue;
        }
        recorder.NoteSourceTime(static_cast<int64_t>(n));
        recorder.NoteDestTime(static_cast<int64_t>(n));
        recorder.OnCount(ERunCounter::DIDNT_SYNC);
        recorder.OnAction("Didn't Sync File.");
        recorder.OnSource(strSource);
        recorder.OnDest("/dst/f" + std::to_string(n / 50) + "/" + GrowingName(n));
        // The size comes last because it completes the row. Using the row number as size lets the
        // byte total be checked later as a plain sum.
        recorder.OnSize(n);
    }
    // The reader's loop runs until the store reports that it is finished, so this call is what
    // lets it end.
    recorder.Finish();
}

void ExpectGrowingRow(const CPreviewRows& rows, size_t n)
{
    const CPreviewRow row = rows.GetRow(n);
    // This ASSERT leaves only this helper; the caller's loop goes on to the next row.
    ASSERT_EQ(row.m_nOrder, n);
    EXPECT_EQ(row.m_nEntry, GrowingEntry(n)) << n;
    EXPECT_EQ(row.m_strSourceFolder, GrowingFolder(n)) << n;
    EXPECT_EQ(row.m_strSourceName, GrowingName(n)) << n;
    if (IsGrowingError(n)) {
        EXPECT_EQ(row.m_nAction, EDecisionAction::ERROR) << n;
        EXPECT_EQ(row.m_strError, "The system cannot find the path specified.\r\n") << n;
        return;
    }
    EXPECT_EQ(row.m_nAction, EDecisionAction::NOT_NEWER) << n;
    EXPECT_EQ(row.Dest(), "/dst/f" + std::to_string(n / 50) + "/" + GrowingName(n)) << n;
    EXPECT_EQ(row.m_qwSize, n) << n;
    EXPECT_EQ(row.m_nSourceTime, static_cast<int64_t>(n)) << n;
    EXPECT_TRUE(row.m_strError.empty()) << n;
}

} // namespace

// The window reads the rows while the worker adds them: every row it is told of is whole and in
// its place, none is lost at a block's end or at the end of the walk, and the counts add up.
TEST(PreviewRowsGrowingTest, ReadWhileTheWorkerAddsEveryRowIsWholeAndInOrder)
{
    CPreviewRows rows;
    std::thread worker([&] { WalkGrowing(rows); });
    // Rows below nSeen have been checked, so each row is read once, soon after it appears.
    size_t nSeen = 0;
    CPreviewFilter errors;
    errors.m_dwCategories = 1u << static_cast<int>(EPreviewCategory::ERROR);
    for (bool bFinished = false; !bFinished;) {
        bFinished = rows.IsFinished();   // before the count: a finished store has all its rows
        const size_t nCount = rows.GetCount();
        ASSERT_GE(nCount, nSeen);
        for (; nSeen < nCount; ++nSeen)
            ExpectGrowingRow(rows, nSeen);
        // Looks at the latest 100 rows only. The test on nCount keeps the unsigned subtraction
        // from wrapping round while there are fewer.
        for (uint32_t nRow : rows.Select(errors, nCount > 100 ? nCount - 100 : 0))
            EXPECT_TRUE(IsGrowingError(nRow)) << nRow;
        const CPreviewSummary summary = rows.GetSummary();
        // Only an upper bound holds during the walk: the worker counts a file before its row is
        // complete, so the count can be ahead of the rows.
        EXPECT_LE(summary.m_anCounts[static_cast<size_t>(ERunCounter::DIDNT_SYNC)], static_cast<int64_t>(GROWING_ROWS));
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(nSeen, GROWING_ROWS);
    EXPECT_EQ(rows.GetCount(), GROWING_ROWS);

    // Whole thousands are enough, as each block of 1000 rows ends in one error: 13 errors and
    // 13312 unchanged rows.
    const size_t nErrors = GROWING_ROWS / 1000;
    const CPreviewSummary summary = rows.GetSummary();
    EXPECT_EQ(summary.m_anCounts[static_cast<size_t>(ERunCounter::ERROR_COUNT)], static_cast<int64_t>(nErrors));
    EXPECT_EQ(summary.m_anCounts[static_cast<size_t>(ERunCounter::DIDNT_SYNC)], static_cast<int64_t>(GROWING_ROWS - nErrors));
    // The counts come from OnCount and the rows from the decisions, two separate paths that must
    // give the same totals.
    EXPECT_EQ(summary.m_anRows[static_cast<size_t>(EPreviewCategory::ERROR)], static_cast<int64_t>(nErrors));
    EXPECT_EQ(summary.m_anRows[static_cast<size_t>(EPreviewCategory::UNCHANGED)], static_cast<int64_t>(GROWING_ROWS - nErrors));
    uint64_t qwBytes = 0;
    for (size_t n = 0; n < GROWING_ROWS; ++n)
        qwBytes += IsGrowingError(n) ? 0 : n;
    EXPECT_EQ(summary.m_aqwBytes[static_cast<size_t>(EPreviewCategory::UNCHANGED)], qwBytes);
    int64_t nEntryRows = 0;
    for (int nEntry = 0; nEntry <= GrowingEntry(GROWING_ROWS - 1); ++nEntry) {
        const CPreviewSummary entry = rows.GetSummary(nEntry);
        nEntryRows += entry.m_anRows[static_cast<size_t>(EPreviewCategory::UNCHANGED)] +
                      entry.m_anRows[static_cast<size_t>(EPreviewCategory::ERROR)];
        // A count must land in the same entry as its row, also where the entry changes.
        EXPECT_EQ(entry.m_anCounts[static_cast<size_t>(ERunCounter::ERROR_COUNT)],
                  entry.m_anRows[static_cast<size_t>(EPreviewCategory::ERROR)]);
    }
    EXPECT_EQ(nEntryRows, static_cast<int64_t>(GROWING_ROWS));
    // Entry 0 holds rows 0 to 4999, and five of them (999, 1999, 2999, 3999, 4999) are errors.
    EXPECT_EQ(rows.GetSummary(0).m_anRows[static_cast<size_t>(EPreviewCategory::UNCHANGED)], 5000 - 5);
    // A default filter hides nothing, error rows included.
    EXPECT_EQ(rows.Select(CPreviewFilter()).size(), GROWING_ROWS);
}
