#pragma once
// The rules of the "Set File Processing Attributes" dialog: the attribute filter of an entry's flags
// word (four attribute boxes, AND or OR, "Don't apply attributes"). Opened on the word, it says what
// each control shows; OK gives the new word. Cancel is simply not calling Ok.
#include "settings/DlgTemplate.h"

#include <cstdint>
#include <map>

class CSetAttributesForm {
public:
    static constexpr int IDC_FILE_ATTRIBUTES = 1019;   // group "File Attributes"
    static constexpr int IDC_READONLY = 1039;
    static constexpr int IDC_SYSTEM = 1040;
    static constexpr int IDC_HIDDEN = 1042;
    static constexpr int IDC_ARCHIVE = 1041;
    static constexpr int IDC_LOGICAL = 1025;           // group "LOGICAL"
    static constexpr int IDC_RELATIONSHIP = 1020;      // "Attribute relationship:"
    static constexpr int IDC_AND = 1013;
    static constexpr int IDC_OR = 1012;
    static constexpr int IDC_NO_ATTRIBUTES = 1096;
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_CANCEL = 2;

    static const CDlgTemplate& GetTemplate();

    // Opens on the word: a word that is 0 or has EF_NO_ATTRIBUTES opens with "Don't apply
    // attributes" checked (and everything else unchecked and disabled); otherwise the boxes of its
    // bits are checked, and AND when it has EF_ATTR_AND (AND wins when both are set), else OR when it
    // has EF_ATTR_OR.
    explicit CSetAttributesForm(uint32_t dwWord);

    bool IsChecked(int nId) const;
    bool IsEnabled(int nId) const;

    // A click on a check box or radio button.
    void Click(int nId);

    // OK's word: EF_NO_ATTRIBUTES alone when that box is checked, else the relationship and the
    // checked attribute bits. Nothing else of the old word survives (the setup dialogs set their
    // own bits again when they close).
    uint32_t GetOkWord() const;

private:
    struct CState {
        bool m_bChecked = false;
        bool m_bEnabled = true;
    };
    CState& State(int nId) { return m_mapStates[nId]; }
    void OnNoAttributes();

    std::map<int, CState> m_mapStates;
};
