#include "editing/forms/CSpeedBoxCompletion.h"

#include "platform/AsciiText.h"

CSpeedBoxCompletion::CEdit CSpeedBoxCompletion::OnTextChanged(const std::string& strText) const
{
    CEdit edit;
    edit.m_strText = strText;
    edit.m_nSelFrom = edit.m_nSelTo = strText.size();
    // An empty text completes to nothing: clearing the box must leave it clear.
    if (!m_bCompleteOnEdit || strText.empty())
        return edit;
    edit.m_bChanged = true;
    for (size_t i = 0; i < m_lstItems.size(); ++i) {
        if (StartsWithAsciiNoCase(m_lstItems[i], strText)) {
            edit.m_strText = m_lstItems[i];
            edit.m_nItem = static_cast<int>(i);
            break;
        }
    }
    edit.m_nSelFrom = strText.size();
    edit.m_nSelTo = edit.m_strText.size();
    return edit;
}
