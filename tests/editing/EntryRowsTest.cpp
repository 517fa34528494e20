// Building the entry list's rows from a batch, the column cut, and which entries a deletion removes.
#include "editing/EntryDeletion.h"
#include "editing/EntryRowData.h"
#include "model/CBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds an entry whose destination is "/dest" put directly in front of the source, so "/types"
// goes to "/dest/types"; the column checks count on that. Both lists are empty unless given. The
// caller owns the entry until it moves it into a batch.
std::unique_ptr<CDirCopy> MakeEntry(const std::string& strSource, uint32_t dwFlags, int32_t nKind, int32_t nId,
                                    std::vector<std::string> lstProcess = {}, std::vector<std::string> lstTypes = {})
{
    auto pEntry = std::make_unique<CDirCopy>(strSource, "/dest" + strSource, dwFlags, nKind, nId);
    pEntry->m_lstProcess = std::move(lstProcess);
    pEntry->m_lstFolderTypes = std::move(lstTypes);
    return pEntry;
}

// Reads the sources in row order, so one comparison checks both which entries are left and that
// they kept their order.
std::vector<std::string> Sources(const CBatch& batch)
{
    std::vector<std::string> lst;
    for (int n = 0; n < batch.GetEntryCount(); ++n)
        lst.push_back(batch.GetEntry(n).m_strSource);
    return lst;
}

} // namespace

TEST(EntryRows, TextsImagesAndSeparators)
{
    CBatch batch;
    batch.AppendEntry(MakeEntry("/types", EF_SUBFOLDERS, 0, 0, {"*.txt", "*.doc"}));
    batch.AppendEntry(MakeEntry("/folders", EF_FOLDERS, 1, 1, {"a", "b c"}, {"*.h", "*.cpp"}));
    batch.AppendEntry(MakeEntry("/more", EF_FOLDERS | EF_DELETE, 1, 2, {"x"}, {"*.o"}));
    // Both lists stay empty here, so the joined texts must come out as "" with no stray separator.
    batch.AppendEntry(MakeEntry("/empty", EF_DELETE | EF_DELETE_FOLDERS, 1, 3));

    const std::vector<EntryRowData> rows = BuildEntryRows(batch);
    ASSERT_EQ(rows.size(), 4u);

    // Names and file types are separated by ", ".
    EXPECT_EQ(rows[0].m_strItems, "*.txt, *.doc");
    EXPECT_EQ(rows[1].m_strItems, "a, b c");
    // Each row's folder types are its own entry's only.
    EXPECT_EQ(rows[1].m_strFolderTypes, "*.h, *.cpp");
    // Row 1 has folder types too: a join buffer carried over from it would give "*.h, *.cpp, *.o"
    // here.
    EXPECT_EQ(rows[2].m_strFolderTypes, "*.o");
    EXPECT_EQ(rows[3].m_strItems, "");
    EXPECT_EQ(rows[3].m_strFolderTypes, "");

    EXPECT_EQ(rows[0].GetColumnText(0), "/types");
    EXPECT_EQ(rows[0].GetColumnText(1), "/dest/types");
    EXPECT_EQ(rows[1].GetColumnText(2), "a, b c");
    EXPECT_EQ(rows[1].GetColumnText(3), "*.h, *.cpp");
    // Column 4 is the last one. An index past it yields an empty text instead of reading out of
    // range.
    EXPECT_EQ(rows[1].GetColumnText(5), "");

    EXPECT_EQ(rows[0].m_strSubFolders, "Yes");
    EXPECT_EQ(rows[1].m_strSubFolders, "No");
    // The image depends on EF_DELETE: rows 2 and 3 carry it and get the delete image, while
    // EF_FOLDERS alone on row 1 still counts as a copy.
    EXPECT_EQ(rows[0].GetImage(), ENTRY_IMAGE_COPY);
    EXPECT_EQ(rows[1].GetImage(), ENTRY_IMAGE_COPY);
    EXPECT_EQ(rows[2].GetImage(), ENTRY_IMAGE_DELETE);
    EXPECT_EQ(rows[3].GetImage(), ENTRY_IMAGE_DELETE);
    EXPECT_EQ(rows[2].m_dwFlags, EF_FOLDERS | EF_DELETE);
    EXPECT_EQ(rows[2].m_nKind, 1);
    EXPECT_EQ(rows[2].m_nId, 2);
}

TEST(EntryRows, EachNameShowsInItsOwnDecodingAndOnlyCopiesShowADestination)
{
    CBatch batch;
    // A lone \xe9 is not valid UTF-8 and is read as Latin-1, while \xc3\xa9 is the same letter in
    // UTF-8. Source and destination of one entry differ here, so the decoding must be chosen for
    // each text. A hex escape swallows every hex digit after it, so the character that follows
    // must not be one; "s" and the blank below are fine.
    auto pNames = std::make_unique<CDirCopy>("/home/caf\xe9", "/b/r\xc3\xa9sum\xc3\xa9", EF_NO_ATTRIBUTES, 1, 0);
    // Each name has to be decoded before the join. Joined first, the one Latin-1 byte would make
    // the whole text invalid UTF-8, and the second name would be read byte by byte as well.
    pNames->m_lstProcess = {"caf\xe9 latin1.txt", "r\xc3\xa9sum\xc3\xa9.txt"};
    batch.AppendEntry(std::move(pNames));
    // A delete entry keeps the destination its dialog had (as the file stores it), a script none.
    batch.AppendEntry(std::make_unique<CDirCopy>("/code", "/backup/code/temp", EF_DELETE | EF_NO_ATTRIBUTES, 0, 1));
    batch.AppendEntry(std::make_unique<CDirCopy>("/jobs/x.sh", "/stale", EF_DOS_BATCH, 1, 2));
    // GetEntry gives access to the batch's own entry, so the list set here after the append still
    // reaches the row built below.
    batch.GetEntry(1).m_lstProcess = {"*.tmp"};
    const std::vector<EntryRowData> rows = BuildEntryRows(batch);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].GetColumnText(0), "/home/caf\xc3\xa9");
    EXPECT_EQ(rows[0].GetColumnText(1), "/b/r\xc3\xa9sum\xc3\xa9");
    EXPECT_EQ(rows[0].GetColumnText(2), "caf\xc3\xa9 latin1.txt, r\xc3\xa9sum\xc3\xa9.txt");
    EXPECT_EQ(rows[1].GetColumnText(1), "");
    EXPECT_EQ(rows[1].GetColumnText(2), "*.tmp");
    EXPECT_EQ(rows[2].GetColumnText(1), "");
    EXPECT_EQ(batch.GetEntry(1).m_strDest, "/backup/code/temp");   // the entry keeps it
}

// The last column says what the entry does, with its options in short.
TEST(EntryRows, TheActionColumnSaysWhatTheEntryDoes)
{
    struct CCase {
        uint32_t dwFlags;
        int32_t nKind;
        const char* pszAction;
    };
    // The text is a verb, then a colon and the options joined with ", "; without options the colon
    // goes too. EF_NO_ATTRIBUTES suppresses the attributes part even when attribute bits are set,
    // as in the ARCHIVE and SYSTEM case. Without it the part appears even with no attribute
    // chosen, as "none". Scripts show no options: EF_SUBFOLDERS leaves "Script: WSH" unchanged.
    const CCase CASES[] = {
        {EF_NO_ATTRIBUTES, 0, "Copy"},
        {EF_NO_ATTRIBUTES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 0, "Copy: sub folders, structure"},
        {EF_NO_ATTRIBUTES | EF_SYNC | EF_OVERWRITE_READONLY, 1, "Sync: read-only"},
        {EF_NO_ATTRIBUTES | EF_INCREMENTAL | EF_SUBFOLDERS | EF_FOLDERS, 1, "Backup: sub folders"},
        {EF_DELETE | EF_NO_ATTRIBUTES | EF_ALL_BUT, 0, "Delete files: all but"},
        {EF_DELETE | EF_DELETE_FOLDERS | EF_FOLDERS | EF_NO_ATTRIBUTES, 1, "Delete folders"},
        {EF_ATTR_READONLY | EF_ATTR_HIDDEN | EF_ATTR_OR, 1, "Copy: attributes R H (OR)"},
        {EF_ATTR_AND, 0, "Copy: attributes none (AND)"},
        {EF_ATTR_READONLY, 0, "Copy: attributes R"},   // "Add Default" without defaults: matches no file
        {EF_ATTR_ARCHIVE | EF_ATTR_SYSTEM | EF_ATTR_AND | EF_NO_ATTRIBUTES, 0, "Copy"},
        {EF_DOS_BATCH, 1, "Script: batch file"},
        {EF_WSH_SCRIPT | EF_SUBFOLDERS, 1, "Script: WSH"},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszAction);
        // The entry is a temporary that is gone after this statement, so the row must hold its own
        // texts and not refer to the entry's.
        const EntryRowData row = BuildEntryRow(CDirCopy("/s", "/d", c.dwFlags, c.nKind, 0));
        EXPECT_EQ(row.GetColumnText(4), c.pszAction);
    }
}

TEST(EntryRows, ColumnCut)
{
    const std::string strE = "\xC3\xA9"; // é, two bytes in UTF-8
    // 1001 characters in 2002 bytes. The cut must leave 1000 characters, which are 2000 bytes, and
    // then add the dots; a cut counted in bytes would stop at 500 letters.
    std::string strUtf8Over;
    for (int n = 0; n < 1001; ++n)
        strUtf8Over += strE;
    std::string strUtf8Exact;
    for (int n = 0; n < 1000; ++n)
        strUtf8Exact += strE;
    // 999 + 2 = 1001 bytes. Two \xE9 in a row form no UTF-8 sequence, so each byte counts as one
    // character and one of the two survives the cut, unconverted.
    const std::string strLatin1Over = std::string(999, 'a') + "\xE9\xE9"; // not UTF-8: bytes are characters

    struct CCase {
        const char* pszName;
        std::string strText;
        std::string strExpected;
    } cases[] = {
        {"empty", "", ""},
        {"1000 characters are set whole", std::string(1000, 'x'), std::string(1000, 'x')},
        {"1001 characters keep 1000 and get dots", std::string(1001, 'x'), std::string(1000, 'x') + "..."},
        {"1000 two-byte characters are whole", strUtf8Exact, strUtf8Exact},
        {"the cut never splits a character", strUtf8Over, strUtf8Exact + "..."},
        {"invalid UTF-8 is cut by bytes", strLatin1Over, std::string(999, 'a') + "\xE9..."},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CutColumnText(c.strText), c.strExpected);
    }
}

// Five entries "/e0" to "/e4", named after their first row, so the sources left after a removal
// tell which rows went.
class EntryDeletion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two entries share identifier 7, as files written elsewhere may have them.
        const int32_t ids[] = {3, 7, 7, 9, 4};
        for (int n = 0; n < 5; ++n)
            m_batch.AppendEntry(MakeEntry("/e" + std::to_string(n), 0, 1, ids[n]));
        // Cleared after the appends, so that a set flag later on can only come from the removal
        // under test.
        m_batch.SetModifiedFlag(false);
    }
    // Pairs a row with the identifier it holds now. It must be called before the removal, with a
    // row that exists; the bad references further down are written out by hand for that reason.
    CEntryRowRef Row(int nRow) { return {nRow, m_batch.GetEntry(nRow).m_nId}; }
    CBatch m_batch;
};

TEST_F(EntryDeletion, RemovesExactlyTheSelectedRows)
{
    // The result gives the rows as numbered before the removal, highest first. In that order no
    // removal shifts a row still to be taken: with row 1 gone first, row 3 would have become row
    // 2.
    const std::vector<int> removed = RemoveEntriesAtRows(m_batch, {Row(1), Row(3)});
    EXPECT_EQ(removed, (std::vector<int>{3, 1}));
    EXPECT_EQ(Sources(m_batch), (std::vector<std::string>{"/e0", "/e2", "/e4"}));
    EXPECT_TRUE(m_batch.IsModified());
}

TEST_F(EntryDeletion, SecondOfTwoEqualIdentifiers)
{
    // Row 2 holds the second entry with identifier 7; removing by identifier would take row 1's.
    RemoveEntriesAtRows(m_batch, {Row(2)});
    EXPECT_EQ(Sources(m_batch), (std::vector<std::string>{"/e0", "/e1", "/e3", "/e4"}));
}

TEST_F(EntryDeletion, AllRowsInAnyOrder)
{
    const std::vector<int> removed = RemoveEntriesAtRows(m_batch, {Row(0), Row(4), Row(2), Row(1), Row(3)});
    EXPECT_EQ(removed, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(m_batch.GetEntryCount(), 0);
}

TEST_F(EntryDeletion, StaleOrBadRowsRemoveNothingElse)
{
    // A reference counts only if its row exists and still holds its identifier. Row 0 holds 3, not
    // 99; rows -1 and 5 lie outside 0 to 4, although identifiers 3 and 4 exist elsewhere. The
    // repeated {1, 7} must act once: after the first removal row 1 holds "/e2", which also has
    // identifier 7, so a second pass would match and take it.
    const std::vector<int> removed =
        RemoveEntriesAtRows(m_batch, {{0, 99}, {-1, 3}, {5, 4}, {1, 7}, {1, 7}});
    EXPECT_EQ(removed, (std::vector<int>{1}));
    EXPECT_EQ(Sources(m_batch), (std::vector<std::string>{"/e0", "/e2", "/e3", "/e4"}));
}

TEST_F(EntryDeletion, NoRowsChangesNothing)
{
    // An empty selection must not mark the batch as modified either.
    EXPECT_TRUE(RemoveEntriesAtRows(m_batch, {}).empty());
    EXPECT_EQ(m_batch.GetEntryCount(), 5);
    EXPECT_FALSE(m_batch.IsModified());
}
