// The tree's drag rules: the hover count that opens a folder after two seconds, the scroll zones,
// and which command a drop or a drop-menu choice leads to.
#include "browser/CDragHover.h"
#include "browser/TreeDropRules.h"

#include <gtest/gtest.h>

TEST(TreeDropRulesTest, HoverOpensOnTheThirdCountAndRestartsOnAnotherItem)
{
    CDragHover hover;
    // First item hovered: the timer starts.
    CDragHover::COver over = hover.Over(true, true);
    EXPECT_TRUE(over.bStopTimer);
    EXPECT_TRUE(over.bStartTimer);
    hover.TimerStarted(true);
    EXPECT_EQ(hover.GetTicks(), 1);
    // Moving over the same item does not restart it.
    over = hover.Over(false, true);
    EXPECT_FALSE(over.bStopTimer);
    EXPECT_FALSE(over.bStartTimer);
    EXPECT_FALSE(hover.Tick());
    EXPECT_EQ(hover.GetTicks(), 2);
    // Another item: the count starts over.
    over = hover.Over(true, true);
    EXPECT_TRUE(over.bStopTimer);
    EXPECT_TRUE(over.bStartTimer);
    hover.TimerStarted(true);
    EXPECT_FALSE(hover.Tick());
    EXPECT_TRUE(hover.Tick()); // two seconds on the same item
    EXPECT_EQ(hover.GetTicks(), 0);
    // The count is over; the next drag-over on the item starts the timer again.
    EXPECT_TRUE(hover.Over(false, true).bStartTimer);
}

TEST(TreeDropRulesTest, HoverEdgeCases)
{
    CDragHover hover;
    // Empty space: no timer.
    EXPECT_FALSE(hover.Over(false, false).bStartTimer);
    // A timer that did not start leaves the count at 0, so the next drag-over tries again.
    EXPECT_TRUE(hover.Over(true, true).bStartTimer);
    hover.TimerStarted(false);
    EXPECT_EQ(hover.GetTicks(), 0);
    EXPECT_TRUE(hover.Over(false, true).bStartTimer);
    // A tick after the drag left changes nothing.
    hover.TimerStarted(true);
    hover.Reset();
    EXPECT_FALSE(hover.Tick());
    EXPECT_EQ(hover.GetTicks(), 0);
}

TEST(TreeDropRulesTest, ScrollZones)
{
    struct CCase {
        int y;
        EDragScroll nZone;
    } const CASES[] = {
        {-1, EDragScroll::NONE}, {0, EDragScroll::LINE_UP}, {18, EDragScroll::LINE_UP},
        {19, EDragScroll::NONE}, {181, EDragScroll::NONE}, {182, EDragScroll::LINE_DOWN},
        {200, EDragScroll::LINE_DOWN}, {201, EDragScroll::NONE},
    };
    for (const CCase& c : CASES)
        EXPECT_EQ(DragScrollZone(c.y, 18, 200), c.nZone) << c.y;
    // A tree shorter than two rows scrolls up first.
    EXPECT_EQ(DragScrollZone(10, 18, 20), EDragScroll::LINE_UP);
}

TEST(TreeDropRulesTest, DropCommands)
{
    EXPECT_EQ(LeftDropCommand("Fa.txt"), EDropCommand::COPY);
    EXPECT_EQ(LeftDropCommand("D/home"), EDropCommand::FILE_TYPES_TO_TREE);
    EXPECT_EQ(DropMenuCommand(ID_DROP_ADD_FILE_TYPES, "Fa.txt"), EDropCommand::COPY);
    EXPECT_EQ(DropMenuCommand(ID_DROP_ADD_FILE_TYPES, "D/home"), EDropCommand::FILE_TYPES);
    EXPECT_EQ(DropMenuCommand(ID_DROP_ADD_DEFAULT, "Fa.txt"), EDropCommand::DEFAULT);
    EXPECT_EQ(DropMenuCommand(ID_DROP_ADD_ALL_DEFAULTS, "D/home"), EDropCommand::ALL_TYPES_DEFAULT);
    EXPECT_EQ(DropMenuCommand(0, "D/home"), EDropCommand::NONE);
    EXPECT_STREQ(BrowserMenuText(ID_DROP_ADD_ALL_DEFAULTS), "Add *.* with defaults");
    EXPECT_STREQ(BrowserMenuText(ID_LIST_DELETE_SETUP), "Delete Folder/File Setup");
}

TEST(TreeDropRulesTest, FolderDropWarnings)
{
    using W = EFolderDropWarning;
    struct CCase {
        const char* pszDragged;
        const char* pszTarget;
        W nWarning;
    } const CASES[] = {
        {"/home/a", "/home/a", W::SAME_FOLDER},
        {"/home/a", "/home/a/b", W::SUB_FOLDER},
        {"/home/a", "/home/a/b/c", W::SUB_FOLDER},
        {"/home/a", "/home/ab", W::NONE},        // only begins like it
        {"/home/a", "/home", W::NONE},           // its parent
        {"/home/a", "/other", W::NONE},
        {"/", "/home", W::SUB_FOLDER},
        {"/", "/", W::SAME_FOLDER},
        {"", "/home", W::NONE},
        {"/home/a", "", W::NONE},
    };
    for (const CCase& c : CASES)
        EXPECT_EQ(FolderDropWarning(c.pszDragged, c.pszTarget), c.nWarning) << c.pszDragged << " " << c.pszTarget;
    EXPECT_EQ(SubFolderDropWarningText("/home/a/b"),
              "Warning you are trying to copy into a sub folder of the same directory: /home/a/b");
}
