#include "editing/forms/CSetAttributesForm.h"

#include "model/EntryFlags.h"

#include <array>

namespace {

using F = CSetAttributesForm;

constexpr auto ATTRIBUTES_TEMPLATE = std::to_array<CDlgItem>({
    {F::IDC_FILE_ATTRIBUTES, EDlgItem::GROUP, "File Attributes", 7, 7, 84, 78},
    {F::IDC_READONLY, EDlgItem::CHECK, "&Read only files", 14, 20, 72, 10},
    {F::IDC_SYSTEM, EDlgItem::CHECK, "&System files", 14, 34, 72, 10},
    {F::IDC_HIDDEN, EDlgItem::CHECK, "&Hidden files", 14, 48, 72, 10},
    {F::IDC_ARCHIVE, EDlgItem::CHECK, "&Archive files", 14, 62, 72, 10},
    {F::IDC_LOGICAL, EDlgItem::GROUP, "LOGICAL", 98, 7, 81, 78},
    {F::IDC_RELATIONSHIP, EDlgItem::LABEL, "Attribute relationship:", 105, 20, 72, 10},
    {F::IDC_AND, EDlgItem::RADIO, "&AND", 105, 36, 50, 10},
    {F::IDC_OR, EDlgItem::RADIO, "&OR", 105, 50, 50, 10},
    {F::IDC_NO_ATTRIBUTES, EDlgItem::CHECK, "Don't apply attributes", 7, 92, 110, 10},
    {F::IDC_OK, EDlgItem::BUTTON, "OK", 38, 110, 50, 14},
    {F::IDC_CANCEL, EDlgItem::BUTTON, "Cancel", 98, 110, 50, 14},
});

constexpr CDlgTemplate ATTRIBUTES_DLG{"Set File Processing Attributes", 186, 132, ATTRIBUTES_TEMPLATE};

struct CBitBox {
    int nId;
    uint32_t dwBit;
};
constexpr CBitBox ATTRIBUTE_BOXES[] = {
    {F::IDC_READONLY, EF_ATTR_READONLY},
    {F::IDC_SYSTEM, EF_ATTR_SYSTEM},
    {F::IDC_HIDDEN, EF_ATTR_HIDDEN},
    {F::IDC_ARCHIVE, EF_ATTR_ARCHIVE},
};

} // namespace

const CDlgTemplate& CSetAttributesForm::GetTemplate() { return ATTRIBUTES_DLG; }

CSetAttributesForm::CSetAttributesForm(uint32_t dwWord)
{
    for (const CDlgItem& item : ATTRIBUTES_TEMPLATE)
        m_mapStates[item.m_nId] = CState{};
    if (dwWord != 0 && (dwWord & EF_NO_ATTRIBUTES) == 0) {
        for (const CBitBox& box : ATTRIBUTE_BOXES)
            State(box.nId).m_bChecked = (dwWord & box.dwBit) != 0;
        if ((dwWord & EF_ATTR_AND) != 0)
            State(IDC_AND).m_bChecked = true;
        else if ((dwWord & EF_ATTR_OR) != 0)
            State(IDC_OR).m_bChecked = true;
    } else {
        Click(IDC_NO_ATTRIBUTES);
    }
}

bool CSetAttributesForm::IsChecked(int nId) const
{
    auto it = m_mapStates.find(nId);
    return it != m_mapStates.end() && it->second.m_bChecked;
}

bool CSetAttributesForm::IsEnabled(int nId) const
{
    auto it = m_mapStates.find(nId);
    return it != m_mapStates.end() && it->second.m_bEnabled;
}

void CSetAttributesForm::Click(int nId)
{
    switch (nId) {
    case IDC_NO_ATTRIBUTES:
        State(nId).m_bChecked = !State(nId).m_bChecked;
        OnNoAttributes();
        break;
    case IDC_AND:
    case IDC_OR:
        if (!State(nId).m_bEnabled)
            break;
        State(IDC_AND).m_bChecked = nId == IDC_AND;
        State(IDC_OR).m_bChecked = nId == IDC_OR;
        break;
    case IDC_READONLY:
    case IDC_SYSTEM:
    case IDC_HIDDEN:
    case IDC_ARCHIVE:
        if (State(nId).m_bEnabled)
            State(nId).m_bChecked = !State(nId).m_bChecked;
        break;
    default:
        break;
    }
}

void CSetAttributesForm::OnNoAttributes()
{
    const bool bNone = State(IDC_NO_ATTRIBUTES).m_bChecked;
    for (int nId : {IDC_READONLY, IDC_SYSTEM, IDC_HIDDEN, IDC_ARCHIVE, IDC_AND, IDC_OR, IDC_LOGICAL,
                    IDC_RELATIONSHIP})
        State(nId).m_bEnabled = !bNone;
    State(IDC_OR).m_bChecked = true;
    State(IDC_AND).m_bChecked = false;
    if (bNone) {
        for (int nId : {IDC_READONLY, IDC_SYSTEM, IDC_HIDDEN, IDC_ARCHIVE, IDC_AND, IDC_OR})
            State(nId).m_bChecked = false;
    }
}

uint32_t CSetAttributesForm::GetOkWord() const
{
    if (IsChecked(IDC_NO_ATTRIBUTES))
        return EF_NO_ATTRIBUTES;
    uint32_t dwWord = 0;
    if (IsChecked(IDC_AND))
        dwWord |= EF_ATTR_AND;
    if (IsChecked(IDC_OR))
        dwWord |= EF_ATTR_OR;
    for (const CBitBox& box : ATTRIBUTE_BOXES) {
        if (IsChecked(box.nId))
            dwWord |= box.dwBit;
    }
    return dwWord;
}
