// The file list's rows: the cell texts made from their keys, and CompareRows for every column.
#include "browser/CompareRows.h"
#include "browser/FileRowData.h"
#include "browser/FileRowTexts.h"
#include "platform/FileAttributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace platform;

FileRowData File(std::string strName, uint64_t qwSize = 0, int64_t nTime = 0, uint32_t dwAttributes = 0,
                 const std::string* pType = nullptr)
{
    FileRowData row;
    row.m_strName = std::move(strName);
    row.m_qwSize = qwSize;
    row.m_nModified = nTime;
    row.m_dwFileAttributes = dwAttributes;
    row.m_pTypeName = pType;
    row.m_nKind = EFileRowKind::FOUND_FILE;
    row.m_dwSortAttributes = 0x40000000;
    return row;
}

FileRowData Folder(std::string strName)
{
    FileRowData row;
    row.m_strName = std::move(strName);
    row.m_nKind = EFileRowKind::OTHER;
    row.m_dwSortAttributes = 0x40000000 | SFGAO_FOLDER;
    return row;
}

FileRowData Unknown(std::string strName)
{
    FileRowData row = File(std::move(strName));
    row.m_nKind = EFileRowKind::UNKNOWN_FILE;
    return row;
}

// Sets TZ for one test and puts the old value back.
class CScopedTimeZone {
public:
    explicit CScopedTimeZone(const char* pszZone)
    {
        if (const char* pszOld = std::getenv("TZ"); pszOld != nullptr) {
            m_strOld = pszOld;
            m_bHadOld = true;
        }
        setenv("TZ", pszZone, 1);
        tzset();
    }
    ~CScopedTimeZone()
    {
        if (m_bHadOld)
            setenv("TZ", m_strOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_strOld;
    bool m_bHadOld = false;
};

std::vector<std::string> SortedNames(const std::vector<FileRowData>& lstRows, int nColumn)
{
    std::vector<const FileRowData*> lstOrder;
    for (const FileRowData& row : lstRows)
        lstOrder.push_back(&row);
    std::stable_sort(lstOrder.begin(), lstOrder.end(), [nColumn](const FileRowData* a, const FileRowData* b) {
        return CompareRows(*a, *b, nColumn) < 0;
    });
    std::vector<std::string> lstNames;
    for (const FileRowData* pRow : lstOrder)
        lstNames.emplace_back(pRow->GetName());
    return lstNames;
}

// Rows are not copyable (they own their lists): a table is built by moving.
template <typename... T>
std::vector<FileRowData> Rows(T&&... rows)
{
    std::vector<FileRowData> lst;
    (lst.push_back(std::forward<T>(rows)), ...);
    return lst;
}

} // namespace

TEST(FileRowTexts, SizeIsAWholeKilobyteMoreAndSixtyFourBit)
{
    struct {
        uint64_t qwSize;
        const char* pszText;
    } const cases[] = {
        {0, "1KB"},
        {1023, "1KB"},
        {1024, "2KB"},
        {1025, "2KB"},
        {4294967295ull, "4194304KB"},          // 4 GiB - 1
        {4294967296ull, "4194305KB"},          // 4 GiB: no wrap to 1KB
        {5ull * 1024 * 1024 * 1024 + 7, "5242881KB"},
        {18446744073709551615ull, "18014398509481984KB"}, // the largest size: no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRowSize(File("f", c.qwSize)), c.pszText) << c.qwSize;

    // Folders and drives say "0 bytes"; a file that could not be looked up shows nothing.
    EXPECT_EQ(FormatRowSize(Folder("d")), "0 bytes");
    EXPECT_EQ(FormatRowSize(Unknown("u")), "");
}

TEST(FileRowTexts, ModifiedIsLocalTimeWithCLocaleMarks)
{
    struct {
        const char* pszZone;
        int64_t nTime;
        const char* pszText;
    } const cases[] = {
        {"UTC0", 0, "01/01/70 12:00 AM"},
        {"UTC0", 1700000000, "11/14/23 10:13 PM"},
        {"EST5EDT,M3.2.0,M11.1.0", 1700000000, "11/14/23 05:13 PM"},
        {"EST5EDT,M3.2.0,M11.1.0", 1688212800, "07/01/23 08:00 AM"},  // summer time
        {"JST-9", 1700000000, "11/15/23 07:13 AM"},
        {"UTC0", 43200, "01/01/70 12:00 PM"},                      // noon is PM
        {"UTC0", 4102444800, "01/01/00 12:00 AM"},                 // 2100, past 32-bit seconds
    };
    for (const auto& c : cases) {
        CScopedTimeZone zone(c.pszZone);
        EXPECT_EQ(FormatRowTime(c.nTime), c.pszText) << c.pszZone << " " << c.nTime;
    }
}

TEST(FileRowTexts, AttributeLettersInOrder)
{
    struct {
        uint32_t dwAttributes;
        const char* pszLetters;
    } const cases[] = {
        {0, ""},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, "RHA"},
        {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, "RHSA"},
        {FILE_ATTRIBUTE_SYSTEM, "S"},
        {FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_DIRECTORY, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttributeLetters(c.dwAttributes), c.pszLetters) << c.dwAttributes;
}

TEST(FileRowTexts, CellsOfEachKind)
{
    CScopedTimeZone zone("UTC0");
    const std::string strType = "Plain text document";
    const FileRowData file = File("a.txt", 2048, 1700000000, FILE_ATTRIBUTE_ARCHIVE, &strType);
    EXPECT_EQ(FileRowCellText(file, 0), "a.txt");
    EXPECT_EQ(FileRowCellText(file, 1), "3KB");
    EXPECT_EQ(FileRowCellText(file, 2), "Plain text document");
    EXPECT_EQ(FileRowCellText(file, 3), "11/14/23 10:13 PM");
    EXPECT_EQ(FileRowCellText(file, 4), "A");
    EXPECT_EQ(FileRowCellText(file, 5), "");

    // A folder: "0 bytes", Modified and Attributes empty; the type is whatever was looked up.
    const FileRowData folder = Folder("docs");
    EXPECT_EQ(FileRowCellText(folder, 1), "0 bytes");
    EXPECT_EQ(FileRowCellText(folder, 2), "");
    EXPECT_EQ(FileRowCellText(folder, 3), "");
    EXPECT_EQ(FileRowCellText(folder, 4), "");

    // A file that could not be looked up: even stray keys show nothing.
    FileRowData unknown = Unknown("gone");
    unknown.m_nModified = 1700000000;
    unknown.m_dwFileAttributes = FILE_ATTRIBUTE_READONLY;
    for (int nColumn : {1, 3, 4})
        EXPECT_EQ(FileRowCellText(unknown, nColumn), "") << nColumn;

    // No cut at 259 bytes: the whole name, bytes as they are (not UTF-8 included).
    const std::string strLong = std::string(300, 'n') + "\xff\xfe.txt";
    EXPECT_EQ(FileRowCellText(File(strLong), 0), strLong);
}

TEST(FileRowTexts, ListStatusCountsAndSelectedSize)
{
    struct CCase {
        int nItems, nSelected;
        uint64_t qwBytes;
        bool bFiles;
        const char* pszText;
    } const CASES[] = {
        {0, 0, 0, false, "0 items"},
        {1, 0, 0, false, "1 item"},
        {7, 0, 0, false, "7 items"},
        {7, 2, 0, false, "7 items, 2 selected"},            // folders only: no size
        {7, 1, 0, true, "7 items, 1 selected (0 bytes)"},
        {7, 1, 1023, true, "7 items, 1 selected (1023 bytes)"},
        {7, 2, 1536, true, "7 items, 2 selected (1.5 KB)"},
        {7, 3, 2u * 1024 * 1024, true, "7 items, 3 selected (2.0 MB)"},
        {9, 9, 5ull * 1024 * 1024 * 1024 * 1024 * 3, true, "9 items, 9 selected (15.0 TB)"},
    };
    for (const CCase& c : CASES)
        EXPECT_EQ(ListStatusText(c.nItems, c.nSelected, c.qwBytes, c.bFiles), c.pszText) << c.pszText;
}

TEST(CompareRows, FoldersFirstThenTheColumnsKey)
{
    const std::string strText = "Plain text document";
    const std::string strImage = "PNG image";
    const std::vector<FileRowData> lstRows = Rows(
        File("b.txt", 5000, 300, FILE_ATTRIBUTE_ARCHIVE, &strText),
        Folder("zeta"),
        File("B.png", 10, 200, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, &strImage),
        File("big.iso", 6ull * 1024 * 1024 * 1024, 100, 0, nullptr),
        Folder("Alpha"),
        File("a.txt", 1024, -5, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, &strText),
        Unknown("lost"),
        File("\xc3\xa9t\xc3\xa9", 20000, 400, FILE_ATTRIBUTE_SYSTEM, &strText));
    struct {
        int nColumn;
        std::vector<std::string> lstOrder;
    } const cases[] = {
        // Byte order: upper case before lower case, bytes above 0x7F last.
        {0, {"Alpha", "zeta", "B.png", "a.txt", "b.txt", "big.iso", "lost", "\xc3\xa9t\xc3\xa9"}},
        // Folders keep their order among themselves (equal keys). By kilobytes, a file of 6 GiB last (64-bit); the unknown file counts 0, before 1KB.
        {1, {"zeta", "Alpha", "lost", "B.png", "a.txt", "b.txt", "\xc3\xa9t\xc3\xa9", "big.iso"}},
        // By type name; not yet looked up (empty) first. Ties keep their order (stable sort).
        {2, {"zeta", "Alpha", "big.iso", "lost", "B.png", "b.txt", "a.txt", "\xc3\xa9t\xc3\xa9"}},
        // By time, signed: before 1970 first; the unknown file counts 0.
        {3, {"zeta", "Alpha", "a.txt", "lost", "big.iso", "B.png", "b.txt", "\xc3\xa9t\xc3\xa9"}},
        // By the letters: "" < "A" < "HA" < "RA" < "S".
        {4, {"zeta", "Alpha", "big.iso", "lost", "b.txt", "a.txt", "B.png", "\xc3\xa9t\xc3\xa9"}},
        // Columns past the last: everything equal, the order stays.
        {5, {"b.txt", "zeta", "B.png", "big.iso", "Alpha", "a.txt", "lost", "\xc3\xa9t\xc3\xa9"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortedNames(lstRows, c.nColumn), c.lstOrder) << "column " << c.nColumn;
}

TEST(CompareRows, FolderRuleHoldsWhicheverSideAndResultsAreMinusOneZeroOne)
{
    const FileRowData folder = Folder("z");
    const FileRowData file = File("a", 1);
    for (int nColumn = 0; nColumn < 5; ++nColumn) {
        EXPECT_EQ(CompareRows(folder, file, nColumn), -1) << nColumn;
        EXPECT_EQ(CompareRows(file, folder, nColumn), 1) << nColumn;
    }
    // Two folders: their unset keys are equal (0 size, 0 time, no letters), never random.
    EXPECT_EQ(CompareRows(Folder("a"), Folder("b"), 1), 0);
    EXPECT_EQ(CompareRows(Folder("a"), Folder("b"), 3), 0);
    EXPECT_EQ(CompareRows(Folder("a"), Folder("b"), 4), 0);
    EXPECT_EQ(CompareRows(File("x", 1u << 30), File("y", 1), 1), 1);
    EXPECT_EQ(CompareRows(File("x", 0, -1), File("y", 0, 1), 3), -1);
    EXPECT_EQ(CompareRows(File("x"), File("y"), -1), 0);
}
