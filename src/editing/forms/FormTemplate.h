#pragma once
// A dialog template as plain data: each control with its id, kind, text, place in dialog units and
// template style, in creation (tab) order. The forms keep their rules over these tables; the wx
// dialogs create their controls from them. Labels without an id of their own carry a negative id.
#include <cstdint>
#include <string>
#include <vector>

enum class EFormItem { LABEL, EDIT, BUTTON, CHECK, COMBO, LIST, TREE, GROUP };

constexpr uint32_t FI_HIDDEN = 0x1;        // hidden in the template
constexpr uint32_t FI_DISABLED = 0x2;      // disabled in the template
constexpr uint32_t FI_DEFAULT = 0x4;       // the default button
constexpr uint32_t FI_READONLY = 0x8;      // an edit box that shows only
constexpr uint32_t FI_SYSTEM_FONT = 0x10;  // drawn in the system font ("..." buttons)

struct CFormItem {
    int m_nId;
    EFormItem m_nKind;
    const char* m_pszText;
    int m_nX, m_nY, m_nWidth, m_nHeight;   // dialog units
    uint32_t m_dwStyle;
};

// What a form says of one control; the dialog shows it.
struct CControlState {
    bool m_bShown = true;
    bool m_bEnabled = true;
    bool m_bChecked = false;   // check boxes
    int m_nY = 0;              // top in dialog units (the template's, less any closed gap)
};

// The template states of every control, in template order.
template <typename TTemplate>
std::vector<CControlState> TemplateStates(const TTemplate& tpl)
{
    std::vector<CControlState> lst;
    for (const CFormItem& item : tpl)
        lst.push_back({(item.m_dwStyle & FI_HIDDEN) == 0, (item.m_dwStyle & FI_DISABLED) == 0, false, item.m_nY});
    return lst;
}

// A message a form asks the dialog to show (an OK box).
struct CFormMessage {
    enum class EIcon { NONE, WARNING, STOP };
    const char* m_pszKind;   // a short name for tests and logs ("no-types", ...)
    std::string m_strText;
    std::string m_strCaption;
    EIcon m_nIcon = EIcon::NONE;
};
