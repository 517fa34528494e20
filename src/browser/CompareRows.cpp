/*
 * Orders two file-list rows by one column. CompareRows settles folders against files first, then
 * hands the column's key to a byte or number comparison. Attribute cells are compared through a
 * table of ready-made letter strings shared by all calls, so a sort builds no string per
 * comparison.
 */
#include "browser/CompareRows.h"

#include "browser/FileRowTexts.h"

#include <array>
#include <string_view>

namespace {

int CompareBytes(std::string_view a, std::string_view b)
{
    // char_traits<char> compares as unsigned bytes.
    const int nResult = a.compare(b);
    return nResult < 0 ? -1 : (nResult > 0 ? 1 : 0);
}

template <typename T>
int CompareNumbers(T a, T b)
{
    // Compares instead of subtracting, since a difference of 64-bit keys could wrap or not fit the
    // int result.
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The attribute letters of the four bits R, H, S, A (bit values 1, 2, 4, 0x20), made once.
const std::string& LettersOf(const FileRowData& row)
{
    static const std::array<std::string, 16> s_lstLetters = [] {
        std::array<std::string, 16> lst;
        for (uint32_t n = 0; n < 16; ++n)
            lst[n] = AttributeLetters((n & 7) | ((n & 8) != 0 ? 0x20 : 0));
        return lst;
    }();
    if (row.m_nKind != EFileRowKind::FOUND_FILE)
        return s_lstLetters[0];
    const uint32_t dw = row.m_dwFileAttributes;
    // Packs bit 0x20 into bit 8 to index 16 entries: attributes 0x21 give 1 | 8 = 9, the entry
    // built from 0x21.
    return s_lstLetters[(dw & 7) | ((dw & 0x20) != 0 ? 8 : 0)];
}

} // namespace

int CompareRows(const FileRowData& a, const FileRowData& b, int nColumn)
{
    if (nColumn < 0 || nColumn > 4)
        return 0;
    if (a.IsFolder() != b.IsFolder())
        return a.IsFolder() ? -1 : 1;
    switch (nColumn) {
    case 0:
        return CompareBytes(a.GetName(), b.GetName());
    case 1:
        return CompareNumbers(a.GetSizeKB(), b.GetSizeKB());
    case 2:
        return CompareBytes(a.GetTypeName(), b.GetTypeName());
    case 3:
        // Rows that were not looked up carry time 0.
        return CompareNumbers(a.m_nKind == EFileRowKind::FOUND_FILE ? a.m_nModified : int64_t{0},
                              b.m_nKind == EFileRowKind::FOUND_FILE ? b.m_nModified : int64_t{0});
    default:
        return CompareBytes(LettersOf(a), LettersOf(b));
    }
}
