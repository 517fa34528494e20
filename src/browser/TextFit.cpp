#include "browser/TextFit.h"

#include <algorithm>

CTextFit FitTextLength(size_t nLength, int nAvailable, int nMargin, int nEllipsisWidth,
                       const std::function<int(size_t)>& prefixWidth)
{
    if (nLength == 0 || prefixWidth(nLength) + nMargin <= nAvailable)
        return {nLength, false};

    // The largest n in [1, nLength - 1] that fits; 1 when none does.
    const auto fits = [&](size_t n) { return prefixWidth(n) + nMargin + nEllipsisWidth <= nAvailable; };
    size_t nLow = 1;           // answer is at least this
    size_t nHigh = nLength - 1; // and at most this
    if (nHigh < nLow || !fits(nLow))
        return {1, true};
    while (nLow < nHigh) {
        const size_t nMid = nLow + (nHigh - nLow + 1) / 2;
        if (fits(nMid))
            nLow = nMid;
        else
            nHigh = nMid - 1;
    }
    return {nLow, true};
}

size_t LastWordBreak(std::wstring_view strText, size_t nFirst)
{
    nFirst = std::min(nFirst, strText.size());
    // A blank among the characters that fit, or right after them.
    for (size_t n = std::min(nFirst, strText.size() - (strText.empty() ? 0 : 1)) + 1; n-- > 1;) {
        if (strText[n] == L' ')
            return n;
    }
    for (size_t n = nFirst; n-- > 0;) {
        const wchar_t ch = strText[n];
        if (ch == L'-' || ch == L'_' || ch == L'.' || ch == L',')
            return n + 1;
    }
    return std::max<size_t>(nFirst, 1);
}
