/*
 * Decodes byte strings for display, trying UTF-8 before a fallback that accepts every byte.
 */
#include "resources/DisplayText.h"

wxString ToDisplayText(const std::string& strBytes)
{
    if (strBytes.empty())
        return wxString();
    wxString strText = wxString::FromUTF8(strBytes.data(), strBytes.size());
    // Empty input has already returned, so an empty result here means the bytes were not valid
    // UTF-8.
    if (strText.empty())
        strText = wxString(strBytes.data(), wxConvISO8859_1, strBytes.size());
    return strText;
}
