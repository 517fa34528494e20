#include "resources/CBytesBox.h"

#include "resources/DisplayText.h"

#include <wx/textentry.h>

void CBytesBox::Set(const std::string& strBytes)
{
    m_strBytes = strBytes;
    m_strShown = ToDisplayText(strBytes);
    if (m_pBox != nullptr)
        m_pBox->ChangeValue(m_strShown);
}

std::string CBytesBox::Get() const
{
    if (m_pBox == nullptr)
        return m_strBytes;
    const wxString strNow = m_pBox->GetValue();
    if (strNow == m_strShown)
        return m_strBytes;
    const wxScopedCharBuffer utf8 = strNow.utf8_str();
    return std::string(utf8.data(), utf8.length());
}
