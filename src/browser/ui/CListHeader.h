#pragma once
// The column header of CListViewEx: a wxHeaderCtrl whose column list we keep ourselves (the
// control only asks for it). It reports width changes to its list and scrolls with the rows.
#include <wx/headerctrl.h>

#include <functional>
#include <vector>

class CListHeader : public wxHeaderCtrl {
public:
    // `onWidth(column, width, bFinal)` runs while a column is dragged wider or narrower and when the
    // drag ends.
    CListHeader(wxWindow* pParent, std::function<void(int, int, bool)> onWidth);

    int GetColumnCount() const { return static_cast<int>(m_lstColumns.size()); }
    void InsertListColumn(int nAt, const wxString& strTitle, int nWidth, wxAlignment nAlign);
    int GetColumnWidth(int nColumn) const;
    wxAlignment GetColumnAlign(int nColumn) const;
    wxString GetColumnTitle(int nColumn) const;
    void SetColumnWidth(int nColumn, int nWidth);
    // The horizontal scroll position of the rows below, in pixels.
    void SetScrollOffset(int nOffset);

protected:
    const wxHeaderColumn& GetColumn(unsigned int nIndex) const override;

private:
    void OnResizing(wxHeaderCtrlEvent& event);
    void OnEndResize(wxHeaderCtrlEvent& event);

    std::vector<wxHeaderColumnSimple> m_lstColumns;
    std::function<void(int, int, bool)> m_onWidth;
    int m_nScrollOffset = 0;
};
