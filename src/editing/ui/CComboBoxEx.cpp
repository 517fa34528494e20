#include "editing/ui/CComboBoxEx.h"

#include "resources/DisplayText.h"

#include <wx/utils.h>

CComboBoxEx::CComboBoxEx(wxWindow* pParent, wxWindowID nId, const wxPoint& pos, const wxSize& size)
    : wxComboBox(pParent, nId, wxString(), pos, size, 0, nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER)
{
    Bind(wxEVT_KEY_DOWN, &CComboBoxEx::OnKeyDown, this);
    Bind(wxEVT_TEXT, &CComboBoxEx::OnText, this);
    Bind(wxEVT_COMBOBOX_DROPDOWN, &CComboBoxEx::OnDropDown, this);
}

void CComboBoxEx::SetListItems(const std::vector<std::string>& lstItems)
{
    m_completion.SetItems(lstItems);
    m_lstPending.clear();
    m_bSetting = true;
    const wxString strKeep = GetValue();
    Clear();
    ChangeValue(strKeep);
    m_bSetting = false;
    // GTK inserts one item at a time at a cost that grows with the list: a long list waits for the
    // drop-down to open (completion works on the items without it).
    if (lstItems.size() > EAGER_ITEMS)
        m_lstPending = lstItems;
    else
        AppendItems(lstItems);
}

void CComboBoxEx::AppendItems(const std::vector<std::string>& lstItems)
{
    m_bSetting = true;
    const wxString strKeep = GetValue();
    wxArrayString lstTexts;
    lstTexts.reserve(lstItems.size());
    for (const std::string& strItem : lstItems)
        lstTexts.push_back(ToDisplayText(strItem));
    Append(lstTexts);
    ChangeValue(strKeep);
    m_bSetting = false;
}

void CComboBoxEx::OnDropDown(wxCommandEvent& event)
{
    event.Skip();
    if (m_lstPending.empty())
        return;
    const std::vector<std::string> lstItems = std::move(m_lstPending);
    m_lstPending.clear();
    wxBusyCursor busy;
    AppendItems(lstItems);
}

std::string CComboBoxEx::GetTextBytes() const { return GetValue().utf8_string(); }

void CComboBoxEx::SetTextBytes(const std::string& strText)
{
    m_bSetting = true;
    ChangeValue(ToDisplayText(strText));
    m_bSetting = false;
}

void CComboBoxEx::OnKeyDown(wxKeyEvent& event)
{
    const int nKey = event.GetKeyCode();
    if (nKey == WXK_DELETE || nKey == WXK_NUMPAD_DELETE)
        m_completion.OnKey(CSpeedBoxCompletion::EKey::DELETE_KEY);
    else if (nKey == WXK_BACK)
        m_completion.OnKey(CSpeedBoxCompletion::EKey::BACKSPACE);
    else
        m_completion.OnKey(CSpeedBoxCompletion::EKey::OTHER);
    event.Skip();
}

void CComboBoxEx::OnText(wxCommandEvent& event)
{
    event.Skip();
    if (m_bSetting)
        return;
    // GTK places the caret after its own change is done: complete once it is.
    const std::string strTyped = GetTextBytes();
    CallAfter([this, strTyped] { Complete(strTyped); });
}

void CComboBoxEx::Complete(const std::string& strTyped)
{
    if (GetTextBytes() != strTyped)
        return;   // typed on meanwhile; that change completes itself
    const CSpeedBoxCompletion::CEdit edit = m_completion.OnTextChanged(strTyped);
    if (!edit.m_bChanged)
        return;
    const wxString strShown = ToDisplayText(edit.m_strText);
    m_bSetting = true;
    if (strShown != GetValue())
        ChangeValue(strShown);
    m_bSetting = false;
    // Byte offsets to character positions.
    const long nFrom = static_cast<long>(ToDisplayText(edit.m_strText.substr(0, edit.m_nSelFrom)).length());
    const long nTo = static_cast<long>(strShown.length());
    SetSelection(nFrom, nTo);
}
