#include "resources/DisplayText.h"

#include "platform/DisplayBytes.h"

wxString ToDisplayText(const std::string& strBytes)
{
    if (strBytes.empty())
        return wxString();
    const std::string strText = DisplayUtf8(strBytes);
    return wxString::FromUTF8(strText.data(), strText.size());
}
