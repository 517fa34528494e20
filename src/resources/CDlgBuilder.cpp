#include "resources/CDlgBuilder.h"

#include "resources/DisplayText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>

#if defined(__WXGTK__) && defined(TARVEX_HAVE_GTK3)
// The build has no GTK headers: the calls that take a combo box's button out of the tab
// order, and those that give a long list rows of one height.
extern "C" {
void gtk_container_forall(void* pContainer, void (*fnCallback)(void* pWidget, void* pData), void* pData);
void* gtk_bin_get_child(void* pBin);
void gtk_widget_set_can_focus(void* pWidget, int bCanFocus);
unsigned long gtk_container_get_type();
int g_type_check_instance_is_a(void* pInstance, unsigned long nType);
void* gtk_tree_view_get_column(void* pTree, int n);
void gtk_tree_view_column_set_sizing(void* pColumn, int nType);
void gtk_tree_view_column_set_fixed_width(void* pColumn, int nWidth);
void gtk_tree_view_set_fixed_height_mode(void* pTree, int bFixed);
}
#endif

namespace {

// A combo box is one tab stop, its text box: GTK makes its drop-down button a second one.
void MakeOneTabStop(wxWindow* pCombo)
{
#if defined(__WXGTK__) && defined(TARVEX_HAVE_GTK3)
    void* pWidget = pCombo->GetHandle();
    if (pWidget == nullptr)
        return;
    // Every widget of the box but its text box, however deep GTK nests them.
    struct CWalk {
        static void Visit(void* pChild, void* pEntry)
        {
            if (pChild == pEntry)
                return;
            gtk_widget_set_can_focus(pChild, 0);
            if (g_type_check_instance_is_a(pChild, gtk_container_get_type()))
                gtk_container_forall(pChild, &CWalk::Visit, pEntry);
        }
    };
    gtk_container_forall(pWidget, &CWalk::Visit, gtk_bin_get_child(pWidget));
#else
    (void)pCombo;
#endif
}

// Rows from which a list box gets rows of one height, and how many of its longest texts are
// measured for its column's width.
constexpr size_t MANY_ROWS = 500;
constexpr size_t MEASURED_TEXTS = 32;

constexpr int ONE_LINE_HEIGHT = 12;   // dialog units; a taller label holds several lines

} // namespace

void CDlgBuilder::SetListRows(wxListBox* pList, const wxArrayString& lstTexts)
{
#if defined(__WXGTK__) && defined(TARVEX_HAVE_GTK3)
    void* pTree = pList->GetHandle() != nullptr ? gtk_bin_get_child(pList->GetHandle()) : nullptr;
    if (pTree != nullptr) {
        constexpr int SIZING_AUTOSIZE = 1;   // GtkTreeViewColumnSizing
        constexpr int SIZING_FIXED = 2;
        const bool bMany = lstTexts.size() >= MANY_ROWS;
        int nWidth = 0;
        if (bMany) {
            // The widest of the longest texts (by characters), with the cell's padding.
            std::vector<size_t> lstLongest(lstTexts.size());
            for (size_t n = 0; n < lstLongest.size(); ++n)
                lstLongest[n] = n;
            const size_t nMeasured = std::min(MEASURED_TEXTS, lstLongest.size());
            std::partial_sort(lstLongest.begin(), lstLongest.begin() + static_cast<std::ptrdiff_t>(nMeasured), lstLongest.end(),
                              [&](size_t a, size_t b) { return lstTexts[a].length() > lstTexts[b].length(); });
            wxClientDC dc(pList);
            dc.SetFont(pList->GetFont());
            for (size_t n = 0; n < nMeasured; ++n)
                nWidth = std::max(nWidth, dc.GetTextExtent(lstTexts[lstLongest[n]]).x);
            nWidth += 2 * dc.GetCharWidth();
        }
        if (!bMany)
            gtk_tree_view_set_fixed_height_mode(pTree, 0);
        for (int n = 0; void* pColumn = gtk_tree_view_get_column(pTree, n); ++n) {
            gtk_tree_view_column_set_sizing(pColumn, bMany ? SIZING_FIXED : SIZING_AUTOSIZE);
            if (bMany)
                gtk_tree_view_column_set_fixed_width(pColumn, std::max(nWidth, pList->GetClientSize().x));
        }
        if (bMany)
            gtk_tree_view_set_fixed_height_mode(pTree, 1);
    }
#endif
    pList->Set(lstTexts);
}

int CDlgBuilder::ToWindowId(int nTemplateId)
{
    if (nTemplateId == 1)
        return wxID_OK;
    if (nTemplateId == 2)
        return wxID_CANCEL;
    return nTemplateId < 0 ? wxID_ANY : nTemplateId;
}

void CDlgBuilder::Create(wxDialog* pDialog, const CDlgTemplate& dlg, const Factory& factory)
{
    pDialog->SetTitle(dlg.m_pszTitle);
    // The size first: a control that grows to its least size stops at the dialog's edge.
    pDialog->SetClientSize(wxDLG_UNIT(pDialog, wxSize(dlg.m_nWidth, dlg.m_nHeight)));
    Create(static_cast<wxWindow*>(pDialog), dlg.m_items, factory);
}

wxWindow* CDlgBuilder::MakeControl(const CDlgItem& item, const wxPoint& pos, const wxSize& size, bool bDefault)
{
    wxWindow* pParent = m_pParent;
    const int nId = ToWindowId(item.m_nId);
    switch (item.m_nKind) {
    case EDlgItem::LABEL:
        return new wxStaticText(pParent, nId, item.m_pszText, pos, size, wxST_NO_AUTORESIZE);
    case EDlgItem::VALUE: {
        // A value keeps its place whatever it shows; its text is no mnemonic.
        const long nEllipsize = (item.m_dwStyle & DI_ELLIPSIZE_MIDDLE) ? wxST_ELLIPSIZE_MIDDLE : wxST_ELLIPSIZE_END;
        auto* pValue = new wxStaticText(pParent, nId, wxString(), pos, size, wxST_NO_AUTORESIZE | nEllipsize);
        pValue->SetLabelText(item.m_pszText);
        return pValue;
    }
    case EDlgItem::EDIT:
        return new wxTextCtrl(pParent, nId, wxString(), pos, size, (item.m_dwStyle & DI_READONLY) ? wxTE_READONLY : 0);
    case EDlgItem::BUTTON: {
        auto* pButton = new wxButton(pParent, nId, item.m_pszText, pos, size, wxBU_EXACTFIT);
        if (bDefault)
            pButton->SetDefault();
        if (item.m_dwStyle & DI_SYSTEM_FONT)
            pButton->SetFont(wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT));
        return pButton;
    }
    case EDlgItem::CHECK:
        return new wxCheckBox(pParent, nId, item.m_pszText, pos, size);
    case EDlgItem::RADIO: {
        const bool bFirst = m_nGroupRadio == 0;
        if (bFirst)
            m_nGroupRadio = item.m_nId;
        return new wxRadioButton(pParent, nId, item.m_pszText, pos, size, bFirst ? wxRB_GROUP : 0);
    }
    case EDlgItem::COMBO:
        // The template's height is the dropped-down list's; the box itself is one line high.
        return new wxComboBox(pParent, nId, wxString(), pos, wxSize(size.x, -1));
    case EDlgItem::LIST: {
        auto* pList = new wxListBox(pParent, nId, pos, size, 0, nullptr, wxLB_MULTIPLE | wxLB_NEEDED_SB);
        // A list keeps Enter (GTK activates its row). An empty list has no row, and GTK would pass
        // the key on to the default button: the list keeps it then too.
        pList->Bind(wxEVT_KEY_DOWN, [pList](wxKeyEvent& event) {
            const int nKey = event.GetKeyCode();
            if ((nKey != WXK_RETURN && nKey != WXK_NUMPAD_ENTER) || pList->GetCount() != 0)
                event.Skip();
        });
        return pList;
    }
    case EDlgItem::TREE:
        return new wxTreeCtrl(pParent, nId, pos, size, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    case EDlgItem::GROUP:
        return new wxStaticBox(pParent, nId, item.m_pszText, pos, size);
    case EDlgItem::PROGRESS:
        return new wxGauge(pParent, nId, 1, pos, size, wxGA_HORIZONTAL | wxGA_SMOOTH);
    }
    return nullptr;
}

void CDlgBuilder::Create(wxWindow* pParent, std::span<const CDlgItem> items, const Factory& factory)
{
    m_pParent = pParent;
    const bool bNamedDefault =
        std::any_of(items.begin(), items.end(), [](const CDlgItem& item) { return (item.m_dwStyle & DI_DEFAULT) != 0; });
    auto endRadioGroup = [&] {
        if (m_nGroupRadio == 0)
            return;
        // GTK cannot uncheck a radio button by itself: a hidden button of the same group is checked
        // instead when the form wants none of them.
        auto* pNone = new wxRadioButton(pParent, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(1, 1));
        pNone->Hide();
        m_lstRadioNone.emplace_back(m_nGroupRadio, pNone);
        m_nGroupRadio = 0;
    };
    for (const CDlgItem& item : items) {
        if (item.m_nKind != EDlgItem::RADIO)
            endRadioGroup();
        const wxPoint pos = wxDLG_UNIT(pParent, wxPoint(item.m_nX, item.m_nY));
        const wxSize size = wxDLG_UNIT(pParent, wxSize(item.m_nWidth, item.m_nHeight));
        const bool bDefault = bNamedDefault ? (item.m_dwStyle & DI_DEFAULT) != 0 : item.m_nId == 1;
        wxWindow* pWindow = factory ? factory(item, pos, size) : nullptr;
        if (pWindow == nullptr)
            pWindow = MakeControl(item, pos, size, bDefault);
        if (item.m_nKind == EDlgItem::COMBO)
            MakeOneTabStop(pWindow);
        if (item.m_dwStyle & DI_HIDDEN)
            pWindow->Hide();
        if (item.m_dwStyle & DI_DISABLED)
            pWindow->Disable();
        m_lstItems.push_back(&item);
        m_lstWindows.push_back(pWindow);
        m_lstOffsets.push_back(0);
        FitAt(m_lstItems.size() - 1);
    }
    endRadioGroup();
}

void CDlgBuilder::FitToLeastSize(int nTemplateId)
{
    for (size_t i = 0; i < m_lstItems.size(); ++i) {
        if (m_lstItems[i]->m_nId == nTemplateId)
            FitAt(i);
    }
}

// Grows the control at index i to its least size, centred on its template row.
void CDlgBuilder::FitAt(size_t i)
{
    const CDlgItem& item = *m_lstItems[i];
    const EDlgItem nKind = item.m_nKind;
    if (nKind != EDlgItem::CHECK && nKind != EDlgItem::RADIO && nKind != EDlgItem::BUTTON &&
        nKind != EDlgItem::EDIT && nKind != EDlgItem::LABEL)
        return;
    wxWindow* pWindow = m_lstWindows[i];
    const wxPoint pos = pWindow->GetPosition();
    const int nRowTop = pos.y - m_lstOffsets[i];
    const wxSize size = wxDLG_UNIT(m_pParent, wxSize(item.m_nWidth, item.m_nHeight));
    const wxSize best = pWindow->GetBestSize();
    wxSize fit = size;
    fit.y = std::max(size.y, best.y);
    // A check box's, radio button's or one-line label's text is not cut: it may run on to the
    // dialog's edge. A label of several lines wraps in its own width.
    const bool bOneLine = nKind != EDlgItem::LABEL || item.m_nHeight <= ONE_LINE_HEIGHT;
    if ((nKind == EDlgItem::CHECK || nKind == EDlgItem::RADIO || nKind == EDlgItem::LABEL) && bOneLine &&
        best.x > size.x)
        fit.x = std::max(size.x, std::min(best.x, m_pParent->GetClientSize().x - pos.x));
    const int nOffset = -(fit.y - size.y) / 2;
    if (fit != pWindow->GetSize() || nOffset != m_lstOffsets[i])
        pWindow->SetSize(pos.x, nRowTop + nOffset, fit.x, fit.y);
    m_lstOffsets[i] = nOffset;
}

wxWindow* CDlgBuilder::Find(int nTemplateId) const
{
    for (size_t i = 0; i < m_lstItems.size(); ++i) {
        if (m_lstItems[i]->m_nId == nTemplateId)
            return m_lstWindows[i];
    }
    return nullptr;
}

void CDlgBuilder::Apply(const std::vector<CControlState>& lstStates, int nWidth, int nHeight)
{
    const size_t nCount = std::min(lstStates.size(), m_lstWindows.size());
    for (size_t i = 0; i < nCount; ++i) {
        const CControlState& state = lstStates[i];
        wxWindow* pWindow = m_lstWindows[i];
        const int nTop = wxDLG_UNIT(m_pParent, wxPoint(0, state.m_nY)).y + m_lstOffsets[i];
        if (pWindow->GetPosition().y != nTop)
            pWindow->Move(pWindow->GetPosition().x, nTop);
        if (pWindow->IsShown() != state.m_bShown)
            pWindow->Show(state.m_bShown);
        if (pWindow->IsThisEnabled() != state.m_bEnabled)
            pWindow->Enable(state.m_bEnabled);
        if (auto* pCheck = dynamic_cast<wxCheckBox*>(pWindow); pCheck && pCheck->GetValue() != state.m_bChecked)
            pCheck->SetValue(state.m_bChecked);
    }
    m_pParent->SetClientSize(wxDLG_UNIT(m_pParent, wxSize(nWidth, nHeight)));
}

void CDlgBuilder::PlaceAt(int nTemplateId, int nY)
{
    for (size_t i = 0; i < m_lstItems.size(); ++i) {
        if (m_lstItems[i]->m_nId != nTemplateId)
            continue;
        wxWindow* pWindow = m_lstWindows[i];
        const int nTop = wxDLG_UNIT(m_pParent, wxPoint(0, nY)).y + m_lstOffsets[i];
        if (pWindow->GetPosition().y != nTop)
            pWindow->Move(pWindow->GetPosition().x, nTop);
    }
}

void CDlgBuilder::CheckRadio(std::initializer_list<int> lstIds, int nChecked) const
{
    for (int nId : lstIds) {
        if (nId == nChecked) {
            if (auto* pRadio = Get<wxRadioButton>(nId))
                pRadio->SetValue(true);
            return;
        }
    }
    for (const auto& [nFirst, pNone] : m_lstRadioNone) {
        if (nFirst == *lstIds.begin())
            dynamic_cast<wxRadioButton*>(pNone)->SetValue(true);
    }
}

std::string CDlgBuilder::ReadText(int nTemplateId, const std::string& strFormBytes) const
{
    const auto* pText = dynamic_cast<const wxTextEntry*>(Find(nTemplateId));
    if (pText == nullptr)
        return strFormBytes;
    const wxString strShown = pText->GetValue();
    return strShown == ToDisplayText(strFormBytes) ? strFormBytes : strShown.utf8_string();
}

void CDlgBuilder::SetText(int nTemplateId, const std::string& strBytes)
{
    if (auto* pText = dynamic_cast<wxTextEntry*>(Find(nTemplateId)))
        pText->ChangeValue(ToDisplayText(strBytes));
}

void EndDialogWith(wxDialog* pDialog, int nCode)
{
    if (pDialog->IsModal())
        pDialog->EndModal(nCode);
    else
        pDialog->SetReturnCode(nCode);
}

void ShowDlgMessage(wxWindow* pParent, const CDlgMessage& message)
{
    long nStyle = wxOK;
    if (message.m_nIcon == CDlgMessage::EIcon::WARNING)
        nStyle |= wxICON_WARNING;
    else if (message.m_nIcon == CDlgMessage::EIcon::STOP)
        nStyle |= wxICON_ERROR;
    else
        nStyle |= wxICON_NONE;
    wxMessageDialog dlg(pParent, ToDisplayText(message.m_strText), ToDisplayText(message.m_strCaption), nStyle);
    dlg.ShowModal();
}

void ShowDlgMessages(wxWindow* pParent, const std::vector<CDlgMessage>& lstMessages)
{
    for (const CDlgMessage& message : lstMessages)
        ShowDlgMessage(pParent, message);
}
