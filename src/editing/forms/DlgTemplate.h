#pragma once
// A dialog template as data: every control with its id, kind, text, place in dialog units and its
// state in the template, in creation (tab) order. The setup dialogs' forms read it for their rules
// (which rows hide, where controls move); the wx dialogs create their controls from it.
#include <span>

enum class EDlgItemKind { LABEL, EDIT, BUTTON, CHECK, RADIO, GROUP, COMBO, LISTBOX };

struct CDlgTemplateItem {
    int m_nId;                  // the control id; labels without one of their own get a private id
    EDlgItemKind m_nKind;
    const char* m_pszText;      // label or button text ("" for boxes and lists)
    int m_nX, m_nY, m_nWidth, m_nHeight;
    bool m_bHidden = false;     // hidden in the template
    bool m_bDisabled = false;   // disabled in the template
};

struct CDlgTemplate {
    const char* m_pszTitle;
    int m_nWidth, m_nHeight;    // client size in dialog units
    std::span<const CDlgTemplateItem> m_items;
};

// The template item with this id, or none.
const CDlgTemplateItem* FindTemplateItem(const CDlgTemplate& dlg, int nId);
