// The file list's presentations: commands 110 to 114, the Views button's cycle, the check marks
// and what is written back to the profile.
#include "browser/CFileViewMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int LARGE = CFileViewMode::TYPE_LARGE_ICON;
constexpr int REPORT = CFileViewMode::TYPE_REPORT;
constexpr int SMALL = CFileViewMode::TYPE_SMALL_ICON;
constexpr int LIST = CFileViewMode::TYPE_LIST;

// The one checked command of 110 to 114.
int Checked(const CFileViewMode& mode)
{
    int nChecked = 0;
    for (int nId = 110; nId <= 114; ++nId) {
        if (mode.IsChecked(nId)) {
            EXPECT_EQ(nChecked, 0) << "two check marks";
            nChecked = nId;
        }
    }
    return nChecked;
}

} // namespace

TEST(FileViewMode, LoadTakesTheLowBitsAndAnyNonZeroFullRow)
{
    struct {
        int nViewStyle;
        int nFullRowSel;
        int nType;
        bool bFullRow;
        int nChecked;
    } const cases[] = {
        {1, 0, REPORT, false, 113},
        {1, 1, REPORT, true, 114},
        {1, -7, REPORT, true, 114},
        {0, 0, LARGE, false, 110},
        {2, 5, SMALL, true, 111},
        {7, 0, LIST, false, 112},     // only the two low bits
        {0x105, 0, REPORT, false, 113},
    };
    for (const auto& c : cases) {
        CFileViewMode mode;
        mode.Load(c.nViewStyle, c.nFullRowSel);
        EXPECT_EQ(mode.GetType(), c.nType) << c.nViewStyle;
        EXPECT_EQ(mode.IsFullRow(), c.bFullRow) << c.nFullRowSel;
        EXPECT_EQ(Checked(mode), c.nChecked) << c.nViewStyle << "/" << c.nFullRowSel;
        // Saved back as read until a command changes full-row selection.
        EXPECT_EQ(mode.GetFullRowSelToSave(), c.nFullRowSel);
        EXPECT_EQ(mode.GetViewStyleToSave(), c.nViewStyle & 3);
        EXPECT_EQ(mode.SavesColumnWidths(), c.nType == REPORT);
    }
}

TEST(FileViewMode, CommandsChooseEachPresentation)
{
    // From each start, each command: the presentation and the "FullRowSel" value saved after it.
    struct {
        int nStartStyle;
        int nStartFullRow;
        int nId;
        int nType;
        bool bFullRow;
        int nSaved;
    } const cases[] = {
        {1, 0, 110, LARGE, false, 0},
        {1, 9, 110, LARGE, true, 9},      // a type change leaves full-row selection as it was
        {1, 9, 111, SMALL, true, 9},
        {1, 9, 112, LIST, true, 9},
        {1, 9, 113, REPORT, false, 0},
        {1, 9, 114, REPORT, true, 9},     // already the row-detail view: nothing changes
        {1, 0, 114, REPORT, true, 1},
        {0, 0, 113, REPORT, false, 0},
        {0, 3, 113, REPORT, false, 0},
        {0, 3, 114, REPORT, true, 1},     // turned on by a command: 1
        {3, 0, 114, REPORT, true, 1},
        {2, 0, 111, SMALL, false, 0},
    };
    for (const auto& c : cases) {
        CFileViewMode mode;
        mode.Load(c.nStartStyle, c.nStartFullRow);
        EXPECT_TRUE(mode.OnViewCommand(c.nId));
        EXPECT_EQ(mode.GetType(), c.nType) << c.nId;
        EXPECT_EQ(mode.IsFullRow(), c.bFullRow) << c.nId;
        EXPECT_EQ(mode.GetFullRowSelToSave(), c.nSaved) << c.nStartStyle << "/" << c.nStartFullRow << " " << c.nId;
        EXPECT_EQ(Checked(mode), c.nId);
    }
    CFileViewMode mode;
    EXPECT_FALSE(mode.OnViewCommand(109));
    EXPECT_FALSE(mode.OnViewCommand(115));
    EXPECT_FALSE(mode.OnViewCommand(32789));
}

TEST(FileViewMode, ViewsButtonCyclesThroughTheFive)
{
    CFileViewMode mode;
    mode.Load(0, 0);
    std::vector<int> lstChecked;
    for (int n = 0; n < 10; ++n) {
        mode.Cycle();
        lstChecked.push_back(Checked(mode));
    }
    EXPECT_EQ(lstChecked, (std::vector<int>{111, 112, 113, 114, 110, 111, 112, 113, 114, 110}));
    // Back in large icons full-row selection stays on (turned on by the cycle: saved as 1).
    EXPECT_EQ(mode.GetType(), LARGE);
    EXPECT_TRUE(mode.IsFullRow());
    EXPECT_EQ(mode.GetFullRowSelToSave(), 1);

    // From the list the cycle goes to the plain report even when full-row selection was on.
    CFileViewMode fromList;
    fromList.Load(3, 1);
    fromList.Cycle();
    EXPECT_EQ(Checked(fromList), 113);
    EXPECT_EQ(fromList.GetFullRowSelToSave(), 0);
}
