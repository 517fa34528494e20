#pragma once
// What the list view base (CListViewEx) keeps per cell for its presentations: the full text width,
// and the fit for one available width. Eight bytes a cell (a large folder has a million cells):
// widths and lengths held to 16 bits. User-interface thread only.
#include <algorithm>
#include <cstdint>

struct CCellFit {
    int16_t nAvailable = -1; // width the fit was made for; -1: not fitted yet
    int16_t nFullWidth = -1; // width of the whole text (at most 32767); -1: not measured yet
    int16_t nKeep = 0;       // characters shown
    bool bShortened = false;
};

// A width or length as a cell keeps it: -1 to 32767.
inline int16_t ClampToCell(long long nValue)
{
    return static_cast<int16_t>(std::clamp<long long>(nValue, -1, INT16_MAX));
}
