#pragma once
// The rules of the "Folder File Type Setup" dialog: the file types inside the folders of a folder
// entry, edited on the caller's list and flags word (both untouched unless OK). User-interface
// thread only.
#include "editing/forms/CFileTypeForm.h"
#include "editing/forms/CSortedListBox.h"
#include "editing/forms/FolderSetupDlgTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

class CFolderSetupForm {
public:
    CFolderSetupForm();

    // Opening on the caller's list and flags word (kept until OK), with the known file types.
    void Open(std::vector<std::string>* pTypes, uint32_t* pFlags, const std::vector<std::string>& lstKnownTypes);

    const std::vector<CControlState>& GetStates() const { return m_lstStates; }
    const CControlState& GetState(int nId) const;

    std::string m_strSpeedText;
    CSortedListBox m_lstChoose;
    CSortedListBox m_lstProcess;
    const std::vector<std::string>& GetSpeedItems() const { return m_lstSpeedItems; }

    void SetCheck(int nId, bool bChecked);
    void Click(int nId) { SetCheck(nId, !GetState(nId).m_bChecked); }

    CFormResult AddEntry();   // "Add &Entry ->" and Enter in the speed box
    void Add();               // "&Add ->": whole texts compared, ignoring ASCII case
    void Remove();            // "<- &Remove"
    // Replaces the caller's list (and may set EF_ALL_BUT in its flags word).
    CFormResult Ok();

    bool m_bSpeedBoxFocus = true;

private:
    CControlState& State(int nId);

    std::vector<CControlState> m_lstStates;
    std::vector<std::string> m_lstSpeedItems;
    std::vector<std::string>* m_pTypes = nullptr;
    uint32_t* m_pFlags = nullptr;
};
