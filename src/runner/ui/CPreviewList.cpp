/*
 * Shows preview rows as a table built from a header control, a virtual list box and a horizontal
 * scroll bar. The list holds no row text: it keeps a reference to the row store and a pointer to
 * the caller's vector of indexes, and looks up each cell when it is painted. Column widths live in
 * the header, and the rows read them on every draw, so a width change needs a repaint. m_nScrollX
 * is the shared horizontal offset, which the header and the rows must follow together. Header
 * clicks go to the owner's handler, which sorts and then calls ViewChanged.
 */
#include "runner/ui/CPreviewList.h"

#include "resources/DisplayText.h"
#include "runner/PreviewExport.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/headerctrl.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// Title, starting width in pixels, and whether header and cells are aligned to the right.
struct CColumn {
    const char* m_pszTitle;
    int m_nWidth;
    bool m_bRight;
};

// Indexed by EPreviewColumn, so the order here must match the enum; GetCellText chooses the text
// by the same value.
const CColumn COLUMNS[PREVIEW_COLUMN_COUNT] = {
    {"#", 55, true},           {"Entry", 45, true},          {"Action", 150, false},
    {"Source", 250, false},    {"Destination", 250, false},  {"Size", 75, true},
    {"Source time", 150, false}, {"Destination time", 150, false}, {"Note", 200, false},
};

// Groups of three digits ("1,234,567").
wxString Grouped(uint64_t qwValue)
{
    std::string strDigits = std::to_string(qwValue);
    // Works from the right, so positions still to come do not shift: "1234567" gets a comma at 4,
    // then at 1. The index is signed because a number of one or two digits starts it below zero,
    // and the loop is then skipped.
    for (int n = static_cast<int>(strDigits.size()) - 3; n > 0; n -= 3)
        strDigits.insert(static_cast<size_t>(n), 1, ',');
    return wxString::FromAscii(strDigits.c_str());
}

// Shortens the view without copying, so the result is valid only as long as the text passed in.
std::string_view WithoutLineEnd(std::string_view strText)
{
    while (!strText.empty() && (strText.back() == '\n' || strText.back() == '\r'))
        strText.remove_suffix(1);
    return strText;
}

} // namespace

// The header: its columns are kept here (wxHeaderCtrl asks for them), widths follow the mouse.
class CPreviewHeader : public wxHeaderCtrl {
public:
    // The columns are filled in before SetColumnCount, since from then on the control may ask
    // GetColumn for any of them.
    explicit CPreviewHeader(wxWindow* pParent) : wxHeaderCtrl(pParent)
    {
        for (const CColumn& column : COLUMNS)
            m_lstColumns.emplace_back(column.m_pszTitle, column.m_nWidth, column.m_bRight ? wxALIGN_RIGHT : wxALIGN_LEFT,
                                      wxCOL_RESIZABLE | wxCOL_SORTABLE);
        SetColumnCount(static_cast<unsigned>(m_lstColumns.size()));
    }

    const wxHeaderColumn& GetColumn(unsigned int nIndex) const override { return m_lstColumns[nIndex]; }
    const wxHeaderColumnSimple& Column(int nColumn) const { return m_lstColumns[static_cast<size_t>(nColumn)]; }
    int GetWidth(int nColumn) const { return m_lstColumns[static_cast<size_t>(nColumn)].GetWidth(); }
    // A width below 20 is raised to 20, so a column dragged shut can still be seen and grabbed.
    // UpdateColumn makes the control read the changed column again.
    void SetWidth(int nColumn, int nWidth)
    {
        m_lstColumns[static_cast<size_t>(nColumn)].SetWidth(std::max(nWidth, 20));
        UpdateColumn(static_cast<unsigned>(nColumn));
    }
    // One column is the sort key at a time: the others lose the mark in the same pass, and each is
    // redrawn.
    void SetSort(int nColumn, bool bAscending)
    {
        for (size_t n = 0; n < m_lstColumns.size(); ++n) {
            if (static_cast<int>(n) == nColumn)
                m_lstColumns[n].SetSortOrder(bAscending);   // makes it the sort key too
            else
                m_lstColumns[n].UnsetAsSortKey();
            UpdateColumn(static_cast<unsigned>(n));
        }
    }

protected:
    // wxHeaderCtrl calls this on a double click on a column's edge, with the width the title
    // needs; the cells are not measured. True reports that the width was changed.
    bool UpdateColumnWidthToFit(unsigned int nIndex, int nWidth) override
    {
        SetWidth(static_cast<int>(nIndex), nWidth);
        return true;
    }

private:
    // Holds the current widths and sort marks. GetColumn gives out references into it, so it must
    // not grow or shrink after the constructor.
    std::vector<wxHeaderColumnSimple> m_lstColumns;
};

// The list box part: draws each row's cells at the header's column widths.
class CPreviewRowBox : public wxVListBox {
public:
    explicit CPreviewRowBox(CPreviewList& owner)
        : wxVListBox(&owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_owner(owner)
    {
        m_nRowHeight = GetCharHeight() + 6;
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    }

    // Called by the list box for rows in sight and by DrawRows. It needs a view and a valid index;
    // ViewChanged ensures this by setting the item count to 0 when there is no view.
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t nShown) const override
    {
        const bool bSelected = IsSelected(nShown);
        // Two steps: the shown position gives an index in the view, and that index gives the row
        // in the store.
        const CPreviewRow row = m_owner.m_rows.GetRow((*m_owner.m_pView)[nShown]);
        wxColour crText = bSelected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                    : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
        // Rows with an error are drawn in red, except when selected, where the system's highlight
        // text colour stays readable on the highlight.
        if (!row.m_strError.empty() && !bSelected)
            crText = wxColour(176, 0, 0);
        dc.SetTextForeground(crText);
        int nX = rect.x - m_owner.m_nScrollX;
        for (int nColumn = 0; nColumn < PREVIEW_COLUMN_COUNT; ++nColumn) {
            const int nWidth = m_owner.m_pHeader->GetWidth(nColumn);
            // Four pixels stay free on each side, so a column of 75 leaves 67 for text.
            const wxRect rcCell(nX + 4, rect.y, nWidth - 8, rect.height);
            nX += nWidth;
            // Columns scrolled out of sight are skipped before their text is fetched and measured.
            if (rcCell.width <= 0 || rcCell.GetRight() < rect.x || rcCell.x > rect.GetRight())
                continue;
            const wxString strText = m_owner.GetCellText(nShown, static_cast<EPreviewColumn>(nColumn));
            if (strText.empty())
                continue;
            // Confines the text to its cell, or a long note would run on into the next column. The
            // clip ends with each pass of the loop.
            wxDCClipper clip(dc, rcCell);
            const bool bPath = nColumn == static_cast<int>(EPreviewColumn::SOURCE) || nColumn == static_cast<int>(EPreviewColumn::DEST);
            dc.DrawLabel(bPath ? FitTail(dc, strText, rcCell.width) : strText, rcCell,
                         (COLUMNS[nColumn].m_bRight ? wxALIGN_RIGHT : wxALIGN_LEFT) | wxALIGN_CENTER_VERTICAL);
        }
    }

    // All rows have one height; DrawRows relies on this to place them.
    wxCoord OnMeasureItem(size_t) const override { return m_nRowHeight; }
    int GetRowHeight() const { return m_nRowHeight; }

    // A path too wide for its column keeps its end (the name), after "...". A few measurements a
    // cell: the first guess goes by the full text's width.
    static wxString FitTail(wxDC& dc, const wxString& strText, int nWidth)
    {
        const int nFull = dc.GetTextExtent(strText).x;
        if (nFull <= nWidth)
            return strText;
        const int nDots = dc.GetTextExtent("...").x;
        const size_t nLength = strText.length();
        // The first guess assumes characters of equal width: 100 characters of 700 pixels in a
        // cell of 242, with dots of 12, give 100 * 230 / 700, so 32 are kept.
        size_t nKeep = nWidth > nDots ? static_cast<size_t>(static_cast<double>(nLength) * (nWidth - nDots) / nFull) : 0;
        while (nKeep > 0) {
            wxString strTry = "..." + strText.Right(nKeep);
            if (dc.GetTextExtent(strTry).x <= nWidth)
                return strTry;
            // Drops three characters at a time until the text fits. Stepping to 0 below that keeps
            // the unsigned count from wrapping round; then the dots alone are returned.
            nKeep = nKeep > 3 ? nKeep - 3 : 0;
        }
        return "...";
    }

private:
    CPreviewList& m_owner;
    int m_nRowHeight = 18;
};

CPreviewList::CPreviewList(wxWindow* pParent, const CPreviewRows& rows, int nEntryBase)
    : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN), m_rows(rows), m_nEntryBase(nEntryBase)
{
    m_pHeader = new CPreviewHeader(this);
    m_pBox = new CPreviewRowBox(*this);
    m_pHBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pHeader, 0, wxEXPAND);
    pSizer->Add(m_pBox, 1, wxEXPAND);
    pSizer->Add(m_pHBar, 0, wxEXPAND);
    SetSizer(pSizer);
    // Hidden until UpdateScrollBar finds the columns wider than the rows' area.
    m_pHBar->Hide();
    // Enter in the rows does nothing: GTK would pass it on to the window's default button.
    auto keepEnter = [](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER)
            event.Skip();
    };
    Bind(wxEVT_KEY_DOWN, keepEnter);
    m_pBox->Bind(wxEVT_KEY_DOWN, keepEnter);
    m_pHBar->Bind(wxEVT_SCROLL_THUMBTRACK, &CPreviewList::OnScroll, this);
    m_pHBar->Bind(wxEVT_SCROLL_CHANGED, &CPreviewList::OnScroll, this);
    m_pHBar->Bind(wxEVT_SCROLL_LINEUP, &CPreviewList::OnScroll, this);
    m_pHBar->Bind(wxEVT_SCROLL_LINEDOWN, &CPreviewList::OnScroll, this);
    m_pHBar->Bind(wxEVT_SCROLL_PAGEUP, &CPreviewList::OnScroll, this);
    m_pHBar->Bind(wxEVT_SCROLL_PAGEDOWN, &CPreviewList::OnScroll, this);
    m_pHeader->Bind(wxEVT_HEADER_CLICK, [this](wxHeaderCtrlEvent& event) { OnHeaderClick(event.GetColumn()); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        FitPathColumns();
    });
    // Applies the width while the mouse is still moving, so the rows follow the drag.
    // m_bUserWidths then ends the automatic sizing in FitPathColumns.
    m_pHeader->Bind(wxEVT_HEADER_RESIZING, [this](wxHeaderCtrlEvent& event) {
        m_pHeader->SetWidth(event.GetColumn(), event.GetWidth());
        m_bUserWidths = true;
        UpdateScrollBar();
        m_pBox->Refresh();
        event.Skip();
    });
    m_pHeader->Bind(wxEVT_HEADER_END_RESIZE, [this](wxHeaderCtrlEvent& event) {
        m_pHeader->SetWidth(event.GetColumn(), event.GetWidth());
        UpdateScrollBar();
        m_pBox->Refresh();
        event.Skip();
    });
}

wxVListBox* CPreviewList::GetRowBox() const { return m_pBox; }

// Brings offset, scroll bar and header in line after a change of width. With columns of 1300 in an
// area of 1000 the offset can be 300 at most, so one of 400 is pulled back to 300 and the header
// moves right by 100. If everything fits, the offset returns to 0.
void CPreviewList::UpdateScrollBar()
{
    int nTotal = 0;
    for (int n = 0; n < PREVIEW_COLUMN_COUNT; ++n)
        nTotal += m_pHeader->GetWidth(n);
    const int nShown = m_pBox->GetClientSize().x;
    const bool bNeeded = nShown > 0 && nTotal > nShown;
    const int nScroll = bNeeded ? std::min(m_nScrollX, nTotal - nShown) : 0;
    if (nScroll != m_nScrollX) {
        m_pHeader->ScrollWindow(m_nScrollX - nScroll, 0);
        m_nScrollX = nScroll;
        m_pBox->Refresh();
    }
    if (bNeeded)
        m_pHBar->SetScrollbar(m_nScrollX, nShown, nTotal, std::max(nShown - 20, 1));
    // A new layout is needed only when the bar appears or goes, as that changes the height left
    // for the rows.
    if (m_pHBar->IsShown() != bNeeded) {
        m_pHBar->Show(bNeeded);
        Layout();
    }
}

void CPreviewList::OnScroll(wxScrollEvent& event)
{
    const int nScroll = event.GetPosition();
    if (nScroll == m_nScrollX)
        return;
    // Going from 0 to 50 shifts the header by -50. The rows are not shifted but painted again,
    // since OnDrawItem subtracts the new offset.
    m_pHeader->ScrollWindow(m_nScrollX - nScroll, 0);
    m_nScrollX = nScroll;
    m_pBox->Refresh();
}

void CPreviewList::FitPathColumns()
{
    // Until the user sizes a column, the two path columns share what the others leave.
    if (m_bUserWidths) {
        UpdateScrollBar();
        return;
    }
    int nOthers = 0;
    for (int n = 0; n < PREVIEW_COLUMN_COUNT; ++n) {
        if (n != static_cast<int>(EPreviewColumn::SOURCE) && n != static_cast<int>(EPreviewColumn::DEST))
            nOthers += COLUMNS[n].m_nWidth;
    }
    // The other columns' starting widths add up to 825. A panel of 1244 with a vertical scroll bar
    // of 17 leaves (1244 - 825 - 17 - 2) / 2 = 200 for each path column. Below 160 each they stop
    // shrinking, and the horizontal bar takes over.
    const int nEach = std::max(160, (GetClientSize().x - nOthers - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) - 2) / 2);
    m_pHeader->SetWidth(static_cast<int>(EPreviewColumn::SOURCE), nEach);
    m_pHeader->SetWidth(static_cast<int>(EPreviewColumn::DEST), nEach);
    UpdateScrollBar();
    m_pBox->Refresh();
}

wxHeaderCtrl* CPreviewList::GetHeader() const { return m_pHeader; }

// Paints up to nCount rows into any device context, starting at its top: with nFirst 10, row 12
// lands two row heights down. A missing view or a start past its end draws nothing.
void CPreviewList::DrawRows(wxDC& dc, size_t nFirst, size_t nCount, int nWidth) const
{
    // Set here because the context comes from the caller, and FitTail measures text with whatever
    // font it holds.
    dc.SetFont(m_pBox->GetFont());
    const int nHeight = m_pBox->GetRowHeight();
    const size_t nEnd = std::min(nFirst + nCount, m_pView != nullptr ? m_pView->size() : 0);
    for (size_t n = nFirst; n < nEnd; ++n)
        m_pBox->OnDrawItem(dc, wxRect(0, static_cast<int>(n - nFirst) * nHeight, nWidth, nHeight), n);
}

int CPreviewList::GetColumnWidth(int nColumn) const { return m_pHeader->GetWidth(nColumn); }

// Keeps the pointer, not a copy: the vector must live as long as it is set here. Null shows an
// empty list.
void CPreviewList::SetView(const std::vector<uint32_t>* pView)
{
    m_pView = pView;
    ViewChanged();
}

// Has to follow every change to the vector; otherwise the box keeps its old item count and could
// draw positions that no longer exist. All rows are repainted even if the count is the same,
// because a new sort or filter can change what each position shows.
void CPreviewList::ViewChanged()
{
    const size_t nCount = m_pView != nullptr ? m_pView->size() : 0;
    if (m_pBox->GetItemCount() != nCount)
        m_pBox->SetItemCount(nCount);
    m_pBox->RefreshAll();
}

// The range check keeps anything that is not a real column from being cast to EPreviewColumn.
void CPreviewList::OnHeaderClick(int nColumn)
{
    if (m_fnColumnClick && nColumn >= 0 && nColumn < PREVIEW_COLUMN_COUNT)
        m_fnColumnClick(static_cast<EPreviewColumn>(nColumn));
}

void CPreviewList::ShowSortIndicator(EPreviewColumn nColumn, bool bAscending)
{
    m_pHeader->SetSort(static_cast<int>(nColumn), bAscending);
}

// The direction is written whether or not the column is the sort key, so it has a meaning only
// when the result is true.
bool CPreviewList::IsSortKey(EPreviewColumn nColumn, bool* pbAscending) const
{
    const wxHeaderColumnSimple& column = m_pHeader->Column(static_cast<int>(nColumn));
    if (pbAscending != nullptr)
        *pbAscending = column.IsSortOrderAscending();
    return column.IsSortKey();
}

// Text of one cell, empty for a position outside the view. Numbers are shown from 1: m_nOrder 1233
// reads "1,234", and entry 0 with a base of 4 reads "5". A negative entry or an unknown size stays
// blank, which keeps it distinct from a size of 0.
wxString CPreviewList::GetCellText(size_t nShown, EPreviewColumn nColumn) const
{
    if (m_pView == nullptr || nShown >= m_pView->size())
        return {};
    const CPreviewRow row = m_rows.GetRow((*m_pView)[nShown]);
    switch (nColumn) {
    case EPreviewColumn::ORDER:
        return Grouped(row.m_nOrder + 1);
    case EPreviewColumn::ENTRY:
        return row.m_nEntry >= 0 ? wxString::Format("%d", row.m_nEntry + m_nEntryBase + 1) : wxString();
    case EPreviewColumn::ACTION:
        return wxString::FromUTF8(std::string(DecisionActionName(row.m_nAction)));
    case EPreviewColumn::SOURCE:
        return ToDisplayText(row.Source());
    case EPreviewColumn::DEST:
        return ToDisplayText(row.Dest());
    case EPreviewColumn::SIZE:
        return row.m_bHasSize ? Grouped(row.m_qwSize) : wxString();
    case EPreviewColumn::SOURCE_TIME:
        return wxString::FromAscii(FormatDecisionTime(row.m_nSourceTime).c_str());
    case EPreviewColumn::DEST_TIME:
        return wxString::FromAscii(FormatDecisionTime(row.m_nDestTime).c_str());
    case EPreviewColumn::NOTE:
        // An error takes precedence over the backup name, so a row that has both shows the error.
        // Its line end is cut off, as a cell holds one line.
        if (!row.m_strError.empty())
            return ToDisplayText(std::string(WithoutLineEnd(row.m_strError)));
        if (!row.m_strBackup.empty())
            return "old file becomes " + ToDisplayText(std::string(row.m_strBackup));
        return {};
    }
    return {};
}
