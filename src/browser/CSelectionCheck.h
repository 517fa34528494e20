#pragma once
// The file list's selection rule: files and folders are not chosen together. Keeps the selection
// table (the rows of the selection in the order the rules put them) and the selection kind, and
// decides what a click, a right click or a drag on a row does to them. The table grows with the
// selection (no fixed number of slots). No window code; the list asks whether a row is a folder.
#include <functional>
#include <vector>

class CSelectionCheck {
public:
    static constexpr int KIND_NONE = 0;
    static constexpr int KIND_FILES = 1;
    static constexpr int KIND_FOLDERS = 2;

    enum class EResult {
        PASS,      // not mixed: the kind is that of the rows
        FLIPPED,   // mixed, no Ctrl (or no kind yet): the kind changed, no box
        WARNING,   // mixed while adding with Ctrl: the caller shows the selection warning and refills
    };

    using IsFolderFn = std::function<bool(int nRow)>;

    // The check of a gesture on a row: the rows selected now (ascending) and then the acted-on row
    // (-1: none) go into the table; a mixed table fails. After WARNING the kind is KIND_NONE.
    EResult CheckSelection(const std::vector<int>& lstSelected, int nActedRow, bool bCtrl, const IsFolderFn& fnIsFolder);

    // The check before a delete setup is sent for a selection made with any means (the keyboard
    // too): true when the selected rows are all files or all folders (the kind follows them); false
    // for a mixed or empty selection, which leaves the kind as it was.
    bool CheckForCommand(const std::vector<int>& lstSelected, const IsFolderFn& fnIsFolder);

    // Fills the table with the rows selected now, with no acted-on row and no kind check.
    void Rebuild(const std::vector<int>& lstSelected);

    const std::vector<int>& GetTable() const { return m_lstSelTable; }
    int GetCount() const { return static_cast<int>(m_lstSelTable.size()); }
    int GetKind() const { return m_nSelKind; }
    void SetKind(int nKind) { m_nSelKind = nKind; }

private:
    // True when the table holds both files and folders; bFirstFolder is the first row's kind (an
    // empty table counts as folders).
    bool IsMixed(const IsFolderFn& fnIsFolder, bool& bFirstFolder) const;

    std::vector<int> m_lstSelTable;
    int m_nSelKind = KIND_NONE;
};
