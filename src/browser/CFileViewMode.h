#pragma once
// The file list's presentation as the view commands change it: the view type (the two type bits
// of the list's style: 0 large icons, 1 report, 2 small icons, 3 list) and full-row selection,
// which in report type tells the row-detail view (on) from the plain report (off). Commands 110 to
// 114 choose a presentation, 32789 (the Views button) steps through the five, and the profile's
// "ViewStyle" and "FullRowSel" come in at creation and go out at destruction. No window code.
class CFileViewMode {
public:
    static constexpr int TYPE_LARGE_ICON = 0;
    static constexpr int TYPE_REPORT = 1;
    static constexpr int TYPE_SMALL_ICON = 2;
    static constexpr int TYPE_LIST = 3;

    // Report type, full-row selection off, as before creation.
    CFileViewMode() = default;

    // From the profile at creation: only the two low bits of "ViewStyle"; any "FullRowSel" other
    // than 0 means on, and that stored value is what is saved again until a command changes it.
    void Load(int nViewStyle, int nFullRowSel);

    int GetType() const { return m_nType; }
    bool IsFullRow() const { return m_bFullRow; }

    // 110 to 114; false for any other number. The state may be unchanged (already shown).
    bool OnViewCommand(int nId);
    // 32789: large icons, small icons, list, report, row detail, and round again (full-row
    // selection stays on in large icons and matters again only in report type).
    void Cycle();
    // The check mark of 110 to 114.
    bool IsChecked(int nId) const;

    // The values written at destruction: "ViewStyle" (0 to 3) and "FullRowSel" (0 off, 1 turned on
    // by a command, or the stored value while no command has set full-row selection).
    int GetViewStyleToSave() const { return m_nType; }
    int GetFullRowSelToSave() const { return m_nFullRowValue; }
    // The column widths are saved only from report type.
    bool SavesColumnWidths() const { return m_nType == TYPE_REPORT; }

private:
    void SetFullRow(bool bOn);

    int m_nType = TYPE_REPORT;
    bool m_bFullRow = false;
    int m_nFullRowValue = 0;
};
