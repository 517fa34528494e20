// The byte-level encodings of the batch-file stream: counted strings, counts, bounds.
#include "model/CArchive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Shows at most nMax bytes, so a failure message stays short even for a long buffer.
std::string Hex(std::string_view bytes, size_t nMax = 16)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string str;
    for (size_t i = 0; i < bytes.size() && i < nMax; ++i) {
        // Plain char may be signed, and a byte such as 0xFE would then give a negative index.
        // Unsigned, it splits into 15 and 14, printed as "FE".
        auto b = static_cast<unsigned char>(bytes[i]);
        if (!str.empty())
            str += ' ';
        str += DIGITS[b >> 4];
        str += DIGITS[b & 15];
    }
    return str;
}

struct CStringCase {
    size_t nLength;
    const char* pszPrefix; // the prefix bytes in hexadecimal
};

class StringPrefixTest : public ::testing::TestWithParam<CStringCase> {};

TEST_P(StringPrefixTest, WritesThePrefixAndReadsBack)
{
    const CStringCase& c = GetParam();
    const std::string strText(c.nLength, 'x');
    CArchive out;
    out.WriteString(strText);
    const std::string& bytes = out.GetBuffer();
    // The text is written one byte per character, so whatever exceeds nLength is the prefix.
    const size_t nPrefix = bytes.size() - c.nLength;
    EXPECT_EQ(Hex(bytes.substr(0, nPrefix)), c.pszPrefix);

    CArchive in(bytes);
    EXPECT_EQ(in.ReadString(), strText);
    // Nothing may be left over, or the next field in a stream would be read from the wrong place.
    EXPECT_EQ(in.GetRemaining(), 0u);
}

// The lengths sit on both sides of each change of form: one byte up to 254, then FF and a WORD,
// then FF FF FF and a DWORD. 65534 already needs the DWORD, because as a WORD it would give FF FE
// FF, the wide-character marker. 70000 is 0x11170, hence 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(Lengths, StringPrefixTest,
                         ::testing::Values(CStringCase{0, "00"}, CStringCase{1, "01"}, CStringCase{254, "FE"},
                                           CStringCase{255, "FF FF 00"}, CStringCase{65533, "FF FD FF"},
                                           CStringCase{65534, "FF FF FF FE FF 00 00"},
                                           CStringCase{70000, "FF FF FF 70 11 01 00"}));

struct CCountCase {
    uint32_t nCount;
    const char* pszBytes;
};

class CountEncodingTest : public ::testing::TestWithParam<CCountCase> {};

TEST_P(CountEncodingTest, WritesAndReadsBack)
{
    CArchive out;
    out.WriteCount(GetParam().nCount);
    EXPECT_EQ(Hex(out.GetBuffer()), GetParam().pszBytes);
    CArchive in(out.GetBuffer());
    EXPECT_EQ(in.ReadCount(), GetParam().nCount);
}

// Counts start with a WORD, and FF FF announces a DWORD. So 65534 still fits the short form, while
// 65535 must take the long one; 100000 is 0x186A0, stored as A0 86 01 00.
INSTANTIATE_TEST_SUITE_P(Counts, CountEncodingTest,
                         ::testing::Values(CCountCase{0, "00 00"}, CCountCase{2, "02 00"}, CCountCase{65534, "FE FF"},
                                           CCountCase{65535, "FF FF FF FF 00 00"},
                                           CCountCase{100000, "FF FF A0 86 01 00"}));

TEST(ArchiveReadTest, NumbersAreLittleEndian)
{
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The DWORD takes the first four and the WORD reads on from there.
    const std::string bytes("\x10\x40\x00\x00\x34\x12", 6);
    CArchive in(bytes);
    EXPECT_EQ(in.ReadDWord(), 0x4010u);
    EXPECT_EQ(in.ReadWord(), 0x1234u);
}

TEST(ArchiveReadTest, DamagedStreamsThrow)
{
    // "\x05" stands apart from "abc" because a hex escape would otherwise swallow the letters,
    // which are hex digits too.
    const std::string cases[] = {
        std::string(""),                              // nothing to read
        std::string("\x05" "abc", 4),                 // string shorter than its prefix says
        std::string("\xFF\x00", 2),                   // WORD length cut off
        std::string("\xFF\xFE\xFF", 3),               // the wide-character marker
        std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 7), // a 4 GiB string in a 7-byte stream
    };
    for (const std::string& bytes : cases) {
        CArchive in(bytes);
        EXPECT_THROW(in.ReadString(), CArchiveException) << Hex(bytes);
    }
}

TEST(ArchiveReadTest, AHugeStringLengthFailsWithoutAllocating)
{
    // A 4 GiB length must be refused by comparing it with the bytes left, not by trying to read it.
    const std::string bytes("\xFF\xFF\xFF\xFF\xFF\xFF\xFFrest", 11);
    // The prefix takes seven of the eleven bytes, leaving four against a claimed 4294967295.
    CArchive in(bytes);
    try {
        in.ReadString();
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        // The text is checked too, so that a CArchiveException thrown for another reason does not
        // pass for the bounds check.
        EXPECT_NE(std::string(e.what()).find("runs past the end"), std::string::npos) << e.what();
    }
}

} // namespace
