#pragma once
// The row states of a list that the list itself keeps (selected, drop-highlighted), the focus row,
// the anchor of range selections, and how clicks and navigation keys change them, as the report
// lists of the program behave. Holds no row data: the owner keeps its own records by row index.
// User-interface thread only.
#include <cstdint>
#include <vector>

class CListSelection {
public:
    // The row count; rows that stay keep their states, the focus and anchor are kept in range.
    void SetCount(int nCount);
    int GetCount() const { return static_cast<int>(m_lstState.size()); }
    // Rows inserted before nAt (nAt == count appends) start unselected; later rows move down.
    void InsertRows(int nAt, int nCount);
    // Removes one row; later rows move up. The focus stays on the row that takes its place.
    void DeleteRow(int nRow);
    // Removes several rows at once (any order, duplicates and rows out of range ignored), in one
    // pass however many there are; the focus and anchor move as DeleteRow would move them.
    void DeleteRows(const std::vector<int>& lstRows);
    // No rows, no focus, no anchor.
    void Clear();

    bool IsSelected(int nRow) const;
    // True when the state changed.
    bool Select(int nRow, bool bSelect);
    // Selects or clears every row; true when any state changed.
    bool SelectAll(bool bSelect);
    int GetSelectedCount() const { return m_nSelected; }
    // The first selected row after nAfter (-1 starts at the top), or -1.
    int GetNextSelected(int nAfter) const;
    std::vector<int> GetSelectedRows() const;

    bool IsDropHighlighted(int nRow) const;
    bool SetDropHighlight(int nRow, bool bOn);

    // The row with the focus mark, or -1.
    int GetFocus() const { return m_nFocus; }
    void SetFocus(int nRow);

    // A left click on a row: alone selects only it; Ctrl toggles it; Shift selects the range from
    // the anchor (replacing the selection, or adding to it with Ctrl as well). The focus moves to
    // the row; the anchor too, except with Shift. True when any state changed.
    bool Click(int nRow, bool bCtrl, bool bShift);
    // A right click: a row that is not selected becomes the only selection; the focus moves to it.
    bool RightClick(int nRow);
    // A click below the last row: clears the selection (unless Ctrl is held).
    bool ClickEmpty(bool bCtrl);
    // A navigation key that moves the focus to nRow (clamped to the rows): alone selects only that
    // row; Shift selects the range from the anchor; Ctrl moves the focus and leaves the selection.
    bool MoveFocus(int nRow, bool bCtrl, bool bShift);
    // Space: selects the focus row; with Ctrl, toggles it.
    bool SpaceOnFocus(bool bCtrl);

private:
    static constexpr uint8_t STATE_SELECTED = 0x1;
    static constexpr uint8_t STATE_DROP = 0x2;

    bool SelectRange(int nFrom, int nTo, bool bKeepOthers);
    bool InRange(int nRow) const { return nRow >= 0 && nRow < GetCount(); }

    std::vector<uint8_t> m_lstState;
    int m_nSelected = 0;
    int m_nFocus = -1;
    int m_nAnchor = -1;
};
