/*
 * Sorts the selected rows into a table, tests whether files and folders meet in it, and moves the
 * selection kind accordingly; the kind lasts from one check to the next and so steers the next
 * mixed gesture.
 */
#include "browser/CSelectionCheck.h"

#include <algorithm>

void CSelectionCheck::Rebuild(const std::vector<int>& lstSelected)
{
    m_lstSelTable = lstSelected;
    std::sort(m_lstSelTable.begin(), m_lstSelTable.end());
}

bool CSelectionCheck::IsMixed(const IsFolderFn& fnIsFolder, bool& bFirstFolder) const
{
    bFirstFolder = m_lstSelTable.empty() || fnIsFolder(m_lstSelTable.front());
    for (size_t n = 1; n < m_lstSelTable.size(); ++n) {
        if (fnIsFolder(m_lstSelTable[n]) != bFirstFolder)
            return true;
    }
    return false;
}

CSelectionCheck::EResult CSelectionCheck::CheckSelection(const std::vector<int>& lstSelected, int nActedRow, bool bCtrl,
                                                         const IsFolderFn& fnIsFolder)
{
    Rebuild(lstSelected);
    // The acted-on row goes last, after the sorted rows, so it sets bFirstFolder only when nothing
    // else is selected.
    if (nActedRow >= 0 && std::find(m_lstSelTable.begin(), m_lstSelTable.end(), nActedRow) == m_lstSelTable.end())
        m_lstSelTable.push_back(nActedRow);

    bool bFirstFolder = true;
    if (!IsMixed(fnIsFolder, bFirstFolder)) {
        m_nSelKind = bFirstFolder ? KIND_FOLDERS : KIND_FILES;
        return EResult::PASS;
    }
    if (m_nSelKind != KIND_NONE && bCtrl) {
        m_nSelKind = KIND_NONE;
        return EResult::WARNING;
    }
    // With kind KIND_FILES, a mixed click without Ctrl gives KIND_FOLDERS, and the next one
    // KIND_FILES again. From KIND_NONE, as after a warning, the first row decides, even with Ctrl.
    if (m_nSelKind == KIND_FILES)
        m_nSelKind = KIND_FOLDERS;
    else if (m_nSelKind == KIND_FOLDERS)
        m_nSelKind = KIND_FILES;
    else
        m_nSelKind = bFirstFolder ? KIND_FOLDERS : KIND_FILES;
    return EResult::FLIPPED;
}

bool CSelectionCheck::CheckForCommand(const std::vector<int>& lstSelected, const IsFolderFn& fnIsFolder)
{
    Rebuild(lstSelected);
    bool bFirstFolder = true;
    if (m_lstSelTable.empty() || IsMixed(fnIsFolder, bFirstFolder))
        return false;
    m_nSelKind = bFirstFolder ? KIND_FOLDERS : KIND_FILES;
    return true;
}
