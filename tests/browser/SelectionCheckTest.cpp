// The file list's selection rule: every branch of the check, the check before a delete command,
// and a table that grows past the 255 slots of a fixed one.
#include "browser/CSelectionCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Rows 0 to 2 are folders, rows 3 to 9 files; beyond that, every even row a folder.
bool IsFolderRow(int nRow)
{
    return nRow < 3 || (nRow >= 10 && nRow % 2 == 0);
}

using R = CSelectionCheck::EResult;

// Kinds are 0 for none yet, 1 for files and 2 for folders; nActed is -1 when no row was acted on.
// The kind before is part of the input: the same mixed rows under Ctrl give WARNING with a kind
// set and FLIPPED with none.
struct CCheckCase {
    const char* pszName;
    int nKindBefore;
    std::vector<int> lstSelected;
    int nActed;
    bool bCtrl;
    R nResult;
    int nKindAfter;
    // Compared in order: the selected rows sorted, then the acted-on row at the end, so {4, 6}
    // with 3 gives {4, 6, 3} and not {3, 4, 6}.
    std::vector<int> lstTable;
};

} // namespace

TEST(SelectionCheckTest, EveryBranch)
{
    const CCheckCase CASES[] = {
        {"nothing selected, no row: an empty table counts as folders", 0, {}, -1, false, R::PASS, 2, {}},
        {"files only", 0, {3, 5}, -1, false, R::PASS, 1, {3, 5}},
        {"folders only", 1, {0, 2}, -1, false, R::PASS, 2, {0, 2}},
        {"the acted-on row goes after the selected ones", 1, {4, 6}, 3, true, R::PASS, 1, {4, 6, 3}},
        {"the acted-on row is not added twice", 1, {3, 4}, 3, false, R::PASS, 1, {3, 4}},
        {"files, Ctrl-click on a folder: the warning", 1, {3, 4}, 0, true, R::WARNING, 0, {3, 4, 0}},
        {"folders, Ctrl-click on a file: the warning", 2, {0}, 5, true, R::WARNING, 0, {0, 5}},
        {"files, plain click on a folder: the kind flips to folders", 1, {3, 4}, 0, false, R::FLIPPED, 2, {3, 4, 0}},
        {"folders, plain click on a file: the kind flips to files", 2, {1}, 7, false, R::FLIPPED, 1, {1, 7}},
        {"no kind yet, mixed with Ctrl: no warning, the first row decides", 0, {4}, 1, true, R::FLIPPED, 1, {4, 1}},
        {"no kind yet, mixed, folder first", 0, {1, 4}, -1, false, R::FLIPPED, 2, {1, 4}},
        {"a keyboard selection mixed before the click is checked too", 1, {0, 3}, -1, true, R::WARNING, 0, {0, 3}},
        {"unsorted input is put in row order", 0, {5, 3}, -1, false, R::PASS, 1, {3, 5}},
    };
    for (const CCheckCase& c : CASES) {
        // A new object for each case, because the kind lives on between calls and would leak into
        // the next case.
        CSelectionCheck check;
        check.SetKind(c.nKindBefore);
        EXPECT_EQ(check.CheckSelection(c.lstSelected, c.nActed, c.bCtrl, IsFolderRow), c.nResult) << c.pszName;
        // A warning ends with kind 0, so the next check starts as if no kind had been chosen; a
        // flip ends with 1 or 2.
        EXPECT_EQ(check.GetKind(), c.nKindAfter) << c.pszName;
        EXPECT_EQ(check.GetTable(), c.lstTable) << c.pszName;
    }
}

TEST(SelectionCheckTest, RightClickOnEmptySpaceKeepsTheKindOfAFileSelection)
{
    CSelectionCheck check;
    check.SetKind(1);
    EXPECT_EQ(check.CheckSelection({3, 4}, -1, false, IsFolderRow), R::PASS);
    EXPECT_EQ(check.GetKind(), 1);
}

// Unlike CheckSelection, this check leaves the kind alone when it fails: mixed rows keep kind 1
// here, where a Ctrl-click warning sets it to 0. An empty selection fails too, although
// CheckSelection passes it as folders.
TEST(SelectionCheckTest, CheckBeforeACommand)
{
    struct CCase {
        const char* pszName;
        int nKindBefore;
        std::vector<int> lstSelected;
        bool bPasses;
        int nKindAfter;
    } const CASES[] = {
        {"files chosen with the keyboard", 0, {3, 4}, true, 1},
        {"folders after a file kind", 1, {0, 1}, true, 2},
        {"mixed: no dialog, the kind stays", 1, {0, 3}, false, 1},
        {"nothing selected", 2, {}, false, 2},
    };
    for (const CCase& c : CASES) {
        CSelectionCheck check;
        check.SetKind(c.nKindBefore);
        EXPECT_EQ(check.CheckForCommand(c.lstSelected, IsFolderRow), c.bPasses) << c.pszName;
        EXPECT_EQ(check.GetKind(), c.nKindAfter) << c.pszName;
    }
}

TEST(SelectionCheckTest, TheTableHoldsMoreThan255Rows)
{
    std::vector<int> lstSelected;
    for (int nRow = 3; nRow < 10; ++nRow)
        lstSelected.push_back(nRow);
    // 500 rows, 11 to 1009; with the 7 rows 3 to 9 and the acted-on row 1011 that makes the 508
    // expected below.
    for (int nRow = 11; nRow < 1011; nRow += 2)
        lstSelected.push_back(nRow); // odd rows from 11 on are files
    CSelectionCheck check;
    // Leaves the kind at files, which the final check relies on: with no kind yet, a Ctrl-click on
    // a folder would give FLIPPED instead of WARNING.
    EXPECT_EQ(check.CheckSelection(lstSelected, 1011, false, IsFolderRow), R::PASS);
    ASSERT_EQ(check.GetCount(), 508);
    EXPECT_EQ(check.GetTable().back(), 1011);
    // A set drops duplicates, so 508 here shows that no row was stored twice.
    EXPECT_EQ(std::set<int>(check.GetTable().begin(), check.GetTable().end()).size(), 508u);
    // A folder far beyond the old limit is still seen.
    EXPECT_EQ(check.CheckSelection(lstSelected, 1012, true, IsFolderRow), R::WARNING);
}
