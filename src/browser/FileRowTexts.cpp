/*
 * Turns the keys of a file-list row into the words shown in its cells, and counts and sizes into
 * the status text. FileRowCellText picks the formatter for a column; the row's kind decides
 * whether size, time and attributes have anything to show.
 */
#include "browser/FileRowTexts.h"

#include "platform/FileAttributes.h"

#include <cstdio>
#include <ctime>
#include <iterator>
#include <locale.h>

std::string FileRowCellText(const FileRowData& row, int nColumn)
{
    switch (nColumn) {
    case 0:
        return std::string(row.GetName());
    case 1:
        return FormatRowSize(row);
    case 2:
        return row.GetTypeName();
    case 3:
        return row.m_nKind == EFileRowKind::FOUND_FILE ? FormatRowTime(row.m_nModified) : std::string();
    case 4:
        return row.m_nKind == EFileRowKind::FOUND_FILE ? AttributeLetters(row.m_dwFileAttributes) : std::string();
    default:
        return {};
    }
}

// A found file of 0 bytes shows "1KB", because GetSizeKB adds one; "0 bytes" is left to folders
// and drives.
std::string FormatRowSize(const FileRowData& row)
{
    switch (row.m_nKind) {
    case EFileRowKind::FOUND_FILE:
        return std::to_string(row.GetSizeKB()) + "KB";
    case EFileRowKind::UNKNOWN_FILE:
        return {};
    case EFileRowKind::OTHER:
        break;
    }
    return "0 bytes";
}

std::string FormatRowTime(int64_t nTime)
{
    // One C locale for the whole program: the AM/PM marks must not follow the user's locale.
    static const locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const time_t tTime = static_cast<time_t>(nTime);
    struct tm local {};
    if (localtime_r(&tTime, &local) == nullptr)
        return {};
    char szText[64];
    // Should newlocale have failed, the process's current locale is used, so a time is still
    // shown.
    const size_t nLength = s_cLocale != static_cast<locale_t>(nullptr)
                               ? strftime_l(szText, sizeof szText, "%m/%d/%y %I:%M %p", &local, s_cLocale)
                               : strftime(szText, sizeof szText, "%m/%d/%y %I:%M %p", &local);
    return std::string(szText, nLength);
}

// The order of the tests matters beyond display: CompareRows sorts the attribute column by these
// strings.
std::string AttributeLetters(uint32_t dwAttributes)
{
    std::string strLetters;
    if ((dwAttributes & platform::FILE_ATTRIBUTE_READONLY) != 0)
        strLetters += 'R';
    if ((dwAttributes & platform::FILE_ATTRIBUTE_HIDDEN) != 0)
        strLetters += 'H';
    if ((dwAttributes & platform::FILE_ATTRIBUTE_SYSTEM) != 0)
        strLetters += 'S';
    if ((dwAttributes & platform::FILE_ATTRIBUTE_ARCHIVE) != 0)
        strLetters += 'A';
    return strLetters;
}

std::string ListStatusText(int nItems, int nSelected, uint64_t qwSelectedBytes, bool bSelectedFiles)
{
    std::string strText = std::to_string(nItems) + (nItems == 1 ? " item" : " items");
    if (nSelected <= 0)
        return strText;
    strText += ", " + std::to_string(nSelected) + " selected";
    // The byte total is ignored unless files are selected.
    if (!bSelectedFiles)
        return strText;
    char szSize[64];
    if (qwSelectedBytes < 1024) {
        std::snprintf(szSize, sizeof szSize, "%llu bytes", static_cast<unsigned long long>(qwSelectedBytes));
    } else {
        static const char* const UNITS[] = {"KB", "MB", "GB", "TB"};
        double dSize = static_cast<double>(qwSelectedBytes) / 1024.0;
        size_t nUnit = 0;
        // Stops at the last unit, so larger totals stay in TB. 1536 bytes give 1.5 and remain "1.5
        // KB"; 2097152 bytes give 2048, are divided once more and become "2.0 MB".
        while (dSize >= 1024.0 && nUnit + 1 < std::size(UNITS)) {
            dSize /= 1024.0;
            ++nUnit;
        }
        std::snprintf(szSize, sizeof szSize, "%.1f %s", dSize, UNITS[nUnit]);
    }
    return strText + " (" + szSize + ")";
}
