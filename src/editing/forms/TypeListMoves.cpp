#include "editing/forms/TypeListMoves.h"

CFormResult AddTypedType(std::string& strSpeedText, CSortedListBox& lstProcess)
{
    CFormResult result;
    const std::string strText = strSpeedText;
    if (strText.empty() || lstProcess.ContainsNoCase(strText))
        return result;
    if (!IsValidTypeText(strText)) {
        result.m_lstMessages.push_back({"invalid-type", INVALID_TYPE_TEXT, INVALID_TYPE_CAPTION, CDlgMessage::EIcon::NONE});
        return result;
    }
    lstProcess.Add(strText);
    strSpeedText.clear();
    return result;
}

void AddChosenTypes(CSortedListBox& lstChoose, CSortedListBox& lstProcess)
{
    for (const std::string& strText : lstChoose.GetSelectedTexts()) {
        if (!lstProcess.ContainsNoCase(strText))
            lstProcess.Add(strText);
    }
    if (lstChoose.GetCount() > 0)
        lstChoose.Select(0, true);
}

void RemoveSelectedTypes(CSortedListBox& lstProcess)
{
    lstProcess.RemoveSelected();
    if (lstProcess.GetCount() > 0)
        lstProcess.Select(0, true);
}
