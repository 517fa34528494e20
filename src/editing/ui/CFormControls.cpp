#include "editing/ui/CFormControls.h"

#include "editing/forms/CSortedListBox.h"
#include "resources/DisplayText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>

int CFormControls::ToWindowId(int nTemplateId)
{
    if (nTemplateId == 1)
        return wxID_OK;
    if (nTemplateId == 2)
        return wxID_CANCEL;
    return nTemplateId < 0 ? wxID_ANY : nTemplateId;
}

void CFormControls::Create(wxWindow* pParent, const CFormItem* pItems, size_t nCount, const Factory& factory)
{
    m_pParent = pParent;
    for (size_t i = 0; i < nCount; ++i) {
        const CFormItem& item = pItems[i];
        const wxPoint pos = wxDLG_UNIT(pParent, wxPoint(item.m_nX, item.m_nY));
        const wxSize size = wxDLG_UNIT(pParent, wxSize(item.m_nWidth, item.m_nHeight));
        const int nId = ToWindowId(item.m_nId);
        wxWindow* pWindow = factory ? factory(item, pos, size) : nullptr;
        if (pWindow == nullptr) {
            switch (item.m_nKind) {
            case EFormItem::LABEL:
                pWindow = new wxStaticText(pParent, nId, item.m_pszText, pos, size, wxST_NO_AUTORESIZE);
                break;
            case EFormItem::EDIT:
                pWindow = new wxTextCtrl(pParent, nId, wxString(), pos, size,
                                         (item.m_dwStyle & FI_READONLY) ? wxTE_READONLY : 0);
                break;
            case EFormItem::BUTTON: {
                auto* pButton = new wxButton(pParent, nId, item.m_pszText, pos, size, wxBU_EXACTFIT);
                if (item.m_dwStyle & FI_DEFAULT)
                    pButton->SetDefault();
                if (item.m_dwStyle & FI_SYSTEM_FONT)
                    pButton->SetFont(wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT));
                pWindow = pButton;
                break;
            }
            case EFormItem::CHECK:
                pWindow = new wxCheckBox(pParent, nId, item.m_pszText, pos, size);
                break;
            case EFormItem::COMBO:
                pWindow = new wxComboBox(pParent, nId, wxString(), pos, wxSize(size.x, -1));
                break;
            case EFormItem::LIST:
                pWindow = new wxListBox(pParent, nId, pos, size, 0, nullptr, wxLB_MULTIPLE | wxLB_NEEDED_SB);
                break;
            case EFormItem::GROUP:
                pWindow = new wxStaticBox(pParent, nId, item.m_pszText, pos, size);
                break;
            case EFormItem::TREE:
                pWindow = new wxTreeCtrl(pParent, nId, pos, size,
                                         wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
                break;
            }
        }
        // GTK's check boxes and buttons need more height than the template's rows give them: keep
        // the row's middle.
        if (item.m_nKind == EFormItem::CHECK || item.m_nKind == EFormItem::BUTTON || item.m_nKind == EFormItem::EDIT ||
            item.m_nKind == EFormItem::LABEL) {
            const wxSize best = pWindow->GetBestSize();
            wxSize fit = size;
            if (best.y > size.y)
                fit.y = best.y;
            // A check box's or label's text is not cut: it may run on to the dialog's edge.
            if ((item.m_nKind == EFormItem::CHECK || item.m_nKind == EFormItem::LABEL) && best.x > size.x)
                fit.x = std::min(best.x, pParent->GetClientSize().x - pos.x);
            if (fit != size)
                pWindow->SetSize(pos.x, pos.y - (fit.y - size.y) / 2, fit.x, fit.y);
        }
        if (item.m_dwStyle & FI_HIDDEN)
            pWindow->Hide();
        if (item.m_dwStyle & FI_DISABLED)
            pWindow->Disable();
        m_lstItems.push_back(&item);
        m_lstWindows.push_back(pWindow);
        m_lstOffsets.push_back(pWindow->GetPosition().y - pos.y);
    }
}

wxWindow* CFormControls::Find(int nTemplateId) const
{
    for (size_t i = 0; i < m_lstItems.size(); ++i) {
        if (m_lstItems[i]->m_nId == nTemplateId)
            return m_lstWindows[i];
    }
    return nullptr;
}

void CFormControls::Apply(const std::vector<CControlState>& lstStates, int nWidth, int nHeight)
{
    const size_t nCount = std::min(lstStates.size(), m_lstWindows.size());
    for (size_t i = 0; i < nCount; ++i) {
        const CControlState& state = lstStates[i];
        wxWindow* pWindow = m_lstWindows[i];
        // The control keeps its offset from its row (taller GTK controls sit centred on it).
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

void CFormControls::FillList(wxListBox* pList, const CSortedListBox& list)
{
    pList->Freeze();
    pList->Clear();
    wxArrayString lstTexts;
    for (int i = 0; i < list.GetCount(); ++i)
        lstTexts.push_back(ToDisplayText(list.GetText(i)));
    if (!lstTexts.empty())
        pList->Append(lstTexts);
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.IsSelected(i))
            pList->SetSelection(i);
    }
    pList->Thaw();
}

void CFormControls::ReadSelection(const wxListBox* pList, CSortedListBox& list)
{
    const int nCount = std::min(list.GetCount(), static_cast<int>(pList->GetCount()));
    for (int i = 0; i < nCount; ++i)
        list.Select(i, pList->IsSelected(i));
}

std::string CFormControls::ReadText(int nTemplateId, const std::string& strFormBytes) const
{
    const wxWindow* pWindow = Find(nTemplateId);
    const auto* pText = dynamic_cast<const wxTextEntry*>(pWindow);
    if (pText == nullptr)
        return strFormBytes;
    const wxString strShown = pText->GetValue();
    return strShown == ToDisplayText(strFormBytes) ? strFormBytes : strShown.utf8_string();
}

void CFormControls::SetText(int nTemplateId, const std::string& strBytes)
{
    if (auto* pText = dynamic_cast<wxTextEntry*>(Find(nTemplateId)))
        pText->ChangeValue(ToDisplayText(strBytes));
}

void ShowFormMessages(wxWindow* pParent, const std::vector<CFormMessage>& lstMessages)
{
    for (const CFormMessage& message : lstMessages) {
        long nStyle = wxOK;
        if (message.m_nIcon == CFormMessage::EIcon::WARNING)
            nStyle |= wxICON_WARNING;
        else if (message.m_nIcon == CFormMessage::EIcon::STOP)
            nStyle |= wxICON_ERROR;
        wxMessageDialog dlg(pParent, ToDisplayText(message.m_strText), ToDisplayText(message.m_strCaption), nStyle);
        dlg.ShowModal();
    }
}
