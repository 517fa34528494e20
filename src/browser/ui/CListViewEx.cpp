/*
 * Implements a list window whose items are drawn by one of four interchangeable presentations,
 * reached through a host object that reads the list's fields. The list owns the shared state: the
 * selection, the cached text fit of the cells, the scroll position, colours and image lists.
 * Changes to items, columns, font or images first drop the cached data they make stale, then run
 * UpdateLayout and repaint the row area. Input arrives from the row area, the header and two
 * scroll bars; the scroll bars and keys end in ScrollToRow or ScrollToX, which clamp the position.
 * Derived views supply content and reactions through the virtual methods at the end.
 */
#include "browser/ui/CListViewEx.h"

#include "browser/ui/CIconPresentation.h"
#include "browser/ui/CListHeader.h"
#include "browser/ui/CListPresentation.h"
#include "browser/ui/CListRowArea.h"
#include "browser/ui/CReportPresentation.h"
#include "browser/ui/IListPresentationHost.h"

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>

#include <algorithm>

// The presentations' view of the list: reads its fields and forwards the few calls they make.
class CListViewEx::CPresentationHost final : public IListPresentationHost {
public:
    // Stores just the reference. The host is built in the list's initializer list, before the
    // header and the row area are created in the constructor body.
    explicit CPresentationHost(CListViewEx& list) : m_list(list) {}

    int GetItemCount() const override { return m_list.GetItemCount(); }
    wxString GetItemText(int nRow, int nColumn) const override { return m_list.GetItemText(nRow, nColumn); }
    int GetItemImage(int nRow) const override { return m_list.GetItemImage(nRow); }
    int GetItemStateImage(int nRow) const override { return m_list.GetItemStateImage(nRow); }
    bool IsItemCut(int nRow) const override { return m_list.IsItemCut(nRow); }
    // Maps in two steps: the row gives an overlay number, and m_mapOverlays gives the image
    // registered for it by SetOverlayImage. A number of 0 or less, or one that was not registered,
    // gives -1.
    int GetOverlayImage(int nRow) const override
    {
        const int nOverlay = m_list.GetItemOverlay(nRow);
        if (nOverlay <= 0)
            return -1;
        const auto it = m_list.m_mapOverlays.find(nOverlay);
        return it == m_list.m_mapOverlays.end() ? -1 : it->second;
    }

    int GetColumnCount() const override { return m_list.GetColumnCount(); }
    int GetColumnWidth(int nColumn) const override { return m_list.GetColumnWidth(nColumn); }
    int GetTotalColumnWidth() const override { return m_list.GetTotalColumnWidth(); }
    wxAlignment GetColumnAlign(int nColumn) const override { return m_list.m_pHeader->GetColumnAlign(nColumn); }

    const CListSelection& GetSelection() const override { return m_list.m_selection; }
    bool HasListFocus() const override { return m_list.HasListFocus(); }
    // A row shows as active if it is selected while the list has the focus or m_bShowSelAlways is
    // set, and also if it is a drop target, selected or not. A selected row that fails this falls
    // back to the inactive colours, if those are enabled. For a row that is neither, the system
    // highlight colours are filled in all the same, so bSelected decides whether they apply.
    CItemHighlight GetHighlight(int nRow, bool bListFocus) const override
    {
        const CListSelection& selection = m_list.m_selection;
        const bool bActive = ((bListFocus || m_list.m_bShowSelAlways) && selection.IsSelected(nRow)) ||
                             selection.IsDropHighlighted(nRow);
        // Without the focus a selection can show in the inactive colour, with the rows' text colour.
        const bool bInactive = !bActive && m_list.m_bInactiveSelection && selection.IsSelected(nRow);
        CItemHighlight highlight;
        highlight.bSelected = bActive || bInactive;
        highlight.crHighlight =
            bInactive ? m_list.InactiveSelectionColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        highlight.crHighlightText =
            bInactive ? m_list.m_crText : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        return highlight;
    }

    int GetTopLine() const override { return m_list.m_nTopRow; }
    int GetScrollX() const override { return m_list.m_nScrollX; }

    wxSize GetAreaSize() const override { return m_list.m_pRows->GetClientSize(); }
    int GetClientWidth() const override { return m_list.m_nClientWidth; }
    void RefreshArea(const wxRect& rc) override { m_list.m_pRows->RefreshRect(rc, false); }

    int GetRowHeight() const override { return m_list.m_nRowHeight; }
    int GetCharHeight() const override { return m_list.m_nCharHeight; }
    int GetEllipsisWidth() const override { return m_list.m_nEllipsisWidth; }
    int GetStateImageWidth() const override { return m_list.m_nStateImageWidth; }

    bool IsFullRowSelection() const override { return m_list.m_bFullRow; }
    bool IsRowToClientEdge() const override { return m_list.m_bRowToClientEdge; }
    wxColour GetRowBackColour() const override { return m_list.m_crRowBack; }
    wxColour GetIconBackColour() const override { return m_list.m_crIconBack; }
    wxColour GetTextColour() const override { return m_list.m_crText; }

    wxImageList* GetSmallImages() const override { return m_list.m_pSmallImages; }
    wxImageList* GetStateImages() const override { return m_list.m_pStateImages; }
    wxImageList* GetLargeImages() const override { return m_list.m_pLargeImages; }

    CCellFit& FitCell(wxDC& dc, int nRow, int nColumn, const wxString& strText, int nAvailable, int nMargin) override
    {
        return m_list.FitCell(dc, nRow, nColumn, strText, nAvailable, nMargin);
    }
    // The fits lie row after row in one flat array: with 4 columns, row 3 and column 2 is cell 3 *
    // 4 + 2 = 14. Null is returned when there are no cells, but the row and column themselves are
    // not checked, so the caller must pass valid ones.
    CCellFit* FindCellFit(int nRow, int nColumn) override
    {
        const size_t nColumns = static_cast<size_t>(m_list.GetColumnCount());
        if (m_list.m_lstFits.empty() || nColumns == 0)
            return nullptr;
        return &m_list.m_lstFits[static_cast<size_t>(nRow) * nColumns + static_cast<size_t>(nColumn)];
    }
    void DrawImage(wxDC& dc, wxImageList* pList, int nImage, int nX, int nY, const wxColour* pBlend) override
    {
        m_list.DrawImage(dc, pList, nImage, nX, nY, pBlend);
    }

private:
    CListViewEx& m_list;
};

CListViewEx::CListViewEx(wxWindow* pParent, wxWindowID nId, const wxPoint& pos, const wxSize& size, long nBorder)
    : wxWindow(pParent, nId, pos, size, nBorder | wxTAB_TRAVERSAL)
    , m_crRowBack(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))
    , m_crIconBack(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))
    , m_crText(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT))
    , m_pHost(std::make_unique<CPresentationHost>(*this))
    , m_pReport(std::make_unique<CReportPresentation>(*m_pHost))
    , m_pLargeIcons(std::make_unique<CIconPresentation>(*m_pHost, true))
    , m_pSmallIcons(std::make_unique<CIconPresentation>(*m_pHost, false))
    , m_pListed(std::make_unique<CListPresentation>(*m_pHost))
{
    // Set before anything below can scroll or lay out, as both go through m_pPresentation without
    // a null test.
    m_pPresentation = &GetPresentation(m_nViewType);
    m_pHeader = new CListHeader(this, [this](int nColumn, int nWidth, bool bFinal) {
        OnColumnWidth(nColumn, nWidth, bFinal);
    });
    m_pHeader->Bind(wxEVT_HEADER_CLICK, [this](wxHeaderCtrlEvent& event) { OnColumnClick(event.GetColumn()); });
    m_pRows = new CListRowArea(this);
    m_pVBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_pHBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    m_pVBar->Hide();
    m_pHBar->Hide();
    for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                             wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                             wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
        // Several of these events can report the same position. ScrollToRow and ScrollToX return
        // early when nothing changes, so a repeat causes no extra repaint.
        m_pVBar->Bind(type, [this](wxScrollEvent& event) { ScrollToRow(event.GetPosition()); });
        // The list presentation scrolls sideways by columns of items.
        m_pHBar->Bind(type, [this](wxScrollEvent& event) {
            if (m_pPresentation->ScrollsSideways())
                ScrollToRow(event.GetPosition());
            else
                ScrollToX(event.GetPosition());
        });
    }
    m_pRows->SetBackgroundColour(m_crIconBack);
    wxWindow::SetBackgroundColour(m_crIconBack);
    // Needs the row area, whose font it measures, and must come before the layout so that the
    // presentations find a valid row height.
    UpdateRowHeight();
    // Bound once all four child windows exist, because UpdateLayout uses the header, the rows and
    // both bars without testing them.
    Bind(wxEVT_SIZE, &CListViewEx::OnSize, this);
    // Focus given to the container (a click on the header, tab traversal) goes on to the rows.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_pRows->SetFocus(); });
    UpdateLayout();
}

CListViewEx::~CListViewEx() = default;

// Report has no return of its own in the switch, so a value outside the four types ends up with
// the report presentation too.
IListPresentation& CListViewEx::GetPresentation(EListViewType nType) const
{
    switch (nType) {
    case EListViewType::ICON:
        return *m_pLargeIcons;
    case EListViewType::SMALL_ICON:
        return *m_pSmallIcons;
    case EListViewType::LIST:
        return *m_pListed;
    case EListViewType::REPORT:
        break;
    }
    return *m_pReport;
}

// Tells all four presentations, not just the current one: SetViewType forgets nothing itself, so a
// hidden presentation would otherwise come back with data about old items. Callers pass -1, -1
// when the change is not limited to a range of rows.
void CListViewEx::ForgetItems(int nFrom, int nTo)
{
    for (IListPresentation* pPresentation : {m_pReport.get(), m_pLargeIcons.get(), m_pSmallIcons.get(), m_pListed.get()})
        pPresentation->ForgetItems(nFrom, nTo);
}

wxRect CListViewEx::GetPresentationCell(int nRow) const
{
    return m_pPresentation->GetItemRect(nRow);
}

// ---- columns

int CListViewEx::InsertColumn(int nColumn, const wxString& strTitle, wxAlignment nAlign, int nWidth)
{
    // An index out of range is moved to the nearest end: with 3 columns, 10 becomes 3 (append) and
    // -1 becomes 0. The index really used is returned.
    nColumn = std::clamp(nColumn, 0, GetColumnCount());
    m_pHeader->InsertListColumn(nColumn, strTitle, nWidth, nAlign);
    ColumnsChanged();
    return nColumn;
}

int CListViewEx::GetColumnCount() const
{
    return m_pHeader->GetColumnCount();
}

int CListViewEx::GetColumnWidth(int nColumn) const
{
    return m_pHeader->GetColumnWidth(nColumn);
}

void CListViewEx::SetColumnWidth(int nColumn, int nWidth)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return;
    m_pHeader->SetColumnWidth(nColumn, nWidth);
    // Takes the same path as a width change reported by the header, so the layout and the moved
    // columns are brought up to date here as well.
    OnColumnWidth(nColumn, GetColumnWidth(nColumn), true);
}

wxString CListViewEx::GetColumnTitle(int nColumn) const
{
    return m_pHeader->GetColumnTitle(nColumn);
}

// A cell's index depends on the number of columns, so no old fit can be kept. Going from 3 to 4
// columns moves the start of row 10 from cell 30 to cell 40.
void CListViewEx::ColumnsChanged()
{
    m_lstFits.assign(static_cast<size_t>(GetItemCount()) * static_cast<size_t>(GetColumnCount()), CCellFit());
    ForgetItems(-1, -1);
    UpdateLayout();
    m_pRows->Refresh(false);
}

void CListViewEx::OnColumnWidth(int nColumn, int, bool)
{
    // The fits of that column are redone lazily (their available width no longer matches); the
    // columns right of it moved.
    UpdateLayout();
    RefreshRowsFrom(nColumn);
}

int CListViewEx::GetTotalColumnWidth() const
{
    int nTotal = 0;
    for (int n = 0; n < GetColumnCount(); ++n)
        nTotal += GetColumnWidth(n);
    return nTotal;
}

int CListViewEx::GetColumnLeft(int nColumn) const
{
    int nLeft = 0;
    for (int n = 0; n < nColumn && n < GetColumnCount(); ++n)
        nLeft += GetColumnWidth(n);
    return nLeft;
}

void CListViewEx::RefreshRowsFrom(int nColumn)
{
    const wxSize size = m_pRows->GetClientSize();
    // From content to window coordinates: a column starting at 250 with the rows scrolled by 100
    // starts at 150. A column whose left edge is scrolled out gives a negative value, which is
    // raised to 0 below.
    const int nLeft = GetColumnLeft(nColumn) - m_nScrollX;
    m_pRows->RefreshRect(wxRect(std::max(nLeft, 0), 0, size.GetWidth(), size.GetHeight()), false);
}

// ---- rows

void CListViewEx::SetItemCount(int nCount)
{
    nCount = std::max(nCount, 0);
    m_selection.SetCount(nCount);
    m_lstFits.resize(static_cast<size_t>(nCount) * static_cast<size_t>(GetColumnCount()));
    ForgetItems(-1, -1);
    // Rows that stay may show something else now.
    std::fill(m_lstFits.begin(), m_lstFits.end(), CCellFit());
    // Fewer items can leave the old position beyond the end. UpdateLayout clamps it again with the
    // final area size, since scroll bars may appear or go.
    m_nTopRow = std::min(m_nTopRow, GetScrollLimit());
    UpdateLayout();
    m_pRows->Refresh(false);
}

void CListViewEx::DeleteItem(int nRow)
{
    if (nRow < 0 || nRow >= GetItemCount())
        return;
    m_selection.DeleteRow(nRow);
    const size_t nColumns = static_cast<size_t>(GetColumnCount());
    // Erasing the row's run of cells shifts the later rows' fits up by one row, in step with their
    // new numbers. The presentations forget everything, because each later item is renumbered.
    auto itFirst = m_lstFits.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(nRow) * nColumns);
    m_lstFits.erase(itFirst, itFirst + static_cast<std::ptrdiff_t>(nColumns));
    ForgetItems(-1, -1);
    m_nTopRow = std::min(m_nTopRow, GetScrollLimit());
    UpdateLayout();
    m_pRows->Refresh(false);
}

// Marks the rows first, then closes the gaps in one pass, so the order of lstRows does not matter,
// and duplicates or rows out of range change nothing in the cells. Deleting 1 and 3 of five rows
// moves the cells of rows 0, 2 and 4 to 0, 1 and 2. The marks use row numbers from before the
// deletion, so the selection is updated only afterwards.
void CListViewEx::DeleteItems(const std::vector<int>& lstRows)
{
    const size_t nColumns = static_cast<size_t>(GetColumnCount());
    std::vector<bool> lstGone(static_cast<size_t>(GetItemCount()), false);
    for (int nRow : lstRows) {
        if (nRow >= 0 && nRow < GetItemCount())
            lstGone[static_cast<size_t>(nRow)] = true;
    }
    size_t nOut = 0;
    for (size_t nRow = 0; nRow < lstGone.size(); ++nRow) {
        if (lstGone[nRow])
            continue;
        std::copy_n(m_lstFits.begin() + static_cast<std::ptrdiff_t>(nRow * nColumns), nColumns,
                    m_lstFits.begin() + static_cast<std::ptrdiff_t>(nOut * nColumns));
        ++nOut;
    }
    m_lstFits.resize(nOut * nColumns);
    ForgetItems(-1, -1);
    m_selection.DeleteRows(lstRows);
    m_nTopRow = std::min(m_nTopRow, GetScrollLimit());
    UpdateLayout();
    m_pRows->Refresh(false);
}

void CListViewEx::DeleteAllItems()
{
    m_selection.Clear();
    m_lstFits.clear();
    ForgetItems(-1, -1);
    m_nTopRow = 0;
    UpdateLayout();
    m_pRows->Refresh(false);
}

void CListViewEx::RefreshItem(int nRow)
{
    RefreshItems(nRow, nRow);
}

// For rows whose content may have changed: the cached fits go as well as the pixels. The range is
// cut to existing rows, so RefreshItem(-1) becomes 0 to -1 and does nothing. Every presentation
// forgets the rows, but only the current one repaints them.
void CListViewEx::RefreshItems(int nFrom, int nTo)
{
    nFrom = std::max(nFrom, 0);
    nTo = std::min(nTo, GetItemCount() - 1);
    if (nFrom > nTo)
        return;
    const size_t nColumns = static_cast<size_t>(GetColumnCount());
    std::fill(m_lstFits.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(nFrom) * nColumns),
              m_lstFits.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(nTo + 1) * nColumns), CCellFit());
    ForgetItems(nFrom, nTo);
    m_pPresentation->RefreshItems(nFrom, nTo);
}

// ---- states

void CListViewEx::Select(int nRow, bool bSelect)
{
    if (m_selection.Select(nRow, bSelect))
        RefreshItems(nRow, nRow);
}

void CListViewEx::SelectAll(bool bSelect)
{
    if (m_selection.SelectAll(bSelect))
        m_pRows->Refresh(false);
}

void CListViewEx::SetFocusedItem(int nRow)
{
    const int nOld = m_selection.GetFocus();
    m_selection.SetFocus(nRow);
    // Compares with what the selection now reports rather than with nRow, so a request that leaves
    // the focus where it was repaints nothing. The repaint goes straight to the presentation,
    // because a moved focus does not change the texts and their cached fits can stay.
    if (nOld != m_selection.GetFocus()) {
        m_pPresentation->RefreshItems(nOld, nOld);
        m_pPresentation->RefreshItems(m_selection.GetFocus(), m_selection.GetFocus());
    }
}

void CListViewEx::SetDropHighlight(int nRow, bool bOn)
{
    if (m_selection.SetDropHighlight(nRow, bOn))
        m_pRows->Refresh(false);
}

// The first distance is in pixels and the second in lines of the current presentation. ScrollToX
// ignores the first when the presentation has no header.
void CListViewEx::ScrollList(int nDx, int nDyRows)
{
    ScrollToX(m_nScrollX + nDx);
    ScrollToRow(m_nTopRow + nDyRows);
}

int CListViewEx::GetCountPerPage() const
{
    return m_pPresentation->GetCountPerPage();
}

// The highest top line that still fills the page: 50 lines with 20 to a page give 30. It is 0 when
// everything fits, so a position clamped to it stays valid.
int CListViewEx::GetScrollLimit() const
{
    const wxSize area = m_pRows->GetClientSize();
    return std::max(m_pPresentation->GetLineCount(area) - m_pPresentation->GetPageLines(area), 0);
}

void CListViewEx::EnsureVisible(int nRow)
{
    if (nRow < 0 || nRow >= GetItemCount())
        return;
    const int nLine = m_pPresentation->GetLineOfItem(nRow);
    const int nPage = m_pPresentation->GetPageLines(m_pRows->GetClientSize());
    if (nLine < m_nTopRow)
        ScrollToRow(nLine);
    else if (nLine >= m_nTopRow + nPage)
        ScrollToRow(nLine - nPage + 1);
}

// Takes a point in the list's own coordinates, which is why the row area adds its position to the
// mouse point before calling. A point on the header, on a bar or outside the rows gives -1.
int CListViewEx::HitTest(const wxPoint& pt) const
{
    const wxPoint ptArea = pt - m_pRows->GetPosition();
    const wxSize size = m_pRows->GetClientSize();
    if (ptArea.x < 0 || ptArea.y < 0 || ptArea.x >= size.GetWidth() || ptArea.y >= size.GetHeight())
        return -1;
    return m_pPresentation->HitTest(ptArea);
}

wxRect CListViewEx::GetRowRect(int nRow) const
{
    wxRect rc = m_pPresentation->GetItemRect(nRow);
    rc.Offset(m_pRows->GetPosition());
    return rc;
}

// ---- images and colours

void CListViewEx::SetImageList(wxImageList* pList, EListImages nWhich)
{
    if (nWhich == EListImages::SMALL) {
        if (m_pOwnedSmall.get() != pList)
            m_pOwnedSmall.reset();
        m_pSmallImages = pList;
    } else if (nWhich == EListImages::NORMAL) {
        if (m_pOwnedLarge.get() != pList)
            m_pOwnedLarge.reset();
        m_pLargeImages = pList;
    } else {
        if (m_pOwnedState.get() != pList)
            m_pOwnedState.reset();
        m_pStateImages = pList;
        m_nStateImageWidth = pList != nullptr ? pList->GetSize().GetWidth() : 0;
    }
    m_mapBlended.clear();
    InvalidateFits();
    UpdateRowHeight();
    UpdateLayout();
    m_pRows->Refresh(false);
}

void CListViewEx::AssignImageList(wxImageList* pList, EListImages nWhich)
{
    SetImageList(pList, nWhich);
    if (nWhich == EListImages::SMALL)
        m_pOwnedSmall.reset(pList);
    else if (nWhich == EListImages::NORMAL)
        m_pOwnedLarge.reset(pList);
    else
        m_pOwnedState.reset(pList);
}

void CListViewEx::SetOverlayImage(int nImage, int nOverlay)
{
    // 0 is left out because GetOverlayImage reads it as a row without an overlay.
    if (nOverlay < 1 || nOverlay > 15)
        return;
    m_mapOverlays[nOverlay] = nImage;
    m_pRows->Refresh(false);
}

bool CListViewEx::SetBackgroundColour(const wxColour& colour)
{
    // Only the icon background follows the new colour; m_crRowBack keeps its value.
    m_crIconBack = colour;
    m_mapBlended.clear();
    if (m_pRows != nullptr) {
        m_pRows->SetBackgroundColour(colour);
        m_pRows->Refresh(false);
    }
    return wxWindow::SetBackgroundColour(colour);
}

bool CListViewEx::SetFont(const wxFont& font)
{
    const bool bChanged = wxWindow::SetFont(font);
    // The header is created before the row area, so this one test covers both. The rows must have
    // the new font before UpdateRowHeight measures with it, and the layout then needs the new
    // height.
    if (m_pRows != nullptr) {
        m_pRows->SetFont(font);
        m_pHeader->SetFont(font);
        UpdateRowHeight();
        InvalidateFits();
        UpdateLayout();
        m_pRows->Refresh(false);
    }
    return bChanged;
}

// ---- styles

bool CListViewEx::EnableFullRowSelection(bool bOn)
{
    if (m_bFullRow == bOn)
        return false;
    // The change shows as one repaint.
    Freeze();
    m_bFullRow = bOn;
    if (m_nViewType == EListViewType::REPORT)
        m_pRows->Refresh(true);
    Thaw();
    return true;
}

void CListViewEx::SetRowToClientEdge(bool bOn)
{
    if (m_bRowToClientEdge != bOn) {
        m_bRowToClientEdge = bOn;
        m_pRows->Refresh(false);
    }
}

void CListViewEx::SetInactiveSelection(bool bOn)
{
    if (m_bInactiveSelection == bOn)
        return;
    m_bInactiveSelection = bOn;
    m_pRows->Refresh(false);
}

wxColour CListViewEx::InactiveSelectionColour() const
{
    // The theme's shadow grey halfway into the rows' background.
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    // The sum is computed as int, so it cannot wrap: 160 and 255 give 415 / 2 = 207.
    const auto mix = [](unsigned char a, unsigned char b) { return static_cast<unsigned char>((a + b) / 2); };
    return wxColour(mix(shadow.Red(), m_crRowBack.Red()), mix(shadow.Green(), m_crRowBack.Green()),
                    mix(shadow.Blue(), m_crRowBack.Blue()));
}

void CListViewEx::SetShowSelectionAlways(bool bOn)
{
    if (m_bShowSelAlways != bOn) {
        m_bShowSelAlways = bOn;
        m_pRows->Refresh(false);
    }
}

void CListViewEx::SetViewType(EListViewType nType)
{
    if (m_nViewType == nType)
        return;
    m_nViewType = nType;
    m_pPresentation = &GetPresentation(nType);
    // The scroll position counts lines of the presentation, which are rows in one and columns of
    // items in another, so the old value would mean nothing in the new one.
    m_nTopRow = 0;
    m_nScrollX = 0;
    m_pHeader->SetScrollOffset(0);
    UpdateLayout();
    m_pRows->Refresh(true);
}

// ---- focus

void CListViewEx::SetFocus()
{
    m_pRows->SetFocus();
}

bool CListViewEx::HasListFocus() const
{
    return m_bListFocus;
}

wxWindow* CListViewEx::GetRowWindow() const
{
    return m_pRows;
}

void CListViewEx::HandleFocusChange(bool bGained, wxWindow* pOther)
{
    // The focus moving to or from a window of our own (a label edit box) changes nothing shown;
    // the container itself only passes the focus on to the rows.
    const bool bOwnChild = pOther != nullptr && pOther != this && pOther != m_pRows && pOther != m_pHeader &&
                           pOther != m_pVBar && pOther != m_pHBar && IsDescendant(pOther);
    // Kept from the events: while they are handled wx may still name the old focus window, and the
    // repaint below draws at once.
    m_bListFocus = bGained;
    if (!bOwnChild && m_bFullRow && m_nViewType == EListViewType::REPORT)
        RepaintSelection();
    else if (!bOwnChild)
        m_pRows->Refresh(false); // the other presentations show the selection by the focus too
    OnListFocusChanged(bGained);
}

// Repaints just the shown rows whose look depends on the focus: the focus row, and the selected
// ones unless they are shown the same with and without it. The starting range 0 to -1 is empty, so
// nothing is refreshed if GetShownItems leaves it as it is. PaintNow then draws at once instead of
// waiting for the next paint event.
void CListViewEx::RepaintSelection()
{
    int nFirst = 0;
    int nLast = -1;
    m_pPresentation->GetShownItems(nFirst, nLast);
    const int nFocus = m_selection.GetFocus();
    for (int nRow = nFirst; nRow <= nLast; ++nRow) {
        if (nRow == nFocus || (!m_bShowSelAlways && m_selection.IsSelected(nRow)))
            m_pPresentation->RefreshItems(nRow, nRow);
    }
    m_pRows->PaintNow();
}

// ---- layout and scrolling

void CListViewEx::OnSize(wxSizeEvent& event)
{
    UpdateLayout();
    event.Skip();
}

void CListViewEx::UpdateRowHeight()
{
    wxClientDC dc(m_pRows);
    dc.SetFont(m_pRows->GetFont());
    m_nCharHeight = dc.GetCharHeight();
    m_nEllipsisWidth = dc.GetTextExtent("...").GetWidth();
    int nImageHeight = 16;
    if (m_pSmallImages != nullptr)
        nImageHeight = std::max(nImageHeight, m_pSmallImages->GetSize().GetHeight());
    if (m_pStateImages != nullptr)
        nImageHeight = std::max(nImageHeight, m_pStateImages->GetSize().GetHeight());
    // The taller of text and image wins, each with its margin: text of 15 and images of 16 give
    // max(19, 18) = 19, while images of 32 give 34. Large images do not count here.
    m_nRowHeight = std::max(m_nCharHeight + 4, nImageHeight + 2);
}

void CListViewEx::InvalidateFits()
{
    m_mapTextWidths.clear(); // a new font, perhaps
    ForgetItems(-1, -1);
    std::fill(m_lstFits.begin(), m_lstFits.end(), CCellFit());
}

void CListViewEx::UpdateLayout()
{
    // Our own scroll bars beside the header and the rows (a scrolled GTK window would draw its
    // edge effects over the rows). A bar that is needed narrows the room for the other; once a bar
    // is needed it stays for this layout, so two passes settle it.
    if (m_bInLayout)
        return;
    m_bInLayout = true;
    const wxSize size = GetClientSize();
    const IListPresentation& presentation = *m_pPresentation;
    const bool bHeader = presentation.HasHeader();
    const int nHeaderHeight = bHeader ? m_pHeader->GetBestSize().GetHeight() : 0;
    const int nBarWidth = m_pVBar->GetBestSize().GetWidth();
    const int nBarHeight = m_pHBar->GetBestSize().GetHeight();
    bool bVertical = false;
    bool bHorizontal = false;
    // Example without a header: a 200 x 100 window, content that stays 190 x 150, and bars of 16.
    // The first pass needs the vertical bar (150 > 100), the second also the horizontal one (190 >
    // 184), and the third changes nothing and ends the loop.
    for (int nPass = 0; nPass < 3; ++nPass) {
        const int nWidth = size.GetWidth() - (bVertical ? nBarWidth : 0);
        const int nHeight = size.GetHeight() - nHeaderHeight - (bHorizontal ? nBarHeight : 0);
        const wxSize need = presentation.GetContentSize(wxSize(nWidth, nHeight));
        const bool bNeedVertical = bVertical || need.GetHeight() > nHeight;
        const bool bNeedHorizontal = bHorizontal || need.GetWidth() > nWidth;
        if (bNeedVertical == bVertical && bNeedHorizontal == bHorizontal)
            break;
        bVertical = bNeedVertical;
        bHorizontal = bNeedHorizontal;
    }
    const int nWidth = std::max(size.GetWidth() - (bVertical ? nBarWidth : 0), 0);
    const int nHeight = std::max(size.GetHeight() - nHeaderHeight - (bHorizontal ? nBarHeight : 0), 0);
    m_pHeader->Show(bHeader);
    if (bHeader)
        m_pHeader->SetSize(0, 0, nWidth, nHeaderHeight);
    m_pRows->SetSize(0, nHeaderHeight, nWidth, nHeight);
    m_nClientWidth = nWidth;
    m_pVBar->Show(bVertical);
    m_pHBar->Show(bHorizontal);
    if (bVertical)
        m_pVBar->SetSize(nWidth, 0, nBarWidth, std::max(size.GetHeight() - (bHorizontal ? nBarHeight : 0), 0));
    if (bHorizontal)
        m_pHBar->SetSize(0, nHeaderHeight + nHeight, nWidth, nBarHeight);

    // Scrolled by lines: report rows or rows of icons downwards, columns of the list sideways.
    const wxSize area(nWidth, nHeight);
    const int nLines = presentation.GetLineCount(area);
    const int nPage = presentation.GetPageLines(area);
    m_nTopRow = std::clamp(m_nTopRow, 0, std::max(nLines - nPage, 0));
    wxScrollBar* pBar = presentation.ScrollsSideways() ? m_pHBar : m_pVBar;
    // The range is kept at 1 or more so that an empty list still gives the bar a valid one.
    pBar->SetScrollbar(m_nTopRow, nPage, std::max(nLines, 1), nPage);
    // Without a header the horizontal bar may be the one that scrolls by lines, set just above;
    // the pixel values below would overwrite them.
    if (!bHeader) {
        m_bInLayout = false;
        return;
    }
    // The columns scroll sideways by pixels, with the header.
    const int nTotal = GetTotalColumnWidth();
    const int nMaxX = std::max(nTotal - nWidth, 0);
    if (m_nScrollX > nMaxX) {
        m_nScrollX = nMaxX;
        m_pHeader->SetScrollOffset(m_nScrollX);
        m_pRows->Refresh(false);
    }
    m_pHBar->SetScrollbar(m_nScrollX, std::max(nWidth, 1), std::max(nTotal, 1), std::max(nWidth, 1));
    m_bInLayout = false;
}

void CListViewEx::ScrollToRow(int nTopRow)
{
    nTopRow = std::clamp(nTopRow, 0, GetScrollLimit());
    if (nTopRow == m_nTopRow)
        return;
    // The thumb is set here too because scrolling may come from the wheel, the keys or
    // EnsureVisible rather than from the bar.
    m_nTopRow = nTopRow;
    (m_pPresentation->ScrollsSideways() ? m_pHBar : m_pVBar)->SetThumbPosition(m_nTopRow);
    m_pRows->Refresh(false);
}

void CListViewEx::ScrollToX(int nX)
{
    if (!m_pPresentation->HasHeader())
        return; // the other presentations scroll by lines of cells
    const int nMaxX = std::max(GetTotalColumnWidth() - m_pRows->GetClientSize().GetWidth(), 0);
    nX = std::clamp(nX, 0, nMaxX);
    if (nX == m_nScrollX)
        return;
    m_nScrollX = nX;
    m_pHeader->SetScrollOffset(m_nScrollX);
    m_pHBar->SetThumbPosition(m_nScrollX);
    m_pRows->Refresh(false);
}

// ---- what derived views may override

int CListViewEx::GetItemImage(int) const
{
    return -1;
}

int CListViewEx::GetItemStateImage(int) const
{
    return 0;
}

bool CListViewEx::IsItemCut(int) const
{
    return false;
}

int CListViewEx::GetItemOverlay(int) const
{
    return 0;
}

void CListViewEx::OnItemDoubleClick(int)
{
}

void CListViewEx::OnItemContextMenu(const wxPoint&)
{
}

// Called with the column of a click in the header, through the binding made in the constructor.
void CListViewEx::OnColumnClick(int)
{
}

void CListViewEx::OnListFocusChanged(bool)
{
}

// Called by the row area at a left press, before the selection changes; the row is -1 when the
// press hit no item. An override may show a box here, as the row area checks afterwards whether
// the button is still down.
void CListViewEx::OnBeforeClick(int, bool)
{
}

wxString CListViewEx::GetEmptyText() const
{
    return {};
}

// The row area asks this first for every key, and true ends its handling there. The modifiers must
// be exactly Ctrl, so Ctrl+Shift+A is passed on.
bool CListViewEx::OnListKey(const wxKeyEvent& event)
{
    if (event.GetModifiers() == wxMOD_CONTROL && (event.GetKeyCode() == 'A' || event.GetKeyCode() == 'a')) {
        SelectAll(true);
        OnSelectionChanged();
        return true;
    }
    return false;
}

// Called once the pointer has moved far enough from a press on an item, with that row and whether
// the right button is held. On return the row area captures the mouse again if the button is still
// down.
void CListViewEx::OnBeginDrag(int, bool)
{
}

void CListViewEx::OnSelectionChanged()
{
}

