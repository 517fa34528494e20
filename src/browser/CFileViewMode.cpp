#include "browser/CFileViewMode.h"

namespace {

constexpr int ID_LARGE = 110;
constexpr int ID_SMALL = 111;
constexpr int ID_LIST = 112;
constexpr int ID_REPORT = 113;
constexpr int ID_ROW_DETAIL = 114;

} // namespace

void CFileViewMode::Load(int nViewStyle, int nFullRowSel)
{
    m_nType = nViewStyle & 3;
    m_bFullRow = nFullRowSel != 0;
    m_nFullRowValue = nFullRowSel;
}

void CFileViewMode::SetFullRow(bool bOn)
{
    m_bFullRow = bOn;
    m_nFullRowValue = bOn ? 1 : 0;
}

bool CFileViewMode::OnViewCommand(int nId)
{
    switch (nId) {
    case ID_LARGE:
        m_nType = TYPE_LARGE_ICON;
        return true;
    case ID_SMALL:
        m_nType = TYPE_SMALL_ICON;
        return true;
    case ID_LIST:
        m_nType = TYPE_LIST;
        return true;
    case ID_REPORT:
    case ID_ROW_DETAIL: {
        const bool bOn = nId == ID_ROW_DETAIL;
        if (m_nType == TYPE_REPORT && m_bFullRow == bOn)
            return true;
        SetFullRow(bOn);
        m_nType = TYPE_REPORT;
        return true;
    }
    default:
        return false;
    }
}

void CFileViewMode::Cycle()
{
    switch (m_nType) {
    case TYPE_LARGE_ICON:
        m_nType = TYPE_SMALL_ICON;
        break;
    case TYPE_SMALL_ICON:
        m_nType = TYPE_LIST;
        break;
    case TYPE_LIST:
        SetFullRow(false);
        m_nType = TYPE_REPORT;
        break;
    default:
        if (m_bFullRow)
            m_nType = TYPE_LARGE_ICON;
        else
            SetFullRow(true);
        break;
    }
}

bool CFileViewMode::IsChecked(int nId) const
{
    switch (nId) {
    case ID_LARGE:
        return m_nType == TYPE_LARGE_ICON;
    case ID_SMALL:
        return m_nType == TYPE_SMALL_ICON;
    case ID_LIST:
        return m_nType == TYPE_LIST;
    case ID_REPORT:
        return m_nType == TYPE_REPORT && !m_bFullRow;
    case ID_ROW_DETAIL:
        return m_nType == TYPE_REPORT && m_bFullRow;
    default:
        return false;
    }
}
