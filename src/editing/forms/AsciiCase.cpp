/*
 * Compares texts byte by byte after folding A to Z to lower case; bytes outside the ASCII letters
 * compare as they are, whatever the locale.
 */
#include "editing/forms/AsciiCase.h"

#include <algorithm>

namespace {

unsigned char Fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

} // namespace

bool EqualsAsciiNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many bytes of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

bool StartsWithAsciiNoCase(std::string_view strText, std::string_view strPrefix)
{
    return strText.size() >= strPrefix.size() && EqualsAsciiNoCase(strText.substr(0, strPrefix.size()), strPrefix);
}

int CompareListOrder(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (Fold(a[i]) != Fold(b[i]))
            return Fold(a[i]) < Fold(b[i]) ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Texts that fold alike still get a fixed order: "ABC" sorts before "abc", as 'A' is 65 and
    // 'a' is 97.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}
