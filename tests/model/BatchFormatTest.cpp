// Reading and writing whole batch files: the golden example, the layout rules, and damaged files.
#include "CTestFolder.h"
#include "TestFiles.h"
#include "model/CArchive.h"
#include "model/CBatch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Loads, saves and damages batch files and compares the results with one golden example. Bytes and
// WithBytes build raw input, Golden supplies valid bytes to start from, and CBatch takes them
// through LoadFromBytes or, as a file in a temporary folder, through OnOpenDocument. The fixed
// offsets hold for the golden file only: reserved values at 0 and 4, the entry count at 8, the
// first entry at 10 and the second at 66. A changed golden file therefore needs new offsets
// wherever a test patches or cuts it.
const std::string GOLDEN = std::string(TARVEX_TEST_DATA) + "/example106.qmr";

// Adding value by value keeps zero bytes, at the first of which a plain literal would end. Words
// are given low byte first: {0xFF, 0x7F} is the tag 0x7FFF.
std::string Bytes(std::initializer_list<int> values)
{
    std::string str;
    for (int v : values)
        str.push_back(static_cast<char>(v));
    return str;
}

TEST(BatchFormatTest, GoldenExampleReadsEveryField)
{
    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.OnOpenDocument(GOLDEN, strError)) << strError;
    EXPECT_EQ(batch.m_dwReserved1, 0u);
    EXPECT_EQ(batch.m_dwReserved2, 0u);
    EXPECT_EQ(batch.m_strFilePath, GOLDEN);
    // Filling the batch from a file must not count as a change by the user.
    EXPECT_FALSE(batch.IsModified());
    ASSERT_EQ(batch.GetEntryCount(), 2);

    // Built with the EF_ names, so this comparison ties their values to the flag bits stored in
    // the file.
    CDirCopy first("C:\\Data", "E:\\Save", EF_SUBFOLDERS | EF_NO_ATTRIBUTES, 0, 0);
    first.m_lstProcess = {"*.txt"};
    EXPECT_EQ(batch.GetEntry(0), first);
    EXPECT_EQ(batch.GetEntry(0).m_nKind, 0); // a file-type entry

    CDirCopy second("C:\\Tools\\run.bat", "", EF_DOS_BATCH, 1, 1);
    EXPECT_EQ(batch.GetEntry(1), second);
    EXPECT_TRUE(batch.GetEntry(1).IsScriptEntry());
}

TEST(BatchFormatTest, GoldenExampleWritesBackByteForByte)
{
    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.OnOpenDocument(GOLDEN, strError)) << strError;
    EXPECT_EQ(batch.SaveToBytes(), ReadFile(GOLDEN));
}

TEST(BatchFormatTest, NewBatchBuiltInMemoryMatchesGolden)
{
    CBatch batch;
    // Here the flags are plain numbers. If an EF_ constant changed its value, the test that reads
    // the golden file would fail while this one still passed.
    auto pFirst = std::make_unique<CDirCopy>("C:\\Data", "E:\\Save", 0x4010u, 0, 0);
    pFirst->m_lstProcess.push_back("*.txt");
    batch.AppendEntry(std::move(pFirst));
    batch.AppendEntry(std::make_unique<CDirCopy>("C:\\Tools\\run.bat", "", 0x10000u, 1, 1));
    EXPECT_EQ(batch.SaveToBytes(), ReadFile(GOLDEN));
}

TEST(BatchFormatTest, EmptyBatchIsTenBytesAndReadsBack)
{
    CBatch batch;
    const std::string bytes = batch.SaveToBytes();
    // Two reserved values of 4 bytes and a 2-byte count of zero make the ten bytes.
    EXPECT_EQ(bytes, std::string(10, '\0'));
    CBatch again;
    std::string strError;
    ASSERT_TRUE(again.LoadFromBytes(bytes, strError)) << strError;
    EXPECT_EQ(again.GetEntryCount(), 0);
}

// No bytes at all is a valid empty batch, while a file cut after 5 bytes (HeaderCut below) is
// damaged.
TEST(BatchFormatTest, ZeroLengthFileOpensAsEmptyBatch)
{
    CTestFolder folder;
    WriteFile(folder / "empty.qmr", "");
    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.OnOpenDocument(folder / "empty.qmr", strError)) << strError;
    EXPECT_EQ(batch.GetEntryCount(), 0);
    EXPECT_FALSE(batch.IsModified());
}

TEST(BatchFormatTest, ValuesTheProgramWouldNotWriteSurvive)
{
    CBatch batch;
    batch.m_dwReserved1 = 0xDEADBEEF;
    batch.m_dwReserved2 = 7;
    // All flag bits, a kind of 7 and a negative id must pass through unchanged: loading neither
    // corrects nor refuses them.
    auto pEntry = std::make_unique<CDirCopy>("src", "dst", 0xFFFFFFFFu, 7, -3);
    pEntry->m_lstFolderTypes = {"*.a", "*.b"};
    pEntry->m_lstProcess = {"One"};
    batch.AppendEntry(std::move(pEntry));
    batch.AppendEntry(std::make_unique<CDirCopy>("", "", 0, -1, 0x7FFFFFFF));
    const std::string bytes = batch.SaveToBytes();

    CBatch again;
    std::string strError;
    ASSERT_TRUE(again.LoadFromBytes(bytes, strError)) << strError;
    EXPECT_EQ(again.m_dwReserved1, 0xDEADBEEFu);
    EXPECT_EQ(again.m_dwReserved2, 7u);
    ASSERT_EQ(again.GetEntryCount(), 2);
    EXPECT_EQ(again.GetEntry(0), batch.GetEntry(0));
    EXPECT_EQ(again.GetEntry(1), batch.GetEntry(1));
    // Saving again also compares stored values that operator== might not look at.
    EXPECT_EQ(again.SaveToBytes(), bytes);
}

TEST(BatchFormatTest, ManyEntriesUseTheLongCount)
{
    CBatch batch;
    // 65535 is the smallest count that needs the long form, because the word 0xFFFF is itself the
    // mark for it.
    for (int i = 0; i < 65535; ++i)
        batch.AppendEntry(std::make_unique<CDirCopy>("s", "d", 0, 0, i));
    const std::string bytes = batch.SaveToBytes();
    // At offset 8 stands the mark FF FF, then the count in four bytes, low byte first: FF FF 00 00
    // is 65535.
    EXPECT_EQ(bytes.substr(8, 6), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    CBatch again;
    std::string strError;
    ASSERT_TRUE(again.LoadFromBytes(bytes, strError)) << strError;
    EXPECT_EQ(again.GetEntryCount(), 65535);
    EXPECT_EQ(again.GetEntry(65534).m_nId, 65534);
}

// Reading stops after the counted entries, so what follows them is never examined.
TEST(BatchFormatTest, TrailingBytesAreIgnored)
{
    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.LoadFromBytes(ReadFile(GOLDEN) + "garbage after the last entry", strError)) << strError;
    EXPECT_EQ(batch.GetEntryCount(), 2);
}

TEST(BatchFormatTest, NegativeListCountReadsNoStrings)
{
    // The 10 bytes replaced are the 4-byte count and the 6 bytes of "*.txt" with its length byte.
    // The data gets 6 bytes shorter, and the second entry moves from 66 to 60.
    std::string bytes = ReadFile(GOLDEN);
    // The first entry's first list count is at offset 52: make it -1 and drop its one string.
    bytes.replace(52, 10, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.LoadFromBytes(bytes, strError)) << strError;
    ASSERT_EQ(batch.GetEntryCount(), 2);
    EXPECT_TRUE(batch.GetEntry(0).m_lstProcess.empty());
    // A right source path here shows that the reader took nothing for the list of -1 strings and
    // was still in step at the second entry.
    EXPECT_EQ(batch.GetEntry(1).m_strSource, "C:\\Tools\\run.bat");
}

struct CDamageCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters
    // and digits.
    const char* pszName;
    std::string bytes;
    const char* pszMessagePart; // what the error text must say
};

std::string Golden() { return ReadFile(GOLDEN); }

// Overwrites as many bytes as it is given, so the length and all later offsets stay the same. The
// offset must lie within the golden file, or replace throws.
std::string WithBytes(size_t nOffset, const std::string& replacement)
{
    std::string bytes = Golden();
    bytes.replace(nOffset, replacement.size(), replacement);
    return bytes;
}

class BatchDamageTest : public ::testing::TestWithParam<CDamageCase> {};

TEST_P(BatchDamageTest, FailsWithAClearMessageAndLeavesTheBatchEmpty)
{
    const CDamageCase& c = GetParam();
    CTestFolder folder;
    const std::string strPath = folder / "bad.qmr";
    WriteFile(strPath, c.bytes);

    CBatch batch;
    std::string strError;
    // The batch starts with two entries and a path, so the checks below show that the failed open
    // cleared them.
    ASSERT_TRUE(batch.OnOpenDocument(GOLDEN, strError));
    EXPECT_FALSE(batch.OnOpenDocument(strPath, strError));
    EXPECT_NE(strError.find(strPath), std::string::npos) << strError;
    EXPECT_NE(strError.find(c.pszMessagePart), std::string::npos) << strError;
    EXPECT_EQ(batch.GetEntryCount(), 0);
    EXPECT_EQ(batch.m_strFilePath, "");
    EXPECT_EQ(batch.m_dwReserved1, 0u);
    EXPECT_FALSE(batch.IsModified());
}

// The cuts follow the layout: 5 is inside the second reserved value, 9 halves the count, 40 is
// where the first entry's flags begin, 66 lies exactly between the entries, and 72 leaves 3 of the
// 16 characters of the second source path. A count of 3 fails at the end of the data, where a
// third tag is due. In the last cases the sizes are absurd: a string length escapes from FF to FF
// FF to four bytes, and 0x3B9ACA00 is 1,000,000,000 strings. The list is built when the tests are
// registered, before the first one runs.
INSTANTIATE_TEST_SUITE_P(
    Files, BatchDamageTest,
    ::testing::Values(
        CDamageCase{"HeaderCut", Golden().substr(0, 5), "ends inside"},
        CDamageCase{"CountCut", Golden().substr(0, 9), "ends inside"},
        CDamageCase{"InsideFirstEntry", Golden().substr(0, 40), "ends inside"},
        CDamageCase{"InsideAString", Golden().substr(0, 72), "past the end"},
        CDamageCase{"BeforeSecondEntry", Golden().substr(0, 66), "ends inside"},
        CDamageCase{"BadClassTag", WithBytes(10, Bytes({0x00, 0x00})), "bad object tag 0x0000"},
        CDamageCase{"ObjectReference", WithBytes(66, Bytes({0x02, 0x80})), "bad object tag 0x8002"},
        CDamageCase{"BigIndexEscape", WithBytes(66, Bytes({0xFF, 0x7F})), "bad object tag 0x7FFF"},
        CDamageCase{"ReferenceBeforeClass", WithBytes(10, Bytes({0x01, 0x80})), "bad object tag 0x8001"},
        CDamageCase{"OtherClassName", WithBytes(16, "CDirCopx"), "unknown class \"CDirCopx\""},
        CDamageCase{"OtherSchema", WithBytes(12, Bytes({0x01, 0x00})), "unknown schema 1"},
        CDamageCase{"NameLength64", WithBytes(14, Bytes({0x40, 0x00})), "too long"},
        CDamageCase{"CountTooLarge", WithBytes(8, Bytes({0x03, 0x00})), "ends inside"},
        CDamageCase{"FourBillionEntries",
                    Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 8, 0}),
                    "ends inside"},
        CDamageCase{"FourGiBString",
                    Golden().substr(0, 24) + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + "tail",
                    "past the end"},
        CDamageCase{"BillionListStrings", WithBytes(52, Bytes({0x00, 0xCA, 0x9A, 0x3B})), "past the end"}),
    [](const ::testing::TestParamInfo<CDamageCase>& param) { return std::string(param.param.pszName); });

// Unlike damaged content, a path that cannot be opened must be refused before the batch is
// cleared: entries and path stay as they were.
TEST(BatchFormatTest, UnopenableFileLeavesTheBatchUnchanged)
{
    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.OnOpenDocument(GOLDEN, strError));
    CTestFolder folder;
    // A device (it would never end) or a folder is refused like a missing file.
    for (const std::string& strPath : {folder / "missing.qmr", folder.GetPath(), std::string("/dev/zero")}) {
        EXPECT_FALSE(batch.OnOpenDocument(strPath, strError));
        EXPECT_NE(strError.find(strPath), std::string::npos) << strError;
        EXPECT_EQ(batch.GetEntryCount(), 2);
        EXPECT_EQ(batch.m_strFilePath, GOLDEN);
    }
}

} // namespace

namespace {

// The bytes this process has read so far (rchar of /proc/self/io).
uint64_t BytesReadSoFar()
{
    // Each line of this file is a key with its colon and a number, which is what the loop reads in
    // pairs. The counter covers the whole process, so only the difference between two calls means
    // something. Without an rchar line the result is 0.
    std::ifstream io("/proc/self/io");
    std::string strKey;
    uint64_t qwValue = 0;
    while (io >> strKey >> qwValue) {
        if (strKey == "rchar:")
            return qwValue;
    }
    return 0;
}

} // namespace

// A batch file is read no further than its counts need: a huge file (2 GiB, sparse, so it costs
// no disk) whose counts end early is read for its few bytes, not into memory whole; one whose
// counts are bad fails with the reason, having read little more.
TEST(BatchFormatTest, AHugeFileIsReadOnlyAsFarAsItsCountsGo)
{
    // The shift is done in off_t, because 2 << 30 does not fit an int.
    constexpr off_t HUGE_SIZE = off_t{2} << 30;
    struct CCase {
        const char* pszName;
        std::string bytes;     // the file's first bytes; zeros follow up to 2 GiB
        int nEntries;          // -1: the file fails to open
        const char* pszError;  // part of the error text when it fails
    };
    // All zeros is a header with a count of 0, so it opens as an empty batch. In the last case the
    // count is 1 and the zeros after it are read as the entry's tag.
    const CCase CASES[] = {
        {"zeros", "", 0, ""},
        {"golden example then zeros", Golden(), 2, ""},
        {"one entry of zeros", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0}), -1, "bad object tag 0x0000"},
    };
    CTestFolder folder;
    for (const CCase& c : CASES) {
        const std::string strPath = folder / "huge.qmr";
        WriteFile(strPath, c.bytes);
        // Extending the file this way leaves a hole that reads as zeros and takes no disk blocks.
        ASSERT_EQ(::truncate(strPath.c_str(), HUGE_SIZE), 0);
        CBatch batch;
        std::string strError;
        const uint64_t qwBefore = BytesReadSoFar();
        const bool bOpened = batch.OnOpenDocument(strPath, strError);
        const uint64_t qwRead = BytesReadSoFar() - qwBefore;
        // The limit is 1 MiB, a 2048th of the file: room for reading ahead, but not for loading it
        // whole.
        EXPECT_LT(qwRead, uint64_t{1} << 20) << c.pszName;
        if (c.nEntries < 0) {
            EXPECT_FALSE(bOpened) << c.pszName;
            EXPECT_NE(strError.find(c.pszError), std::string::npos) << c.pszName << ": " << strError;
            EXPECT_EQ(batch.GetEntryCount(), 0) << c.pszName;
        } else {
            EXPECT_TRUE(bOpened) << c.pszName << ": " << strError;
            EXPECT_EQ(batch.GetEntryCount(), c.nEntries) << c.pszName;
        }
    }
}

// A file is read in pieces: strings and entries that lie across the pieces (and strings longer
// than a piece) read back exactly as they were saved.
TEST(BatchFormatTest, AFileReadInPiecesReadsBackEveryByte)
{
    CBatch batch;
    for (int i = 0; i < 3000; ++i) {
        // Six entries (7, 507, up to 2507) get paths of 70007 to 72507 characters, the others 0 to
        // 299. The lengths thus need one, two and four bytes in the file.
        const size_t nLength = i % 500 == 7 ? 70000 + static_cast<size_t>(i) : static_cast<size_t>(i % 300);
        std::string strSource(nLength, static_cast<char>('a' + i % 26));
        auto pEntry = std::make_unique<CDirCopy>(strSource, "/dest/" + std::to_string(i), 0x4010u + static_cast<uint32_t>(i), 0, i);
        // With i below 3000 the condition holds only for i = 5, which gets the one string of
        // 200000 characters.
        pEntry->m_lstProcess = {"*.txt", std::string(static_cast<size_t>(i % 70000 == 5 ? 200000 : 3), 'x')};
        batch.AppendEntry(std::move(pEntry));
    }
    CTestFolder folder;
    std::string strError;
    ASSERT_TRUE(batch.OnSaveDocument(folder / "pieces.qmr", strError)) << strError;
    CBatch again;
    ASSERT_TRUE(again.OnOpenDocument(folder / "pieces.qmr", strError)) << strError;
    EXPECT_EQ(again.SaveToBytes(), batch.SaveToBytes());
    // Cut inside the long string of the last entry that has one: the error says where.
    const std::string bytes = ReadFile(folder / "pieces.qmr");
    // An entry ends with the 4-byte count of its second list. One byte less leaves three of them,
    // so the last entry is cut at its very end.
    WriteFile(folder / "cut.qmr", bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(again.OnOpenDocument(folder / "cut.qmr", strError));
    EXPECT_NE(strError.find("ends inside"), std::string::npos) << strError;
    // The 3000 entries loaded before are gone, although all but the last could be read.
    EXPECT_EQ(again.GetEntryCount(), 0);
}
