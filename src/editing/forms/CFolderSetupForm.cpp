#include "editing/forms/CFolderSetupForm.h"

#include "editing/forms/TypeListMoves.h"
#include "model/EntryFlags.h"

#include <stdexcept>

namespace {

constexpr char ALL_TYPES[] = "*.*";

size_t IndexOf(int nId)
{
    for (size_t i = 0; i < FOLDER_SETUP_DLG_TEMPLATE.size(); ++i) {
        if (FOLDER_SETUP_DLG_TEMPLATE[i].m_nId == nId)
            return i;
    }
    throw std::logic_error("no such control in the folder setup dialog");
}

} // namespace

CFolderSetupForm::CFolderSetupForm() : m_lstStates(TemplateStates(FOLDER_SETUP_DLG_TEMPLATE)) {}

CControlState& CFolderSetupForm::State(int nId) { return m_lstStates[IndexOf(nId)]; }
const CControlState& CFolderSetupForm::GetState(int nId) const { return m_lstStates[IndexOf(nId)]; }

void CFolderSetupForm::Open(std::vector<std::string>* pTypes, uint32_t* pFlags,
                            const std::vector<std::string>& lstKnownTypes)
{
    m_pTypes = pTypes;
    m_pFlags = pFlags;
    m_lstStates = TemplateStates(FOLDER_SETUP_DLG_TEMPLATE);
    m_strSpeedText.clear();
    m_lstChoose.Clear();
    m_lstProcess.Clear();
    // "All file types" is set once from the list: a "*.*" item, however many there are.
    bool bAllTypes = false;
    if (m_pTypes != nullptr) {
        for (const std::string& strItem : *m_pTypes) {
            if (strItem == ALL_TYPES)
                bAllTypes = true;
            else
                m_lstProcess.Add(strItem);
        }
    }
    for (const std::string& strType : lstKnownTypes)
        m_lstChoose.Add(strType);
    m_lstSpeedItems = m_lstChoose.GetTexts();
    m_bSpeedBoxFocus = true;
    if (bAllTypes)
        SetCheck(IDC_FS_ALL_TYPES, true);
}

void CFolderSetupForm::SetCheck(int nId, bool bChecked)
{
    State(nId).m_bChecked = bChecked;
    if (nId == IDC_FS_ALL_TYPES) {
        for (int nOther : {IDC_FS_SPEED_BOX, IDC_FS_CHOOSE_LIST, IDC_FS_PROCESS_LIST, IDC_FS_ADD, IDC_FS_ADD_ENTRY,
                           IDC_FS_REMOVE})
            State(nOther).m_bEnabled = !bChecked;
    }
}

CFormResult CFolderSetupForm::AddEntry()
{
    return AddTypedType(m_strSpeedText, m_lstProcess);
}

void CFolderSetupForm::Add()
{
    AddChosenTypes(m_lstChoose, m_lstProcess);
}

void CFolderSetupForm::Remove()
{
    RemoveSelectedTypes(m_lstProcess);
}

CFormResult CFolderSetupForm::Ok()
{
    if (GetState(IDC_FS_ALL_BUT).m_bChecked && m_pFlags != nullptr)
        *m_pFlags |= EF_ALL_BUT;
    if (m_pTypes != nullptr) {
        m_pTypes->clear();
        if (GetState(IDC_FS_ALL_TYPES).m_bChecked)
            m_pTypes->push_back(ALL_TYPES);
        else
            *m_pTypes = m_lstProcess.GetTexts();
    }
    CFormResult result;
    result.m_bClose = true;
    return result;
}
