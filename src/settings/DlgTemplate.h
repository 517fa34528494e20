#pragma once
// Dialog templates as plain data, for every dialog of the program: each control with its id, kind,
// text, place in dialog units and style bits, in creation (tab) order, and the messages a dialog's
// rules ask it to show. The forms of the core keep their rules over these tables; the window builds
// its controls from them (CDlgBuilder). Labels without an id of their own carry a negative id.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class EDlgItem {
    LABEL,     // static text
    VALUE,     // static text that shows a changing value (cut at its right edge)
    EDIT,      // one-line text box
    BUTTON,
    CHECK,
    RADIO,     // radio buttons one after another form one group
    COMBO,     // the template's height is the dropped-down list's
    LIST,      // sorted list box with several selected items
    TREE,
    GROUP,     // group box; comes before the controls it frames
    PROGRESS,  // progress bar
};

constexpr uint32_t DI_HIDDEN = 0x1;        // hidden in the template
constexpr uint32_t DI_DISABLED = 0x2;      // disabled in the template
constexpr uint32_t DI_DEFAULT = 0x4;       // the default button (without one, OK is)
constexpr uint32_t DI_READONLY = 0x8;      // an edit box that shows only
constexpr uint32_t DI_SYSTEM_FONT = 0x10;  // drawn in the system font ("..." buttons)
constexpr uint32_t DI_ELLIPSIZE_MIDDLE = 0x20;  // a value that loses its middle when too long (paths)

struct CDlgItem {
    int m_nId;
    EDlgItem m_nKind;
    const char* m_pszText;                 // label, button text or a value's first text ("" for boxes)
    int m_nX, m_nY, m_nWidth, m_nHeight;   // dialog units
    uint32_t m_dwStyle = 0;
};

struct CDlgTemplate {
    const char* m_pszTitle;
    int m_nWidth, m_nHeight;   // client size in dialog units
    std::span<const CDlgItem> m_items;
};

// The item with this id, or none.
inline const CDlgItem* FindDlgItem(std::span<const CDlgItem> items, int nId)
{
    for (const CDlgItem& item : items) {
        if (item.m_nId == nId)
            return &item;
    }
    return nullptr;
}

// What a form says of one control; the dialog shows it.
struct CControlState {
    bool m_bShown = true;
    bool m_bEnabled = true;
    bool m_bChecked = false;   // check boxes
    int m_nY = 0;              // top in dialog units (the template's, less any closed gap)
};

// The template states of every control, in template order.
inline std::vector<CControlState> TemplateStates(std::span<const CDlgItem> items)
{
    std::vector<CControlState> lst;
    for (const CDlgItem& item : items)
        lst.push_back({(item.m_dwStyle & DI_HIDDEN) == 0, (item.m_dwStyle & DI_DISABLED) == 0, false, item.m_nY});
    return lst;
}

// A message a dialog's rules ask it to show, in a box with one OK button.
struct CDlgMessage {
    enum class EIcon { NONE, WARNING, STOP };
    const char* m_pszKind = "";   // a short name for tests ("no-types", ...)
    std::string m_strText;
    std::string m_strCaption;
    EIcon m_nIcon = EIcon::NONE;
};
