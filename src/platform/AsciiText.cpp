#include "platform/AsciiText.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

} // namespace

std::string FoldAscii(std::string_view str)
{
    std::string strOut(str);
    for (char& c : strOut)
        c = FoldAscii(c);
    return strOut;
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

bool StartsWithAsciiNoCase(std::string_view strText, std::string_view strPrefix)
{
    return strText.size() >= strPrefix.size() && EqualsAsciiNoCase(strText.substr(0, strPrefix.size()), strPrefix);
}

int CompareAsciiNoCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
        const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

std::string_view TrimAscii(std::string_view str)
{
    while (!str.empty() && IsBlank(str.front()))
        str.remove_prefix(1);
    return TrimAsciiEnd(str);
}

std::string_view TrimAsciiEnd(std::string_view str)
{
    while (!str.empty() && IsBlank(str.back()))
        str.remove_suffix(1);
    return str;
}

bool ParseAsciiDecimal(std::string_view strText, size_t nMaxDigits, int& nValue)
{
    if (strText.empty() || strText.size() > nMaxDigits || strText.size() > 9)
        return false;
    int nParsed = 0;
    for (const char c : strText) {
        if (c < '0' || c > '9')
            return false;
        nParsed = nParsed * 10 + (c - '0');
    }
    nValue = nParsed;
    return true;
}
