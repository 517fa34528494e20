// Row states of the lists: clicks and navigation keys, and keeping states in step with row changes.
#include "browser/CListSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Rows = std::vector<int>;

// One row of the gesture table: the calls to make on a fresh ten-row selection and the state they
// must leave. The rows in selected are written in ascending order, since they are compared element
// by element with GetSelectedRows.
struct CGestureCase {
    const char* pszName;
    std::function<void(CListSelection&)> gestures;
    Rows selected;
    int nFocus;
};

} // namespace

TEST(ListSelection, Gestures)
{
    // The focus column matters as much as the rows: focus goes to the row last clicked or moved
    // to, even when that row ends up unselected, and a click below the rows leaves it where it
    // was.
    const std::vector<CGestureCase> cases = {
        {"click selects only the row", [](CListSelection& s) { s.Click(2, false, false); s.Click(4, false, false); },
         {4}, 4},
        {"ctrl-click adds and removes", [](CListSelection& s) {
             // Rows 1, 3 and 5 are selected one after another, then the second ctrl-click on 1
             // takes it out again. That leaves {3, 5}, with the focus on the unselected row 1.
             s.Click(1, false, false); s.Click(3, true, false); s.Click(5, true, false); s.Click(1, true, false);
         }, {3, 5}, 1},
        {"shift-click selects from the anchor", [](CListSelection& s) {
             s.Click(6, false, false); s.Click(3, false, true);
         }, {3, 4, 5, 6}, 3},
        {"shift-click replaces the earlier range", [](CListSelection& s) {
             // The anchor stays at 3 through both shift-clicks: the first selects 3 to 7, the
             // second replaces that with 1 to 3. If a shift-click moved the anchor, the result
             // would run from 1 to 7.
             s.Click(3, false, false); s.Click(7, false, true); s.Click(1, false, true);
         }, {1, 2, 3}, 1},
        {"ctrl-shift-click adds a range", [](CListSelection& s) {
             // The ctrl-click moves the anchor from 0 to 5, so the last click adds 5 to 7 and
             // keeps row 0.
             s.Click(0, false, false); s.Click(5, true, false); s.Click(7, true, true);
         }, {0, 5, 6, 7}, 7},
        {"click below the rows clears", [](CListSelection& s) { s.Click(2, false, false); s.ClickEmpty(false); },
         {}, 2},
        {"ctrl-click below the rows keeps", [](CListSelection& s) { s.Click(2, false, false); s.ClickEmpty(true); },
         {2}, 2},
        {"right click on a selected row keeps the selection", [](CListSelection& s) {
             s.Click(2, false, false); s.Click(4, true, false); s.RightClick(2);
         }, {2, 4}, 2},
        {"right click elsewhere selects only that row", [](CListSelection& s) {
             s.Click(2, false, false); s.Click(4, true, false); s.RightClick(6);
         }, {6}, 6},
        {"arrow moves the selection", [](CListSelection& s) { s.Click(2, false, false); s.MoveFocus(3, false, false); },
         {3}, 3},
        {"shift-arrows extend from the anchor", [](CListSelection& s) {
             // The range goes 4 to 5, 4 to 6 and back to 4 to 5, so moving back towards the anchor
             // must deselect row 6.
             s.Click(4, false, false); s.MoveFocus(5, false, true); s.MoveFocus(6, false, true);
             s.MoveFocus(5, false, true);
         }, {4, 5}, 5},
        {"ctrl-arrow moves only the focus, space selects, ctrl-space toggles", [](CListSelection& s) {
             // Step by step the selection is {1}, then {1, 3} after ctrl-space on 3, {1, 3, 5}
             // after plain space on 5, and {3, 5} after ctrl-space on 1. Plain space therefore
             // adds the focus row without clearing the others.
             s.Click(1, false, false); s.MoveFocus(3, true, false); s.SpaceOnFocus(true);
             s.MoveFocus(5, true, false); s.SpaceOnFocus(false); s.MoveFocus(1, true, false); s.SpaceOnFocus(true);
         }, {3, 5}, 1},
        {"keys clamp to the rows", [](CListSelection& s) { s.MoveFocus(-5, false, false); s.MoveFocus(99, false, true); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9},
        {"a click outside the rows is a click below them", [](CListSelection& s) {
             // With ten rows the last index is 9, so 10 is the first row outside.
             s.Click(3, false, false); s.Click(10, false, false);
         }, {}, 3},
    };
    for (const CGestureCase& c : cases) {
        // Puts the case's name into the failure messages, as all cases share the same assertions.
        SCOPED_TRACE(c.pszName);
        CListSelection selection;
        selection.SetCount(10);
        c.gestures(selection);
        EXPECT_EQ(selection.GetSelectedRows(), c.selected);
        EXPECT_EQ(selection.GetSelectedCount(), static_cast<int>(c.selected.size()));
        EXPECT_EQ(selection.GetFocus(), c.nFocus);
    }
}

TEST(ListSelection, RowChangesKeepStatesWithTheirRows)
{
    CListSelection s;
    s.SetCount(6);
    s.Click(1, false, false);
    s.Click(4, true, false); // focus 4
    // The drop highlight is a state apart from selection and focus. It is set on an unselected row
    // to show that it moves with its row too.
    s.SetDropHighlight(5, true);

    s.DeleteRow(2);          // rows 3.. move up
    EXPECT_EQ(s.GetSelectedRows(), (Rows{1, 3}));
    EXPECT_EQ(s.GetFocus(), 3);
    EXPECT_TRUE(s.IsDropHighlighted(4));

    // The two new rows push everything down by two: {1, 3} becomes {3, 5} and the focus goes from
    // 3 to 5. The new rows start unselected.
    s.InsertRows(0, 2);
    EXPECT_EQ(s.GetSelectedRows(), (Rows{3, 5}));
    EXPECT_EQ(s.GetFocus(), 5);
    EXPECT_FALSE(s.IsSelected(0));

    // There are seven rows here, 0 to 6. After this removal row 5 is the last of six, which is why
    // the next removal has no following row to hand the focus to.
    s.DeleteRow(5);          // the focus row goes: the row taking its place gets the focus
    EXPECT_EQ(s.GetFocus(), 5);
    EXPECT_EQ(s.GetSelectedCount(), 1);
    s.DeleteRow(5);          // the last row goes: the focus moves up
    EXPECT_EQ(s.GetFocus(), 4);

    // Shrinking drops the states of the rows cut off, here selected row 3, and pulls the focus
    // from 4 back to the last remaining row, 1.
    s.SetCount(2);
    EXPECT_EQ(s.GetSelectedRows(), (Rows{}));
    EXPECT_EQ(s.GetSelectedCount(), 0);
    EXPECT_EQ(s.GetFocus(), 1);
    s.Clear();
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_EQ(s.GetFocus(), -1);
    EXPECT_FALSE(s.MoveFocus(0, false, false));
}

TEST(ListSelection, ManyRows)
{
    CListSelection s;
    s.SetCount(100000);
    s.Click(10, false, false);
    s.Click(99990, false, true);
    // Both ends count: 99990 - 10 + 1 = 99981.
    EXPECT_EQ(s.GetSelectedCount(), 99981);
    // The search starts after the row passed in, so -1 begins at the first row and a result of -1
    // means that no selected row follows.
    EXPECT_EQ(s.GetNextSelected(-1), 10);
    EXPECT_EQ(s.GetNextSelected(99990), -1);
    EXPECT_TRUE(s.SelectAll(false));
    EXPECT_EQ(s.GetNextSelected(-1), -1);
}

TEST(ListSelection, DeleteRowsAsDeleteRowWould)
{
    // Removing several rows at once leaves what removing them one by one, highest first, leaves.
    const std::vector<Rows> removals = {{1, 3}, {0, 1, 2}, {9, 8}, {4}, {0, 2, 4, 6, 8}, {}, {3, 3, -1, 42}};
    for (const Rows& lstGone : removals) {
        for (int nFocus : {0, 3, 4, 9}) {
            CListSelection one;
            CListSelection many;
            for (CListSelection* p : {&one, &many}) {
                p->SetCount(10);
                p->Click(2, false, false);
                p->Click(4, true, false);
                p->Click(8, true, false);
                // With ctrl the focus moves without touching the selection, so each focus position
                // is tried with the same selected rows 2, 4 and 8.
                p->MoveFocus(nFocus, true, false);
            }
            Rows lstSorted = lstGone;
            // Sorting through reverse iterators gives descending order, so a removal never shifts
            // a row that is still to be removed. Duplicates must go as well, since a second
            // DeleteRow(3) would take the row that moved into place 3; unique drops only
            // neighbours and so has to follow the sort.
            std::sort(lstSorted.rbegin(), lstSorted.rend());
            lstSorted.erase(std::unique(lstSorted.begin(), lstSorted.end()), lstSorted.end());
            for (int nRow : lstSorted)
                one.DeleteRow(nRow);
            // DeleteRows gets the list as written, unsorted and with duplicates and rows out of
            // range, and has to cope with them itself.
            many.DeleteRows(lstGone);
            EXPECT_EQ(many.GetCount(), one.GetCount());
            EXPECT_EQ(many.GetSelectedRows(), one.GetSelectedRows());
            EXPECT_EQ(many.GetSelectedCount(), one.GetSelectedCount());
            EXPECT_EQ(many.GetFocus(), one.GetFocus()) << "focus " << nFocus;
        }
    }
}
