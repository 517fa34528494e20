/*
 * Holds the columns in m_lstColumns, which the wxHeaderCtrl reads through GetColumn. Changes made
 * by code are announced to the control, while the user's drags arrive as events, are stored and
 * then passed to m_onWidth.
 */
#include "browser/ui/CListHeader.h"

#include <algorithm>

// Style 0 leaves out wxHD_ALLOW_REORDER, so the user cannot reorder columns.
CListHeader::CListHeader(wxWindow* pParent, std::function<void(int, int, bool)> onWidth)
    : wxHeaderCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0)
    , m_onWidth(std::move(onWidth))
{
    Bind(wxEVT_HEADER_RESIZING, &CListHeader::OnResizing, this);
    Bind(wxEVT_HEADER_END_RESIZE, &CListHeader::OnEndResize, this);
}

void CListHeader::InsertListColumn(int nAt, const wxString& strTitle, int nWidth, wxAlignment nAlign)
{
    // With 3 columns, -1 inserts first and 9 last.
    nAt = std::clamp(nAt, 0, GetColumnCount());
    wxHeaderColumnSimple column(strTitle, std::max(nWidth, 0), nAlign, wxCOL_RESIZABLE);
    column.SetMinWidth(0);
    m_lstColumns.insert(m_lstColumns.begin() + nAt, column);
    // Only after the insertion, because the control may ask GetColumn for the new column at once.
    SetColumnCount(static_cast<unsigned int>(m_lstColumns.size()));
}

int CListHeader::GetColumnWidth(int nColumn) const
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return 0;
    return m_lstColumns[static_cast<size_t>(nColumn)].GetWidth();
}

wxAlignment CListHeader::GetColumnAlign(int nColumn) const
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return wxALIGN_LEFT;
    return m_lstColumns[static_cast<size_t>(nColumn)].GetAlignment();
}

wxString CListHeader::GetColumnTitle(int nColumn) const
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return wxString();
    return m_lstColumns[static_cast<size_t>(nColumn)].GetTitle();
}

void CListHeader::SetColumnWidth(int nColumn, int nWidth)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return;
    m_lstColumns[static_cast<size_t>(nColumn)].SetWidth(std::max(nWidth, 0));
    UpdateColumn(static_cast<unsigned int>(nColumn));
}

void CListHeader::SetScrollOffset(int nOffset)
{
    if (nOffset == m_nScrollOffset)
        return;
    // The header scrolls by differences: a positive dx moves its contents right.
    ScrollWindow(m_nScrollOffset - nOffset, 0);
    m_nScrollOffset = nOffset;
}

const wxHeaderColumn& CListHeader::GetColumn(unsigned int nIndex) const
{
    // Unchecked: the index must stay below the count given to SetColumnCount.
    return m_lstColumns[nIndex];
}

void CListHeader::OnResizing(wxHeaderCtrlEvent& event)
{
    const int nColumn = event.GetColumn();
    m_lstColumns[static_cast<size_t>(nColumn)].SetWidth(std::max(event.GetWidth(), 0));
    if (m_onWidth)
        m_onWidth(nColumn, GetColumnWidth(nColumn), false);
}

void CListHeader::OnEndResize(wxHeaderCtrlEvent& event)
{
    const int nColumn = event.GetColumn();
    // Unlike OnResizing, this also calls UpdateColumn, so the control takes over the stored,
    // non-negative width.
    SetColumnWidth(nColumn, event.GetWidth());
    if (m_onWidth)
        m_onWidth(nColumn, GetColumnWidth(nColumn), true);
}
