#include "browser/CListSelection.h"

#include <algorithm>

void CListSelection::SetCount(int nCount)
{
    nCount = std::max(nCount, 0);
    for (int n = nCount; n < GetCount(); ++n) {
        if ((m_lstState[static_cast<size_t>(n)] & STATE_SELECTED) != 0)
            --m_nSelected;
    }
    m_lstState.resize(static_cast<size_t>(nCount), 0);
    if (m_nFocus >= nCount)
        m_nFocus = nCount - 1;
    if (m_nAnchor >= nCount)
        m_nAnchor = nCount - 1;
}

void CListSelection::InsertRows(int nAt, int nCount)
{
    if (nCount <= 0)
        return;
    nAt = std::clamp(nAt, 0, GetCount());
    m_lstState.insert(m_lstState.begin() + nAt, static_cast<size_t>(nCount), 0);
    if (m_nFocus >= nAt)
        m_nFocus += nCount;
    if (m_nAnchor >= nAt)
        m_nAnchor += nCount;
}

void CListSelection::DeleteRow(int nRow)
{
    if (!InRange(nRow))
        return;
    if ((m_lstState[static_cast<size_t>(nRow)] & STATE_SELECTED) != 0)
        --m_nSelected;
    m_lstState.erase(m_lstState.begin() + nRow);
    const int nCount = GetCount();
    if (m_nFocus > nRow || m_nFocus >= nCount)
        --m_nFocus;
    if (m_nAnchor > nRow || m_nAnchor >= nCount)
        --m_nAnchor;
}

void CListSelection::DeleteRows(const std::vector<int>& lstRows)
{
    std::vector<bool> lstGone(m_lstState.size(), false);
    for (int nRow : lstRows) {
        if (InRange(nRow))
            lstGone[static_cast<size_t>(nRow)] = true;
    }
    // A kept row's new index is the number of kept rows before it.
    const auto newIndex = [&](int nOld) {
        int nKept = 0;
        for (int n = 0; n < nOld; ++n)
            nKept += lstGone[static_cast<size_t>(n)] ? 0 : 1;
        return nKept;
    };
    const int nNewFocus = InRange(m_nFocus) ? newIndex(m_nFocus) : -1;
    const int nNewAnchor = InRange(m_nAnchor) ? newIndex(m_nAnchor) : -1;
    size_t nOut = 0;
    m_nSelected = 0;
    for (size_t n = 0; n < m_lstState.size(); ++n) {
        if (lstGone[n])
            continue;
        m_lstState[nOut++] = m_lstState[n];
        if ((m_lstState[n] & STATE_SELECTED) != 0)
            ++m_nSelected;
    }
    m_lstState.resize(nOut);
    const int nCount = GetCount();
    m_nFocus = nNewFocus < 0 ? -1 : std::min(nNewFocus, nCount - 1);
    m_nAnchor = nNewAnchor < 0 ? -1 : std::min(nNewAnchor, nCount - 1);
}

void CListSelection::Clear()
{
    m_lstState.clear();
    m_nSelected = 0;
    m_nFocus = -1;
    m_nAnchor = -1;
}

bool CListSelection::IsSelected(int nRow) const
{
    return InRange(nRow) && (m_lstState[static_cast<size_t>(nRow)] & STATE_SELECTED) != 0;
}

bool CListSelection::Select(int nRow, bool bSelect)
{
    if (!InRange(nRow) || IsSelected(nRow) == bSelect)
        return false;
    uint8_t& state = m_lstState[static_cast<size_t>(nRow)];
    if (bSelect) {
        state |= STATE_SELECTED;
        ++m_nSelected;
    } else {
        state &= static_cast<uint8_t>(~STATE_SELECTED);
        --m_nSelected;
    }
    return true;
}

bool CListSelection::SelectAll(bool bSelect)
{
    if (m_nSelected == (bSelect ? GetCount() : 0))
        return false;
    for (uint8_t& state : m_lstState) {
        if (bSelect)
            state |= STATE_SELECTED;
        else
            state &= static_cast<uint8_t>(~STATE_SELECTED);
    }
    m_nSelected = bSelect ? GetCount() : 0;
    return true;
}

int CListSelection::GetNextSelected(int nAfter) const
{
    if (m_nSelected == 0)
        return -1;
    for (int n = std::max(nAfter + 1, 0); n < GetCount(); ++n) {
        if ((m_lstState[static_cast<size_t>(n)] & STATE_SELECTED) != 0)
            return n;
    }
    return -1;
}

std::vector<int> CListSelection::GetSelectedRows() const
{
    std::vector<int> lstRows;
    lstRows.reserve(static_cast<size_t>(m_nSelected));
    for (int n = GetNextSelected(-1); n >= 0; n = GetNextSelected(n))
        lstRows.push_back(n);
    return lstRows;
}

bool CListSelection::IsDropHighlighted(int nRow) const
{
    return InRange(nRow) && (m_lstState[static_cast<size_t>(nRow)] & STATE_DROP) != 0;
}

bool CListSelection::SetDropHighlight(int nRow, bool bOn)
{
    if (!InRange(nRow) || IsDropHighlighted(nRow) == bOn)
        return false;
    uint8_t& state = m_lstState[static_cast<size_t>(nRow)];
    state = bOn ? static_cast<uint8_t>(state | STATE_DROP) : static_cast<uint8_t>(state & ~STATE_DROP);
    return true;
}

void CListSelection::SetFocus(int nRow)
{
    m_nFocus = InRange(nRow) ? nRow : -1;
}

bool CListSelection::SelectRange(int nFrom, int nTo, bool bKeepOthers)
{
    if (nFrom > nTo)
        std::swap(nFrom, nTo);
    bool bChanged = false;
    if (!bKeepOthers) {
        for (int n = GetNextSelected(-1); n >= 0 && n < nFrom; n = GetNextSelected(n))
            bChanged |= Select(n, false);
        for (int n = GetNextSelected(nTo); n >= 0; n = GetNextSelected(n))
            bChanged |= Select(n, false);
    }
    for (int n = nFrom; n <= nTo; ++n)
        bChanged |= Select(n, true);
    return bChanged;
}

bool CListSelection::Click(int nRow, bool bCtrl, bool bShift)
{
    if (!InRange(nRow))
        return ClickEmpty(bCtrl);
    bool bChanged = false;
    if (bShift && InRange(m_nAnchor)) {
        bChanged = SelectRange(m_nAnchor, nRow, bCtrl);
    } else if (bCtrl) {
        bChanged = Select(nRow, !IsSelected(nRow));
        m_nAnchor = nRow;
    } else {
        bChanged = SelectRange(nRow, nRow, false);
        m_nAnchor = nRow;
    }
    bChanged |= m_nFocus != nRow;
    m_nFocus = nRow;
    return bChanged;
}

bool CListSelection::RightClick(int nRow)
{
    if (!InRange(nRow))
        return false;
    bool bChanged = false;
    if (!IsSelected(nRow)) {
        bChanged = SelectRange(nRow, nRow, false);
        m_nAnchor = nRow;
    }
    bChanged |= m_nFocus != nRow;
    m_nFocus = nRow;
    return bChanged;
}

bool CListSelection::ClickEmpty(bool bCtrl)
{
    return bCtrl ? false : SelectAll(false);
}

bool CListSelection::MoveFocus(int nRow, bool bCtrl, bool bShift)
{
    if (GetCount() == 0)
        return false;
    nRow = std::clamp(nRow, 0, GetCount() - 1);
    bool bChanged = m_nFocus != nRow;
    if (bShift) {
        if (!InRange(m_nAnchor))
            m_nAnchor = InRange(m_nFocus) ? m_nFocus : nRow;
        bChanged |= SelectRange(m_nAnchor, nRow, bCtrl);
    } else if (!bCtrl) {
        bChanged |= SelectRange(nRow, nRow, false);
        m_nAnchor = nRow;
    }
    m_nFocus = nRow;
    return bChanged;
}

bool CListSelection::SpaceOnFocus(bool bCtrl)
{
    if (!InRange(m_nFocus))
        return false;
    m_nAnchor = m_nFocus;
    return Select(m_nFocus, bCtrl ? !IsSelected(m_nFocus) : true);
}
