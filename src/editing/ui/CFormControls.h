#pragma once
// The controls of a dialog made from a form template: created at their dialog-unit places in
// template order, found by template id, and set from the form's states (shown, enabled, checked,
// moved). Ids 1 and 2 become wxID_OK and wxID_CANCEL. User-interface thread only.
#include "editing/forms/FormTemplate.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class CSortedListBox;
class wxListBox;
class wxWindow;

class CFormControls {
public:
    // Makes a control the default factory does not (the speed box); null: the default one.
    using Factory = std::function<wxWindow*(const CFormItem& item, const wxPoint& pos, const wxSize& size)>;

    void Create(wxWindow* pParent, const CFormItem* pItems, size_t nCount, const Factory& factory = {});

    static int ToWindowId(int nTemplateId);
    wxWindow* Find(int nTemplateId) const;
    template <typename T>
    T* Get(int nTemplateId) const { return dynamic_cast<T*>(Find(nTemplateId)); }

    // Shows, enables, checks and places every control as the form says; the client height in
    // dialog units is nHeight.
    void Apply(const std::vector<CControlState>& lstStates, int nWidth, int nHeight);

    // A list box's items and selection from the form's list, and its selection back.
    static void FillList(wxListBox* pList, const CSortedListBox& list);
    static void ReadSelection(const wxListBox* pList, CSortedListBox& list);

    // An edit box's text as bytes: the form's own bytes while the box shows them unchanged, else the
    // UTF-8 of what the user typed.
    std::string ReadText(int nTemplateId, const std::string& strFormBytes) const;
    void SetText(int nTemplateId, const std::string& strBytes);

private:
    wxWindow* m_pParent = nullptr;
    std::vector<const CFormItem*> m_lstItems;
    std::vector<wxWindow*> m_lstWindows;
    std::vector<int> m_lstOffsets;   // pixels between a control's top and its row's
};

// Shows a form's messages in order, each in an OK box.
void ShowFormMessages(wxWindow* pParent, const std::vector<CFormMessage>& lstMessages);
